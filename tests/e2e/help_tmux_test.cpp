// The help in a real 80 x 25 terminal: opened from the options screen's
// "General" line, turned to its last page, and left again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tmux.h"

namespace sumtrail::test {
namespace {

// Runs the built program through one scripted visit, where each batch of keys is followed by a
// wait, since the screen is redrawn some time after the keys are sent. The waits are ASSERTs
// because later keys make sense only on the screen they expect.
constexpr const char* kProgram = SUMTRAIL_BINARY;

// The size check keeps the subtraction from wrapping on a short line. Matching the end tells pages
// apart: "Pg 1" fits neither "Pg 12" nor "Pg 21".
bool ends(const std::string& line, const std::string& tail) {
  return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(HelpInTerminal, GeneralOpensPageOneYellowOnBlueAndEscGoesBack) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TmuxTerminal t(80, 25);
  t.start(kProgram);
  ASSERT_NO_FATAL_FAILURE(passStartupScreens(t));

  t.sendKeys({"F1"});
  ASSERT_TRUE(t.waitForText("OPTIONS"));
  // The count depends on where General stands in the menu.
  std::vector<std::string> keys(18, "Down");
  keys.push_back("Enter");
  t.sendKeys(keys);
  ASSERT_TRUE(t.waitFor([&] { return ends(t.line(1), "Pg 1"); }, "help page 1"));
  EXPECT_EQ(t.line(2), std::string(34, ' ') + "INSTRUCTIONS");
  // Bright yellow text on a blue background.
  const std::string row2 = t.attributedLine(2) + t.attributedLine(1);
  EXPECT_NE(row2.find("\x1b[93m"), std::string::npos) << row2;
  EXPECT_NE(row2.find("\x1b[44m"), std::string::npos) << row2;

  // From page 1, 21 turns give 1 + 21 = 22.
  t.sendKeys(std::vector<std::string>(21, "PgDn"));
  ASSERT_TRUE(t.waitFor([&] { return ends(t.line(1), "Pg 22"); }, "help page 22"));
  EXPECT_EQ(t.line(2), " Adding-machine keys");
  EXPECT_NE(t.screen().find("+%        - adds n percent"), std::string::npos) << t.screen();

  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText("OPTIONS"));
  // The mark must still be beside General after the help closes.
  EXPECT_NE(t.screen().find("\xE2\x88\x99    \xE2\x96\xA0General"), std::string::npos) << t.screen();
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText("OPERATOR     NUMBER          LABEL"));
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
}

}  // namespace
}  // namespace sumtrail::test
