// The help viewer through the whole program: opened from the options screen's
// topic lines, turned with PgUp and PgDn, left with Esc.
#include <gtest/gtest.h>

#include <string>

#include "help/help_text.h"
#include "support/program_driver.h"

namespace sumtrail::test {
namespace {

// Keys and mouse events go through the whole program, and the tests then read display page 3,
// where the viewer draws whichever help page is open. Display pages and help pages are numbered
// separately: display page 3 can hold help page 19. The fixture starts on the worksheet, and a
// test opens a topic through the options screen before it reads a page number or compares cells.
// Where a key must do nothing, the screen's change count is compared as well, since drawing the
// same content again would leave a snapshot equal.
constexpr int kHelpPage = 3;
constexpr std::uint8_t kBlueOnBlue = 0x11;
// The high four bits are the background and the low four the foreground: 0x1E is 14 on 1, and 0x11
// is 1 on 1, which cannot be seen.
constexpr std::uint8_t kYellowOnBlue = 0x1E;

std::string downs(int n) { return repeat("<Down>", n); }

class HelpViewer : public ::testing::Test {
 protected:
  HelpViewer() { driver.startWorksheet(); }

  // F1, then ENTER on line `line` of options page `optionsPage`, whose
  // highlight is still on its first line.
  void openTopic(int optionsPage, int line) {
    driver.type(std::string("<F1>") + (optionsPage == 2 ? "<PgDn>" : "") + downs(line) + "<Enter>");
  }
  // The number of the help page on show, read from its "Pg" line.
  int shownPage() const {
    const std::string pg = driver.text(1, 75, 80, kHelpPage);
    // The 3 steps over "Pg " itself, and stoi stops at the first character after the digits.
    return std::stoi(pg.substr(pg.find("Pg ") + 3));
  }
  // Every cell of page 3 as the help page's lines in yellow on blue and blank
  // blue everywhere else, with the blue-on-blue dot at (1, 1).
  void expectShows(int number) const {
    const HelpPage& page = helpPage(number);
    for (int row = 1; row <= kScreenRows; ++row) {
      // Screen rows count from 1 and the page's lines from 0, so row 1 compares with lines[0].
      // Rows past the last line compare with an empty string and must be blank.
      const std::string line = row <= page.lineCount ? page.lines[static_cast<std::size_t>(row - 1)] : "";
      for (int column = 1; column <= kScreenColumns; ++column) {
        const Cell cell = driver.screen().cell(kHelpPage, row, column);
        const bool inLine = column <= static_cast<int>(line.size()) && !(row == 1 && column == 1);
        const Cell expected =
            row == 1 && column == 1 ? Cell{'.', kBlueOnBlue}
            : inLine ? Cell{static_cast<std::uint8_t>(line[static_cast<std::size_t>(column - 1)]), kYellowOnBlue}
                     : Cell{' ', kBlueOnBlue};
        if (cell != expected) {
          ADD_FAILURE() << "help page " << number << ": cell (" << row << ", " << column << ") holds '" << cell.ch
                        << "' in " << int{cell.attr};
          // One wrong cell ends the comparison, so a page drawn wrongly gives one failure and not
          // one for each cell. The failure does not stop the calling test.
          return;
        }
      }
    }
  }

  ProgramDriver driver;
};

TEST(HelpTopics, EachTopicLineOpensItsPageAndEscReturnsToItsOptionsPage) {
  const struct {
    int optionsPage, line, helpPage;
  } kTopics[] = {{1, 18, 1}, {1, 19, 13}, {1, 20, 16}, {2, 1, 12}, {2, 2, 19}, {2, 3, 8}};
  for (const auto& topic : kTopics) {
    SCOPED_TRACE("options page " + std::to_string(topic.optionsPage) + " line " + std::to_string(topic.line));
    // A new program for each topic puts the highlight back on the first line, from which the Down
    // presses are counted.
    ProgramDriver fresh;
    fresh.startWorksheet();
    fresh.type(std::string("<F1>") + (topic.optionsPage == 2 ? "<PgDn>" : "") + downs(topic.line));
    // Taken after the highlight has reached the topic and before Enter, so it is the exact state
    // Esc has to bring back.
    const std::string optionsBefore = fresh.snapshot(topic.optionsPage);

    fresh.type("<Enter>");
    EXPECT_EQ(fresh.screen().visiblePage(), kHelpPage);
    // The viewer's dot covers the first character of the page's first line, so the expected text
    // gets the same replacement.
    EXPECT_EQ(fresh.text(1, 1, 80, kHelpPage), helpPage(topic.helpPage).lines[0].substr(0, 80).replace(0, 1, "."));

    fresh.type("<Esc>");
    EXPECT_EQ(fresh.screen().visiblePage(), topic.optionsPage);
    EXPECT_EQ(fresh.screen().activePage(), topic.optionsPage);
    EXPECT_EQ(fresh.snapshot(topic.optionsPage), optionsBefore) << "highlight, pointers and frame as they were";

    // Still the options screen: Esc goes on to the worksheet.
    fresh.type("<Esc>");
    EXPECT_EQ(fresh.screen().visiblePage(), 0);
  }
}

TEST_F(HelpViewer, PgDnAndPgUpWalkEveryPageAndStopAtBothEnds) {
  openTopic(1, 18);
  expectShows(1);
  for (int page = 2; page <= kHelpPageCount; ++page) {
    driver.type("<PgDn>");
    ASSERT_EQ(shownPage(), page);
    expectShows(page);
  }
  // Read after the last page has been drawn, so that only a redraw caused by the next PgDn could
  // raise it.
  const std::uint64_t atLast = driver.screen().changeCount();
  driver.type("<PgDn>");
  EXPECT_EQ(driver.screen().changeCount(), atLast) << "PgDn on the last page, 22, redraws nothing";
  expectShows(kHelpPageCount);

  for (int page = kHelpPageCount - 1; page >= 1; --page) {
    driver.type("<PgUp>");
    ASSERT_EQ(shownPage(), page);
  }
  const std::uint64_t atFirst = driver.screen().changeCount();
  driver.type("<PgUp>");
  EXPECT_EQ(driver.screen().changeCount(), atFirst) << "PgUp on page 1 redraws nothing";
  expectShows(1);
}

TEST_F(HelpViewer, EveryOtherKeyIsIgnored) {
  openTopic(2, 2);  // page 19
  const std::string before = driver.snapshot(kHelpPage);
  const std::uint64_t changes = driver.screen().changeCount();
  for (const char* keys : {"<Up>",  "<Down>", "<Left>", "<Right>", "<Home>",    "<End>",   "<Del>", "<Ins>",
                           "<F1>",  "<F2>",   "<F3>",   "<F10>",   "<BackTab>", "<Enter>", "<Tab>", "<BS>",
                           "<C-A>", "<C-D>",  "<C-G>",  "<C-U>",   "a",         "Z",       " ",     "1"}) {
    driver.type(keys);
    EXPECT_EQ(driver.screen().changeCount(), changes) << keys;
    EXPECT_EQ(driver.snapshot(kHelpPage), before) << keys;
    EXPECT_EQ(driver.screen().visiblePage(), kHelpPage) << keys;
  }
  // On the options screen Ins does switch the insert indicator on, so the setting is checked as
  // well as the display.
  EXPECT_FALSE(driver.program().settings.insertMode) << "Ins belongs to the screens that edit";
  driver.type("<PgDn>");
  EXPECT_EQ(shownPage(), 20) << "the viewer still turns its pages";
}

TEST_F(HelpViewer, TheWheelTurnsThePagesAndClicksDoNothing) {
  openTopic(1, 18);
  driver.mouse(wheelAt(false, 10, 10));
  EXPECT_EQ(shownPage(), 2);
  driver.mouse(wheelAt(true, 10, 10));
  // The pages go 1, 2, 1, and this second turn back finds page 1 already showing and must stay
  // there.
  driver.mouse(wheelAt(true, 10, 10));
  EXPECT_EQ(shownPage(), 1);
  const std::string before = driver.snapshot(kHelpPage);
  // The click lands in the columns where the page number is drawn.
  driver.click(1, 75);
  driver.paste("x");
  EXPECT_EQ(driver.snapshot(kHelpPage), before);
}

TEST_F(HelpViewer, HidesTheCursorOnTheDotInTheCorner) {
  openTopic(1, 19);
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{1, 1}));
  const Cell corner = driver.screen().cell(kHelpPage, 1, 1);
  EXPECT_EQ(cellForeground(corner.attr), cellBackground(corner.attr));
  EXPECT_NE(driver.snapshot(kHelpPage).find("cursor 1,1 hidden"), std::string::npos);
}

TEST_F(HelpViewer, LeavingClearsTheMessageRowOfTheOptionsPage) {
  // A message on options page 1, then the insert indicator switched on.
  driver.type("<F1><Down><Enter><Ins>");
  // The message must be standing before the viewer opens, or finding an empty row afterwards would
  // prove nothing.
  ASSERT_EQ(test::messageText(driver.screen(), 1), "Angles are in degrees.");
  driver.type(downs(17) + "<Enter>");
  ASSERT_EQ(driver.screen().visiblePage(), kHelpPage);
  driver.type("<PgDn><Esc>");

  // Only row 25 is cleared; the indicator one row above it has to survive.
  for (int column = 1; column <= kScreenColumns; ++column)
    EXPECT_EQ(driver.screen().cell(1, 25, column), (Cell{' ', 0x00})) << "column " << column;
  EXPECT_EQ(driver.text(24, 80, 80, 1), "I") << "the insert indicator stays";
  EXPECT_EQ(driver.text(21, 1, 13, 1), "∙    ■General");
  EXPECT_EQ(driver.colours(21, 6, 1), "0,3") << "the highlight stays on General";
  EXPECT_EQ(driver.text(4, 16, 16, 1), "<");
}

}  // namespace
}  // namespace sumtrail::test
