// A short calculation in a real 80 x 25 terminal, as a new user would type
// it: past the start-up screens, two lines, a refused entry, a correction of
// an earlier line, and quitting with the question answered yes; and a tape of
// the adding machine's keys, typed in small letters.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace sumtrail::test {
namespace {

constexpr const char* kProgram = SUMTRAIL_BINARY;

// Columns 34-47 of a row, without their leading blanks.
std::string window(const TmuxTerminal& t, int row) {
  const std::string line = t.line(row);
  std::string field = line.size() > 33 ? line.substr(33, 14) : "";
  field.erase(0, field.find_first_not_of(' '));
  return field.erase(field.find_last_not_of(' ') + 1);
}

TEST(WorksheetInTerminal, CalculateCorrectAndQuit) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxTerminal t(80, 25);
  t.start(kProgram);
  ASSERT_NO_FATAL_FAILURE(passStartupScreens(t));
  EXPECT_NE(t.line(1).find("\"Untitled\""), std::string::npos) << t.screen();

  t.sendKeys({"+", "Enter", "5", "Enter", "Enter", "*", "Enter", "3", "Enter", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return window(t, 18) == "15"; }, "the result 15"));
  EXPECT_EQ(t.line(1).substr(0, 11), "Line 3 of 3");

  // A refused operator stands in light red on the message line.
  t.sendKeys({"x", "Enter"});
  ASSERT_TRUE(t.waitForText("Not a valid Sumtrail operator.  Please correct."));
  EXPECT_NE(t.attributedLine(25).find("\x1b[91m"), std::string::npos) << t.attributedLine(25);
  t.sendKeys({"BSpace", "Enter"});
  ASSERT_TRUE(t.waitForTextGone("Not a valid Sumtrail operator."));

  // The first line's number corrected: the result follows.
  t.sendKeys({"Up", "Up", "Tab", "BSpace", "2", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return window(t, 18) == "6"; }, "the result 6"));
  EXPECT_EQ(t.line(4).substr(0, 23), "       +              2");
  EXPECT_EQ(t.line(1).substr(0, 11), "Line 1 of 2");

  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText("Do you want to quit without saving changes? (Y/N): N"));
  t.sendKeys({"y", "Enter"});
  EXPECT_EQ(t.waitForExit(), 0);
}

// What a new user meets in the first hour, through the terminal's own key
// sequences: a filled number typed over, Ctrl-Home and Ctrl-End, a character
// that cannot be stored, Ctrl-S and the modified mark of the title row.
TEST(WorksheetInTerminal, TypeOverMoveToTheEndsAndSaveWithCtrlS) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  TmuxTerminal t(80, 25);
  t.start(kProgram, {}, {"-q", dir / "march.st"});
  ASSERT_TRUE(t.waitForText("\"march.st\""));

  t.sendKeys({"+", "Enter", "1250.50", "Enter", "rent", "Enter", "-", "Enter", "50", "Enter", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return window(t, 18) == "1200.5"; }, "the result 1200.5"));
  EXPECT_NE(t.line(1).find("\"march.st\"*"), std::string::npos) << t.line(1);

  // Ctrl-Home to the first line; its number opens marked, and typing replaces it.
  t.sendKeys({"C-Home"});
  ASSERT_TRUE(t.waitFor([&] { return t.line(1).starts_with("Line 1 of 2"); }, "the first line"));
  t.sendKeys({"Tab"});
  ASSERT_TRUE(t.waitFor([&] { return t.attributedLine(4).find("44m1250.50") != std::string::npos; },
                        "the number marked white on blue"));
  t.sendKeys({"1300", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return window(t, 18) == "1250"; }, "the result 1250"));
  EXPECT_EQ(t.line(4).substr(0, 23), "       +           1300");

  // In the label, a character code page 437 lacks is named, not dropped.
  t.sendKeys({"\u20AC"});
  ASSERT_TRUE(t.waitForText("\u20AC cannot be stored in a label."));
  EXPECT_EQ(t.line(4).substr(24, 15), "rent           ");

  t.sendKeys({"C-End"});
  ASSERT_TRUE(t.waitFor([&] { return t.line(1).starts_with("Line 2 of 2"); }, "the last line"));
  t.sendKeys({"C-s"});
  ASSERT_TRUE(t.waitForText("Saved march.st (2 lines)."));
  EXPECT_NE(t.line(1).find("\"march.st\" "), std::string::npos) << t.line(1);
  EXPECT_EQ(readFile(dir / "march.st"), "Sumtrail session 1\n+\t1300\trent\n-\t50\t\n");

  // Saved, Esc ends at once.
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
}

TEST(WorksheetInTerminal, AddOnTotalsAndGrandTotalShowInTheResultWindow) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxTerminal t(80, 25);
  t.start(kProgram, {}, {"-q"});
  ASSERT_TRUE(t.waitForText("Press F1 for options menu"));

  t.sendKeys({"+", "Enter", "200", "Enter", "Enter", "+%", "Enter", "10", "Enter", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return window(t, 18) == "220"; }, "200 +% 10 = 220"));
  EXPECT_EQ(t.line(5).substr(0, 23), "      +%             10");

  t.sendKeys({"total", "Enter", "Enter", "+", "Enter", "119", "Enter", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return window(t, 18) == "119"; }, "the next block starting from 0"));
  t.sendKeys({"net%", "Enter", "19", "Enter", "Enter", "total", "Enter", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return t.line(1).substr(0, 11) == "Line 7 of 7"; }, "the second total"));
  EXPECT_EQ(window(t, 18), "100");
  EXPECT_EQ(t.line(8).substr(0, 8), "    NET%");
  EXPECT_EQ(t.line(9).substr(0, 8), "   TOTAL");
  t.sendKeys({"gt", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return window(t, 18) == "320"; }, "the grand total 320"));
  EXPECT_EQ(t.line(10).substr(0, 8), "      GT");
  EXPECT_EQ(t.line(25).rfind("Press F1 for options menu", 0), 0u) << "no complaint: " << t.line(25);

  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText("Do you want to quit without saving changes? (Y/N): N"));
  t.sendKeys({"y", "Enter"});
  EXPECT_EQ(t.waitForExit(), 0);
}

}  // namespace
}  // namespace sumtrail::test
