/*
 * Checks writeScreenLines, which puts a table of text lines on the top rows of a chosen page in
 * one colour attribute. The fixture fills the pages with '#' first, and the tests read cells back
 * with cellsText and cellColours to see both what was written and what was left alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "platform/text_screen.h"
#include "support/snapshot.h"

namespace sumtrail {
namespace {

using test::cellColours;
using test::cellsText;

// Every cell of every page starts as '#' in grey on black, so whatever a write
// leaves alone stays visible.
class ScreenLines : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int p = 0; p < kDisplayPages; ++p) {
      screen.setActivePage(p);
      screen.setTextPosition(1, 1);
      for (int r = 1; r <= kScreenRows; ++r) {
        screen.setTextPosition(r, 1);
        // The last row gets 79 characters, one short of its 80 cells, so its last cell is not
        // filled here. FillRow25ToItsLastCell covers that cell.
        screen.writeText(std::string(r == kScreenRows ? 79 : 80, '#'));
      }
    }
    screen.setActivePage(0);
    screen.setVisiblePage(0);
  }
  TextScreen screen;
};

// The attribute 0x1E holds background 1 in its high half and foreground 14 in its low half, read
// back as "14,1". The 46 letters leave 34 of the 80 cells untouched.
TEST_F(ScreenLines, WriteEachLineFromColumnOneAndLeaveTheRestOfTheRow) {
  const std::string line46(46, 'a');
  const std::string full(80, 'c');
  const std::array<std::string_view, 3> table{line46, "", full};
  writeScreenLines(screen, table, 3, 0x1E, 2);

  EXPECT_EQ(cellsText(screen, 2, 1, 1, 46), line46);
  EXPECT_EQ(cellColours(screen, 2, 1, 46), "14,1");
  EXPECT_EQ(cellsText(screen, 2, 1, 47, 80), std::string(34, '#'));
  EXPECT_EQ(cellColours(screen, 2, 1, 47), "7,0");
  EXPECT_EQ(cellsText(screen, 2, 2, 1, 80), std::string(80, '#')) << "an empty line writes nothing";
  EXPECT_EQ(cellsText(screen, 2, 3, 1, 80), full);
  EXPECT_EQ(cellColours(screen, 2, 3, 80), "14,1");
  EXPECT_EQ(cellsText(screen, 2, 4, 1, 80), std::string(80, '#'));
}

TEST_F(ScreenLines, WriteOnlyTheCountOfLinesGiven) {
  const std::array<std::string_view, 3> table{"one", "two", "three"};
  writeScreenLines(screen, table, 2, 0x30, 1);
  EXPECT_EQ(cellsText(screen, 1, 2, 1, 4), "two#");
  EXPECT_EQ(cellsText(screen, 1, 3, 1, 5), "#####");
}

TEST_F(ScreenLines, FillRow25ToItsLastCell) {
  std::array<std::string_view, kScreenRows> table{};
  const std::string full(80, 'z');
  // The other entries are empty and write nothing, so row 24 must keep its '#'.
  table.back() = full;
  writeScreenLines(screen, table, kScreenRows, 0x1E, 3);
  EXPECT_EQ(cellsText(screen, 3, 25, 1, 80), full);
  EXPECT_EQ(cellsText(screen, 3, 24, 1, 80), std::string(80, '#'));
}

TEST_F(ScreenLines, WriteNothingToAPageThatDoesNotExist) {
  const std::array<std::string_view, 1> table{"text"};
  // Page 3 is the last one, so 4 is the first number past the end.
  for (int page : {4, 5, -1}) {
    writeScreenLines(screen, table, 1, 0x1E, page);
    for (int p = 0; p < kDisplayPages; ++p) EXPECT_EQ(cellsText(screen, p, 1, 1, 4), "####") << page;
  }
}

TEST_F(ScreenLines, WriteAHiddenInactivePageWithoutTouchingPositionColoursOrWindow) {
  screen.setActivePage(1);
  screen.setVisiblePage(2);
  screen.setTextColour(5);
  screen.setBackground(6);
  screen.setTextPosition(7, 9);
  screen.setTextWindow(10, 10, 10, 12);

  const std::array<std::string_view, 1> table{"help"};
  writeScreenLines(screen, table, 1, 0x1E, 3);

  EXPECT_EQ(cellsText(screen, 3, 1, 1, 5), "help#");
  EXPECT_EQ(screen.activePage(), 1);
  EXPECT_EQ(screen.visiblePage(), 2);
  EXPECT_EQ(screen.getTextColour(), 5);
  EXPECT_EQ(screen.getBackground(), 6);
  EXPECT_EQ(screen.getTextPosition(), (TextPosition{7, 9}));
  // The window cannot be read directly, so clearing it shows where it lies: columns 10 to 12 of
  // row 10 on the active page 1 turn blank in colours 5 on 6, and columns 9 and 13 keep their '#'.
  screen.clearWindow();
  EXPECT_EQ(cellsText(screen, 1, 10, 9, 13), "#   #") << "the text window is still the one set before";
  EXPECT_EQ(cellColours(screen, 1, 10, 10), "5,6");
}

}  // namespace
}  // namespace sumtrail
