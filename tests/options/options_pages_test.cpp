// The two options pages: how they are drawn, the highlight bar, turning the
// page, leaving with Esc and the insert indicator.
#include <gtest/gtest.h>

#include <string>

#include "options/options_fixture.h"

namespace sumtrail {
namespace {

using test::OptionsScreenFixture;
using OptionsPages = OptionsScreenFixture;

// Light grey is the paper of the options pages, so only other colours are marked.
constexpr std::uint8_t kPaper = 0x70;

// The first row of the text is screen row 1, so the first menu line stands on row 3, line n
// (counted from 0) on row n + 3, and Keys, special on row 23. Braces mark cells whose colours
// differ from the paper, as foreground, background: 0,3 is the highlight bar, 3,0 the rule on row
// 24 and 0,0 the empty message row. Each "<" points at a setting in force at start-up.
const char* const kPage1 = R"(                                    OPTIONS                                   1

{0,3:∙Angles}
∙    ■Degrees  <
∙    ■Radians
∙Display
∙    ∙Format for numbers
∙    ∙    ■Automatically pick best  <
∙    ∙    ■Decimal
∙    ∙    ■Scientific notation
∙    ∙Labels
∙    ∙    ■Off
∙    ∙    ■On  <
■Exit Sumtrail (Esc)
∙File
∙    ■Resume old session
∙    ∙Save transcript
∙    ∙    ■New name
∙    ∙    ■Present name
∙Instructions
∙    ■General
∙    ■Intermediate results, seeing
∙    ■Keys, special
{3,0:════════════════════════════════════════════════════════════════════════════════}
{0,0:                                                                                }
)";

// Eleven menu lines fill rows 3 to 13, so the highlight of this page wraps at row 13, not at row
// 23.
const char* const kPage2 = R"(                                    OPTIONS                                   2

{0,3:∙Instructions (continued)}
∙    ■Memories, storing numbers in
∙    ■Operator list
∙    ■Options screen, using
∙Line
∙    ∙Delete (Ctrl D)
∙    ∙Insert (Ctrl A)
∙    ∙Undelete (Ctrl U)
∙Page, go to (Ctrl G)
■Print
■Result, show intermediate (F2)










{3,0:════════════════════════════════════════════════════════════════════════════════}
{0,0:                                                                                }
)";

// The snapshot without its cursor line, which depends on who drew last.
std::string pageOnly(const std::string& snapshot) { return snapshot.substr(0, snapshot.rfind("cursor ")); }

TEST_F(OptionsPages, BothPagesAreDrawnAtStartUpBehindTheWorksheet) {
  EXPECT_EQ(driver.screen().visiblePage(), 0);
  EXPECT_EQ(pageOnly(driver.snapshot(1, kPaper)), kPage1);
  EXPECT_EQ(pageOnly(driver.snapshot(2, kPaper)), kPage2);
}

TEST_F(OptionsPages, F1ShowsPageOneAndClearsTheWorksheetMessageLine) {
  ASSERT_EQ(driver.text(25, 1, 25), "Press F1 for options menu");
  driver.type("<F1>");
  EXPECT_EQ(driver.screen().visiblePage(), 1);
  EXPECT_EQ(driver.screen().activePage(), 1);
  // The check stops at column 78 because column 79 of this row belongs to the worksheet's insert
  // indicator.
  EXPECT_EQ(driver.text(25, 1, 78), std::string(78, ' '));
  // The text cursor hides on the black cell at the start of row 25.
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{25, 1}));
  EXPECT_EQ(driver.colours(25, 1, 1), "0,0");
}

TEST_F(OptionsPages, TheHighlightWrapsAtBothEndsOfEachPage) {
  driver.type("<F1><Up>");
  EXPECT_EQ(highlightedRow(1), 23) << "Up on Angles goes to Keys, special";
  // Only the text is highlighted; the row goes on in light grey, and the old
  // line is light grey again.
  EXPECT_EQ(driver.colours(23, 19, 1), "0,3");
  // "∙    ■Keys, special" is 1 + 4 + 1 + 13 = 19 cells long, so the bar ends in column 19 and
  // column 20 is the first plain one.
  EXPECT_EQ(driver.colours(23, 20, 1), "0,7");
  EXPECT_EQ(driver.colours(3, 1, 1), "0,7");
  driver.type("<Down>");
  EXPECT_EQ(highlightedRow(1), 3) << "Down on Keys, special goes to Angles";

  // Page 2 has a highlight of its own, still on row 3. Up wraps it to row 13, the first Down
  // brings it back to row 3 and the second moves it to row 4.
  driver.type("<PgDn><Up>");
  EXPECT_EQ(highlightedRow(2), 13) << "Up on the first line of page 2 goes to Result, show intermediate";
  driver.type("<Down><Down>");
  EXPECT_EQ(highlightedRow(2), 4);
}

// Three Downs take page 1 from row 3 to row 6, two take page 2 to row 5. Esc is pressed on page 2,
// so the next F1 shows that the highlights are remembered but the page last seen is not.
TEST_F(OptionsPages, EachPageKeepsItsHighlightBetweenVisits) {
  driver.type("<F1><Down><Down><Down><PgDn><Down><Down><Esc>");
  EXPECT_EQ(driver.screen().visiblePage(), 0);
  driver.type("<F1>");
  EXPECT_EQ(driver.screen().visiblePage(), 1) << "every visit starts on page 1";
  EXPECT_EQ(highlightedRow(1), 6);
  driver.type("<PgDn>");
  EXPECT_EQ(highlightedRow(2), 5) << "the third line of page 2";
}

TEST_F(OptionsPages, PagesTurnOnlyBetweenOneAndTwo) {
  driver.type("<F1><PgUp>");
  EXPECT_EQ(driver.screen().visiblePage(), 1);
  driver.type("<PgDn>");
  EXPECT_EQ(driver.screen().visiblePage(), 2);
  EXPECT_EQ(driver.screen().activePage(), 2);
  driver.type("<PgDn>");
  EXPECT_EQ(driver.screen().visiblePage(), 2);
  driver.type("<PgUp>");
  EXPECT_EQ(driver.screen().visiblePage(), 1);
  EXPECT_EQ(driver.screen().activePage(), 1);
}

TEST_F(OptionsPages, TurningThePageTakesTheMessageAway) {
  enterOnLine(1);  // Degrees
  ASSERT_EQ(message(1), "Angles are in degrees.");
  driver.type("<PgDn><PgUp>");
  EXPECT_EQ(driver.text(25, 1, 80, 1), std::string(80, ' '));
  // Blank text alone is not enough: the row must also go back from the message colours 3,0 to
  // black on black, where the text cursor hides.
  EXPECT_EQ(driver.colours(25, 1, 1), "0,0");
}

TEST_F(OptionsPages, EscGoesBackToTheCellBeingEdited) {
  driver.type("+<Enter>12");
  const TextPosition before = driver.screen().getTextPosition();
  enterOnLine(10);  // Labels on: leaves a message on page 1
  driver.type("<Esc>");
  EXPECT_EQ(driver.screen().visiblePage(), 0);
  EXPECT_EQ(driver.screen().activePage(), 0);
  EXPECT_EQ(driver.screen().getTextPosition(), before);
  EXPECT_EQ(message(1), "") << "the options page's message line is cleared on the way out";
  // Typing goes on in the same cell, in its colours.
  driver.type("3<Enter>");
  // 123 rather than 3 shows that the digits typed before the visit were kept and the new one was
  // added behind them.
  EXPECT_EQ(std::string(session().lines.num(0)), "123");
}

TEST_F(OptionsPages, KeysWithoutAMeaningDoNothing) {
  driver.type("<F1>");
  // The whole snapshot is compared, cursor line included, so a key that only moved the text cursor
  // would fail too. F2 and Ctrl A are typed because they are commands on the worksheet.
  const std::string before = driver.snapshot(1, kPaper);
  driver.type("x7<Tab><BS><Left><Right><Home><End><Del><F2><F1><C-A>");
  EXPECT_EQ(driver.snapshot(1, kPaper), before);
  EXPECT_EQ(driver.screen().visiblePage(), 1);
}

TEST_F(OptionsPages, InsertSwitchesTheIndicatorOnAllThreePages) {
  driver.type("<F1><Ins>");
  EXPECT_TRUE(settings().insertMode);
  // The options pages show the indicator in the last cell of the rule on row 24, the worksheet on
  // row 25, column 79. One key press must update all three, whichever is visible.
  for (int page : {1, 2}) {
    EXPECT_EQ(driver.text(24, 80, 80, page), "I") << page;
    EXPECT_EQ(driver.colours(24, 80, page), "6,0") << page;
  }
  EXPECT_EQ(driver.text(25, 79, 79, 0), "I");
  EXPECT_EQ(driver.colours(25, 79, 0), "6,0");
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{25, 1}));

  driver.type("<PgDn><Ins>");
  EXPECT_FALSE(settings().insertMode);
  for (int page : {1, 2}) {
    // Switching off has to put back what the indicator covered: a rule character in the rule's
    // colours here, a blank on the worksheet.
    EXPECT_EQ(driver.text(24, 80, 80, page), "═") << page;
    EXPECT_EQ(driver.colours(24, 80, page), "3,0") << page;
  }
  EXPECT_EQ(driver.text(25, 79, 79, 0), " ");
}

// ENTER on a heading or an information line changes nothing.
struct InertLine {
  const char* keys;  // after F1, ending on the line
};

void PrintTo(const InertLine& c, std::ostream* os) { *os << "F1, then keys \"" << c.keys << "\", Enter"; }

class InertLines : public OptionsScreenFixture, public ::testing::WithParamInterface<InertLine> {};

TEST_P(InertLines, EnterChangesNothing) {
  driver.type(std::string("<F1>") + GetParam().keys);
  const std::string page1 = driver.snapshot(1, kPaper), page2 = driver.snapshot(2, kPaper);
  // This has to be a copy: settings() returns a reference to the live settings, which would
  // otherwise be compared with themselves.
  const Settings before = settings();
  driver.type("<Enter>");
  EXPECT_EQ(driver.snapshot(1, kPaper), page1);
  EXPECT_EQ(driver.snapshot(2, kPaper), page2);
  EXPECT_EQ(settings().angleUnit, before.angleUnit);
  EXPECT_EQ(settings().numberFormat, before.numberFormat);
  EXPECT_EQ(settings().labelsOn, before.labelsOn);
  EXPECT_FALSE(driver.exited());
}

// The keys count from row 3: four Downs reach row 7, eight reach row 11, and nine Ups wrap to row
// 23 and go on to row 15. On page 2 six Downs reach row 9 and eight reach row 11. A line added to
// a page shifts these targets, and ENTER would then act on a different line.
INSTANTIATE_TEST_SUITE_P(
    Lines, InertLines,
    ::testing::Values(InertLine{""},                                                  // Angles
                      InertLine{"<Down><Down><Down><Down>"},                          // Format for numbers
                      InertLine{"<Down><Down><Down><Down><Down><Down><Down><Down>"},  // Labels
                      InertLine{"<Up><Up><Up><Up><Up><Up><Up><Up><Up>"},              // File
                      InertLine{"<PgDn>"},                                            // Instructions (continued)
                      InertLine{"<PgDn><Down><Down><Down><Down><Down><Down>"},        // Insert (Ctrl A)
                      InertLine{"<PgDn><Down><Down><Down><Down><Down><Down><Down><Down>"}));  // Page, go to

}  // namespace
}  // namespace sumtrail
