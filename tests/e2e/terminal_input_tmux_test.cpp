// The real program in tmux as a modern terminal drives it: a bracketed paste
// of a column, the clipboard through the terminal, raw mouse reports, Ctrl-C
// and the window title.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace sumtrail::test {
namespace {

constexpr const char* kProgram = SUMTRAIL_BINARY;
constexpr const char* kHint = "Press F1 for options menu";
constexpr const char* kQuitQuestion = "Do you want to quit without saving changes? (Y/N): N";

class ModernTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // A program still running is ended while its directory is still there to
  // take the emergency copy.
  void TearDown() override {
    if (const int pid = t.programPid(); pid > 0) {
      kill(pid, SIGTERM);
      t.waitForExit();
    }
  }

  // The program on its worksheet, with the options given, its session a file
  // of the test's own directory, where the emergency copy goes when the
  // test ends it with changes.
  void start(const std::vector<std::string>& options = {}, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> arguments = {"-q"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(dir / "tape");
    t.start(kProgram, environment, arguments);
    ASSERT_TRUE(t.waitForText(kHint));
  }

  // A left click on a cell of the screen, as an SGR report (1-based).
  void click(int row, int column) {
    t.sendBytes("\x1b[<0;" + std::to_string(column) + ";" + std::to_string(row) + "M\x1b[<0;" + std::to_string(column) +
                ";" + std::to_string(row) + "m");
  }

  TempDir dir;
  TmuxTerminal t{80, 25};
};

TEST_F(ModernTerminal, APastedColumnBecomesLinesAndItsEscAndLineEndsDoNotAct) {
  start();
  t.paste("1,234.50\tRent\n-80.11 Electric bill\n\x1b\n+ 20\n\x1b[A\r\nBalance\n");
  ASSERT_TRUE(t.waitForText("Pasted 3 lines; 2 skipped (first: \"[A\")."));
  EXPECT_EQ(t.line(4), "       +        1234.50 Rent           \u2590\u258C");
  EXPECT_EQ(t.line(5), "       -          80.11 Electric bill  \u2590\u258C");
  EXPECT_EQ(t.line(6), "       +             20                \u2590\u258C");
  EXPECT_NE(t.line(18).find("1174.39"), std::string::npos) << t.screen();
  EXPECT_EQ(t.line(1).substr(0, 11), "Line 1 of 3");
  // The Esc bytes asked nothing: the program runs on with no question.
  EXPECT_EQ(t.screen().find("quit"), std::string::npos);
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText(kQuitQuestion));
}

TEST_F(ModernTerminal, APasteIntoTheNameFieldTypesItsFirstLine) {
  start();
  t.sendKeys({"+", "Enter", "7", "Enter", "Enter", "F1"});
  ASSERT_TRUE(t.waitForText("Instructions"));
  for (int i = 0; i < 15; ++i) t.sendKeys({"Down"});  // File, Save transcript, New name
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("Save session as:"));
  t.paste(dir / "march\nsecond line\n");
  ASSERT_TRUE(t.waitForText("march"));
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("Saved march.st (1 line)."));
  EXPECT_EQ(readFile(dir / "march.st"), "Sumtrail session 1\n+\t7\t\n");
  EXPECT_TRUE(t.waitFor([&] { return t.paneFormat("#{pane_title}") == "Sumtrail \u2014 march.st"; }, "the title"));
}

TEST_F(ModernTerminal, AltCAndAltTReachTheClipboard) {
  start();
  t.sendKeys({"+", "Enter", "1250.50", "Enter", "rent", "Enter", "+", "Enter", "113.83", "Enter", "Enter"});
  ASSERT_TRUE(t.waitForText("Line 3 of 3"));
  t.sendKeys({"M-c"});
  ASSERT_TRUE(t.waitForText("Copied 1364.33 to the clipboard."));
  EXPECT_TRUE(t.waitFor([&] { return t.newestBuffer() == "1364.33"; }, "the result in tmux's buffer"));
  t.sendKeys({"M-t"});
  ASSERT_TRUE(t.waitForText("Copied the tape (2 lines) to the clipboard."));
  EXPECT_TRUE(t.waitFor(
      [&] {
        return t.newestBuffer() == "operator\tnumber\tlabel\tresult\n+\t1250.50\trent\t1250.5\n+\t113.83\t\t1364.33\n";
      },
      "the tape in tmux's buffer"));
}

TEST_F(ModernTerminal, AClickMovesTheCursorAndTheWheelMovesThreeLines) {
  start();
  for (int i = 1; i <= 6; ++i) t.sendKeys({"+", "Enter", std::to_string(i), "Enter", "Enter"});
  ASSERT_TRUE(t.waitForText("Line 7 of 7"));
  click(5, 15);  // the number cell of line 2
  ASSERT_TRUE(t.waitForText("Line 2 of 6"));
  t.sendKeys({"BSpace", "9", "Enter"});
  ASSERT_TRUE(t.waitFor([&] { return t.line(18).find("28") != std::string::npos; }, "the total 28"));
  t.sendBytes("\x1b[<64;10;10M");  // the wheel up, from the label of line 2
  ASSERT_TRUE(t.waitForText("Line 1 of 6"));
  // Down from a label stops, as the arrow does, at the last filled line.
  t.sendBytes("\x1b[<65;10;10M\x1b[<65;10;10M");
  ASSERT_TRUE(t.waitForText("Line 6 of 6"));
  // A click far past the end goes nowhere: typing goes on in the same label.
  click(14, 15);
  t.sendKeys({"x"});
  ASSERT_TRUE(t.waitFor([&] { return t.line(9).substr(24, 1) == "x"; }, "x typed into the label of line 6"));
  EXPECT_EQ(t.line(1).substr(0, 11), "Line 6 of 6");
}

TEST_F(ModernTerminal, AClickOnAnOptionsLineHighlightsItAndASecondActs) {
  start();
  t.sendKeys({"F1"});
  ASSERT_TRUE(t.waitForText("Instructions"));
  click(5, 8);  // Radians
  click(5, 8);
  ASSERT_TRUE(t.waitFor([&] { return t.line(5).find("Radians  <") != std::string::npos; }, "Radians chosen"));
}

struct WithoutCase {
  const char* name;
  std::vector<std::string> options;
  const char* settings;  // the settings file, or nullptr for none
};

void PrintTo(const WithoutCase& c, std::ostream* os) { *os << c.name; }

class WithoutMouseAndTitle : public ModernTerminal, public ::testing::WithParamInterface<WithoutCase> {};

TEST_P(WithoutMouseAndTitle, NoReportsAreAskedForAndTheTitleStays) {
  std::vector<std::string> environment;
  if (GetParam().settings != nullptr) {
    std::filesystem::create_directories(dir / "config/sumtrail");
    writeFile(dir / "config/sumtrail/config", GetParam().settings);
    environment.push_back("XDG_CONFIG_HOME=" + (dir / "config"));
  }
  start(GetParam().options, environment);
  EXPECT_EQ(t.paneFormat("#{mouse_standard_flag}#{mouse_sgr_flag}#{mouse_any_flag}"), "000");
  EXPECT_EQ(t.paneFormat("#{pane_title}"), TmuxTerminal::kShellTitle);
  // A paste still comes bracketed.
  t.paste("5\n");
  ASSERT_TRUE(t.waitForText("Pasted 1 line."));
}

INSTANTIATE_TEST_SUITE_P(Table, WithoutMouseAndTitle,
                         ::testing::Values(WithoutCase{"CommandLine", {"--no-mouse", "--no-title"}, nullptr},
                                           WithoutCase{"SettingsFile", {}, "mouse = off\ntitle = off\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModernTerminal, CtrlCAsksBeforeQuittingWhenSomethingChanged) {
  start();
  t.sendKeys({"+", "Enter", "C-c"});
  ASSERT_TRUE(t.waitForText(kQuitQuestion));
  t.sendKeys({"Enter", "4", "Enter"});
  ASSERT_TRUE(t.waitForTextGone(kQuitQuestion));
  ASSERT_TRUE(t.waitFor([&] { return t.line(4).find("4") != std::string::npos; }, "the number typed after No"));
  EXPECT_GT(t.programPid(), 0);
}

TEST_F(ModernTerminal, CtrlCQuitsAtOnceWithNothingChanged) {
  start();
  t.sendKeys({"C-c"});
  EXPECT_EQ(t.waitForExit(), 0);
}

}  // namespace
}  // namespace sumtrail::test
