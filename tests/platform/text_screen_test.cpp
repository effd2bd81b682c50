/*
 * Each test writes to a fresh TextScreen and reads the cells back, as text through cellsText or as
 * attributes, so the checks rest on what a page holds and not on how it is drawn. Rows, columns
 * and the cursor count from 1 and pages from 0. Writing goes to the active page, which need not be
 * the visible one.
 */
#include <gtest/gtest.h>

#include "platform/text_screen.h"
#include "support/snapshot.h"

namespace sumtrail {
namespace {

using test::cellsText;

// The cursor moves on as soon as column 80 is filled, not when a further character arrives, so row
// 4 is current while still blank.
TEST(TextScreen, EightyCharactersFillTheRowAndMoveToTheNext) {
  TextScreen s;
  s.setTextPosition(3, 1);
  s.writeText(std::string(80, 'x'));
  EXPECT_EQ(s.getTextPosition(), (TextPosition{4, 1}));
  EXPECT_EQ(cellsText(s, 0, 3, 1, 80), std::string(80, 'x'));
  EXPECT_EQ(cellsText(s, 0, 4, 1, 1), " ");
}

TEST(TextScreen, WritingPastColumn80ContinuesOnTheNextRow) {
  TextScreen s;
  s.setTextPosition(1, 78);
  s.writeText("abcde");
  EXPECT_EQ(cellsText(s, 0, 1, 78, 80), "abc");
  EXPECT_EQ(cellsText(s, 0, 2, 1, 2), "de");
  EXPECT_EQ(s.getTextPosition(), (TextPosition{2, 3}));
}

TEST(TextScreen, NothingScrollsAtTheBottom) {
  TextScreen s;
  s.setTextPosition(25, 79);
  s.writeText("abcd");
  // A scroll would have carried "ab" up to row 24, and a wrap to the top would have put "cd" on
  // row 1.
  EXPECT_EQ(cellsText(s, 0, 25, 79, 80), "ab");
  EXPECT_EQ(cellsText(s, 0, 1, 1, 2), "  ");
}

TEST(TextScreen, LineFeedGoesToColumnOneOfTheNextRow) {
  TextScreen s;
  s.setTextPosition(5, 10);
  s.writeText("a\nb");
  EXPECT_EQ(cellsText(s, 0, 5, 10, 10), "a");
  EXPECT_EQ(cellsText(s, 0, 6, 1, 1), "b");
}

TEST(TextScreen, PagesKeepTheirContentsAndShowWhenMadeVisible) {
  TextScreen s;
  s.setVisiblePage(0);
  s.setActivePage(2);
  s.setTextColour(19);
  s.setBackground(1);
  s.setTextPosition(1, 1);
  s.writeText("hidden");
  EXPECT_EQ(s.visiblePage(), 0);
  EXPECT_EQ(cellsText(s, 0, 1, 1, 6), "      ");
  s.setActivePage(0);
  s.writeText("zero");
  s.setVisiblePage(2);
  EXPECT_EQ(cellsText(s, 2, 1, 1, 6), "hidden");
  EXPECT_EQ(test::cellColours(s, 2, 1, 1), "19,1");
  // Colour 19 is 16 + 3: it reads back as 19, and the attribute has its blink bit set.
  EXPECT_TRUE(cellBlinks(s.cell(2, 1, 1).attr));
  // "zero" starts at column 7 because the pages share one cursor, which the six letters of
  // "hidden" moved on page 2.
  EXPECT_EQ(cellsText(s, 0, 1, 7, 10), "zero");
}

TEST(TextScreen, ColoursReturnThePreviousValueAndClearUsesThem) {
  TextScreen s;
  EXPECT_EQ(s.setTextColour(12), 7);
  EXPECT_EQ(s.setBackground(5), 0);
  EXPECT_EQ(s.getTextColour(), 12);
  EXPECT_EQ(s.getBackground(), 5);
  s.setTextWindow(2, 3, 4, 6);
  s.clearWindow();
  EXPECT_EQ(test::cellColours(s, 0, 2, 3), "12,5");
  EXPECT_EQ(test::cellColours(s, 0, 4, 6), "12,5");
  // The window runs from row 2, column 3 to row 4, column 6, both corners included; the cells just
  // outside keep the start colours 7 on 0.
  EXPECT_EQ(test::cellColours(s, 0, 4, 7), "7,0");
  EXPECT_EQ(test::cellColours(s, 0, 5, 3), "7,0");
}

TEST(TextScreen, ClearAreaBlanksOnlyItsRectangleAndGivesBackTheWholeScreen) {
  TextScreen s;
  for (int row = 1; row <= 3; ++row) {
    s.setTextPosition(row, 1);
    s.writeText("abcdef");
  }
  s.clearArea(2, 2, 3, 4);
  EXPECT_EQ(cellsText(s, 0, 1, 1, 6), "abcdef");
  EXPECT_EQ(cellsText(s, 0, 2, 1, 6), "a   ef");
  EXPECT_EQ(cellsText(s, 0, 3, 1, 6), "a   ef");
  // Writing afterwards reaches any row, not just the cleared rectangle.
  s.setTextPosition(25, 1);
  s.writeText("z");
  EXPECT_EQ(cellsText(s, 0, 25, 1, 1), "z");
}

TEST(TextScreen, TextModeClearsEveryPage) {
  TextScreen s;
  for (int p = 0; p < 4; ++p) {
    s.setActivePage(p);
    s.writeText("x");
  }
  s.setVisiblePage(3);
  s.setTextMode();
  // The loop leaves page 3 active and page 3 was made visible, so both zeros come from
  // setTextMode.
  EXPECT_EQ(s.activePage(), 0);
  EXPECT_EQ(s.visiblePage(), 0);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(cellsText(s, p, 1, 1, 1), " ");
}

// A character code page 437 lacks keeps its own cell: the character to show
// where the terminal can, and a stand-in byte where it cannot.
TEST(TextScreen, Utf8TextKeepsTheCharactersCodePage437LacksInTheirCells) {
  TextScreen s;
  s.setTextPosition(25, 1);
  // The limit counts cells, not bytes: the five cells written take ten bytes of input, and z is
  // dropped.
  s.writeUtf8("a\u20AC\u00E9\u2026\xFFz", 5);
  EXPECT_EQ(s.cell(0, 25, 1), (Cell{'a', 0x07}));
  EXPECT_EQ(s.cell(0, 25, 2), (Cell{'?', 0x07, U'\u20AC'}));
  EXPECT_EQ(s.cell(0, 25, 3), (Cell{0x82, 0x07}));  // e acute has its byte
  EXPECT_EQ(s.cell(0, 25, 4), (Cell{'~', 0x07, U'\u2026'}));
  EXPECT_EQ(s.cell(0, 25, 5), (Cell{'?', 0x07})) << "a byte that is no UTF-8";
  EXPECT_EQ(s.cell(0, 25, 6), (Cell{' ', 0x07})) << "at most 5 cells";
  EXPECT_EQ(cellsText(s, 0, 25, 1, 5), "a\u20AC\u00E9\u2026?");
  // Writing a byte over the cell makes it an ordinary cell again.
  s.setTextPosition(25, 2);
  s.writeText("b");
  EXPECT_EQ(s.cell(0, 25, 2), (Cell{'b', 0x07}));
}

TEST(TextScreen, SnapshotMarksColoursAndTheCursor) {
  TextScreen s;
  s.setTextPosition(1, 1);
  s.writeText("Line ");
  s.setTextColour(0);
  s.setBackground(5);
  s.writeText("{OP}");
  s.setTextColour(0);
  s.setBackground(0);
  s.setTextPosition(2, 1);
  s.writeText("\xDC\xFE");
  s.setTextPosition(2, 1);
  const std::string snap = test::snapshot(s, 0);
  // Braces in the screen's own text are doubled to tell them from the colour marks, and text in 7
  // on 0 gets no mark.
  EXPECT_EQ(snap.substr(0, snap.find('\n')), "Line {0,5:{{OP}}}");
  EXPECT_NE(snap.find("{0,0:▄■}"), std::string::npos) << snap;
  EXPECT_NE(snap.find("cursor 2,1 hidden"), std::string::npos) << snap;
}

}  // namespace
}  // namespace sumtrail
