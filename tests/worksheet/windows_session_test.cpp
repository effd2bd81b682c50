// Sessions typed key by key through the whole program, with the windows
// looked at after each step: which of them an evaluation rewrites, and with
// what.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "support/program_driver.h"

namespace sumtrail {
namespace {

struct Window {
  const char* name;
  int row, column;
};

const Window kMemory[10] = {
    {"M1", 18, 1},  {"M2", 20, 1},  {"M3", 22, 1},  {"M4", 24, 1},  {"M5", 22, 34},
    {"M6", 24, 34}, {"M7", 18, 63}, {"M8", 20, 63}, {"M9", 22, 63}, {"M10", 24, 63},
};
const Window kResult{"result", 18, 34};

const std::string kMarked(14, 'x');

// A number as the windows show it in the start-up format.
std::string shown(const char* digits) {
  std::string s(14, ' ');
  return s.replace(14 - std::char_traits<char>::length(digits), std::string::npos, digits);
}

class WindowSession : public ::testing::Test {
 protected:
  void SetUp() override { driver.startWorksheet(); }

  std::string window(const Window& w) const { return driver.text(w.row, w.column, w.column + 13); }
  std::string memory(int m) const { return window(kMemory[m - 1]); }
  std::string result() const { return window(kResult); }

  // Marks every number window while the program waits for a key, so that a
  // step shows which windows it rewrote.
  void markWindows() {
    const Cell cell{'x', makeAttribute(5, 2)};
    for (const Window& w : kMemory)
      for (int c = 0; c < 14; ++c) driver.screen().writeCells(0, w.row, w.column + c, std::span<const Cell>(&cell, 1));
    for (int c = 0; c < 14; ++c)
      driver.screen().writeCells(0, kResult.row, kResult.column + c, std::span<const Cell>(&cell, 1));
  }

  bool memoriesMarkedExcept(int except) const {
    for (int m = 1; m <= 10; ++m)
      if (m != except && memory(m) != kMarked) return false;
    return true;
  }

  test::ProgramDriver driver;
};

// The road of one entry, then the lines "+" "5", "*" "3", "STR1", "-" "M1".
TEST_F(WindowSession, EachStepRewritesOnlyTheWindowsItChanges) {
  markWindows();
  driver.type("+<Enter>");  // a binary operator on a new last line shows nothing
  EXPECT_EQ(result(), kMarked);
  EXPECT_TRUE(memoriesMarkedExcept(0));
  driver.type("5<Enter>");  // its number evaluates this line alone
  EXPECT_EQ(result(), shown("5"));
  EXPECT_TRUE(memoriesMarkedExcept(0));

  driver.type("<Enter>*<Enter>");
  EXPECT_EQ(result(), shown("5"));
  driver.type("3<Enter>");
  EXPECT_EQ(result(), shown("15"));

  markWindows();
  driver.type("<Enter>STR1<Enter>");  // a store on a new last line redraws its memory alone
  EXPECT_EQ(memory(1), shown("15"));
  EXPECT_EQ(driver.colours(18, 1), "0,3");
  EXPECT_TRUE(memoriesMarkedExcept(1));
  EXPECT_EQ(result(), kMarked);

  driver.type("<Enter>-<Enter>M1<Enter>");
  EXPECT_EQ(result(), shown("0"));
  EXPECT_EQ(driver.colours(18, 34), "0,7");

  // Changing line 0 to "+" "2" evaluates everything again and redraws all ten.
  markWindows();
  driver.type("<Enter><Up><Up><Up><Up><Tab><BS>2<Enter>");
  EXPECT_EQ(memory(1), shown("6"));
  for (int m = 2; m <= 10; ++m) EXPECT_EQ(memory(m), shown("0")) << "M" << m;
  EXPECT_EQ(result(), shown("0"));
  const LineStore& lines = driver.session().lines;
  EXPECT_EQ(lines.result(0), 2.0);
  EXPECT_EQ(lines.result(1), 6.0);
  EXPECT_EQ(lines.result(2), 6.0);
  EXPECT_EQ(lines.result(3), 0.0);
}

TEST_F(WindowSession, TheResultFollowsTheLastLineNotTheCursor) {
  driver.type("+<Enter>7<Enter><Enter>+<Enter>3<Enter><Enter>");
  EXPECT_EQ(result(), shown("10"));
  driver.type("<Up><Up>");
  EXPECT_EQ(driver.session().cursor.line, 0);
  EXPECT_EQ(result(), shown("10"));
}

TEST_F(WindowSession, AMemoryShowsWhatTheLastStoreOfTheSessionLeft) {
  driver.type("+<Enter>2<Enter><Enter>STR1<Enter><Enter>");
  EXPECT_EQ(memory(1), shown("2"));
  driver.type("*<Enter>10<Enter><Enter>STR1<Enter><Enter>");
  EXPECT_EQ(memory(1), shown("20"));
  driver.type("+<Enter>M1<Enter><Enter>");
  EXPECT_EQ(result(), shown("40"));
  EXPECT_EQ(memory(1), shown("20"));
}

TEST_F(WindowSession, StoringIntoMemoryTenFillsTheBottomRightWindow) {
  markWindows();
  driver.type("+<Enter>4<Enter><Enter>STR10<Enter>");
  EXPECT_EQ(memory(10), shown("4"));
  EXPECT_TRUE(memoriesMarkedExcept(10));
}

TEST_F(WindowSession, ZapLeavesABlankWorksheetAndEmptyWindows) {
  driver.type("+<Enter>5<Enter>rent<Enter>STR2<Enter><Enter>");
  EXPECT_EQ(memory(2), shown("5"));
  driver.type("ZAP<Enter>");
  EXPECT_EQ(memory(2), shown("0"));
  EXPECT_EQ(result(), shown("0"));
  EXPECT_EQ(driver.text(1, 6, 11), "1 of 1");
  EXPECT_EQ(driver.text(1, 64, 69), "1 of 1");
  EXPECT_EQ(driver.text(1, 36, 45), "\"Untitled\"");
  for (int row = 4; row <= 16; ++row) {
    EXPECT_EQ(driver.text(row, 1, 39), std::string(39, ' ')) << row;
    EXPECT_EQ(driver.text(row, 42, 80), std::string(39, ' ')) << row;
  }
  // The next pass marks the operator cell of line 0 of the new session.
  EXPECT_EQ(driver.colours(4, 1), "0,7");
  EXPECT_EQ(driver.colours(4, 8), "0,7");
}

}  // namespace
}  // namespace sumtrail
