// The command line in a real terminal (tmux): a FILE opens at once on the
// worksheet, a missing one starts empty under its name (with a warning when
// its directory is missing too), a refused one starts nothing, the settings
// file counts unless the command line says otherwise, and NO_COLOR draws the
// screen without colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace sumtrail::test {
namespace {

constexpr const char* kProgram = SUMTRAIL_BINARY;
constexpr const char* kHint = "Press F1 for options menu";
constexpr const char* kBudget = "Sumtrail session 1\n+\t12.5\tlunch\n*\t4\ttwice\n";

class CommandLineEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  }
  TempDir dir;
};

TEST_F(CommandLineEndToEnd, AFileGivenWithoutExtensionOpensAtOnceOnItsLinesWithItsNameInTheTitleRow) {
  writeFile(dir / "budget.st", kBudget);
  TmuxTerminal t(80, 25);
  t.start(kProgram, {}, {"-q", dir / "budget"});
  ASSERT_TRUE(t.waitForText(kHint));
  EXPECT_NE(t.line(1).find("\"budget.st\""), std::string::npos) << t.screen();
  EXPECT_NE(t.line(1).find("Line 1 of 2"), std::string::npos) << t.screen();
  EXPECT_NE(t.line(4).find("12.5 lunch"), std::string::npos) << t.screen();
  EXPECT_NE(t.line(5).find("4 twice"), std::string::npos) << t.screen();
  // Evaluated as a resume would: the result window holds 12.5 x 4.
  EXPECT_NE(t.line(18).find(" 50"), std::string::npos) << t.screen();
  EXPECT_NE(t.line(19).find("RESULT"), std::string::npos) << t.screen();
  // Nothing is unsaved yet: Esc ends the program without a question.
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
  EXPECT_EQ(readFile(dir / "budget.st"), kBudget);
}

TEST_F(CommandLineEndToEnd, RadiansOnTheCommandLineEvaluatesTheResumedFileInRadians) {
  writeFile(dir / "sine.st", "Sumtrail session 1\n+\t30\t\nSIN\t\t\n");
  TmuxTerminal t(80, 25);
  t.start(kProgram, {}, {"-q", "--radians", dir / "sine.st"});
  ASSERT_TRUE(t.waitForText(kHint));
  // sin(30) is -0.98803162409..., where 30 degrees would give 0.5.
  EXPECT_NE(t.line(18).find(" -0.988031624"), std::string::npos) << t.screen();
}

TEST_F(CommandLineEndToEnd, AMissingFileStartsEmptyUnderItsNameAndPresentNameSavesThere) {
  TmuxTerminal t(80, 25);
  t.start(kProgram, {}, {"--no-intro", dir / "march"});
  ASSERT_TRUE(t.waitForText(kHint));
  EXPECT_NE(t.line(1).find("\"march.st\""), std::string::npos) << t.screen();
  EXPECT_NE(t.line(1).find("Line 1 of 1"), std::string::npos) << t.screen();
  for (const char* cell : {"+", "7", "rent"}) t.sendKeys({cell, "Enter"});
  ASSERT_TRUE(t.waitForText("rent"));
  // File, Save transcript, Present name: line 16 of the first options page.
  t.sendKeys({"F1"});
  ASSERT_TRUE(t.waitForText("OPTIONS"));
  for (int i = 0; i < 16; ++i) t.sendKeys({"Down"});
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("Saved march.st (1 line)."));
  EXPECT_EQ(readFile(dir / "march.st"), "Sumtrail session 1\n+\t7\trent\n");
  EXPECT_FALSE(dir.names().contains("march"));
}

TEST_F(CommandLineEndToEnd, AFileInAMissingDirectoryIsWarnedOfAtOnceOnTheWorksheetAndOnStandardError) {
  constexpr const char* kWarning = "/gone does not exist; the session cannot be saved there.";
  TmuxTerminal t(120, 25);  // wide enough that the line on standard error stays on one row
  t.start(kProgram, {}, {"-q", dir / "gone/march"});
  ASSERT_TRUE(t.waitForText(kWarning));
  EXPECT_NE(t.line(25).find(kWarning), std::string::npos) << t.screen();
  EXPECT_LE(t.line(25).size(), 78u) << t.screen();
  EXPECT_NE(t.line(1).find("\"march.st\""), std::string::npos) << t.screen();
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
  ASSERT_TRUE(t.waitForText(TmuxTerminal::kShellBack));
  EXPECT_NE(t.screen().find("sumtrail: " + (dir / "gone") + " does not exist; the session cannot be saved there.\n"),
            std::string::npos)
      << t.screen();
}

TEST_F(CommandLineEndToEnd, TheSettingsFileIsReadAtStartItsBadLinesAreNamedAndTheCommandLineWins) {
  std::filesystem::create_directories(dir / "config/sumtrail");
  writeFile(dir / "config/sumtrail/config",
            "# mine\nintro = off\nangle = radians\nangle = grads\nformat = decimal\nplaces = 2\nlabels = off\n");
  writeFile(dir / "sine.st", "Sumtrail session 1\n+\t30\t\nSIN\t\t\n");
  const std::vector<std::string> settings = {"XDG_CONFIG_HOME=" + (dir / "config")};
  {
    TmuxTerminal t(100, 25);  // wide enough that the warning stays on one row
    t.start(kProgram, settings, {dir / "sine.st"});
    // No start-up screens; sin(30) in radians, shown with two decimals.
    ASSERT_TRUE(t.waitForText(kHint));
    EXPECT_NE(t.line(18).find(" -0.99 "), std::string::npos) << t.screen();
    // Labels off: Enter on a number goes on to the next line's operator.
    t.sendKeys({"Down", "Down", "+", "Enter", "1", "Enter"});
    ASSERT_TRUE(t.waitForText("Line 4 of 4"));
    t.sendKeys({"Escape", "y", "Enter"});
    EXPECT_EQ(t.waitForExit(), 0);
    ASSERT_TRUE(t.waitForText(TmuxTerminal::kShellBack));
    EXPECT_NE(t.screen().find("sumtrail: config line 4: angle must be degrees or radians, not \"grads\"\n"),
              std::string::npos)
        << t.screen();
  }
  {
    TmuxTerminal t(100, 25);
    t.start(kProgram, settings, {"--intro", "--degrees", dir / "sine.st"});
    ASSERT_NO_FATAL_FAILURE(passStartupScreens(t));
    EXPECT_NE(t.line(18).find(" 0.50 "), std::string::npos) << t.screen();
  }
}

TEST_F(CommandLineEndToEnd, ARefusedFileStartsNothingAndExitsOneWithTheReason) {
  writeFile(dir / "bad.st", "Sumtrail session 1\n+\t1\t\nSQRTX\t\t\n");
  TmuxTerminal t(200, 25);  // wide enough that the message stays on one row
  t.start(kProgram, {}, {"-q", dir / "bad.st"});
  EXPECT_EQ(t.waitForExit(), 1);
  EXPECT_EQ(t.settingsAfter(), t.settingsBefore());
  ASSERT_TRUE(t.waitForText(TmuxTerminal::kShellBack));
  EXPECT_NE(
      t.screen().find("sumtrail: Cannot resume " + (dir / "bad.st") + ": line 3: not a valid operator \"SQRTX\"\n"),
      std::string::npos)
      << t.screen();
  EXPECT_EQ(t.screen().find(kHint), std::string::npos) << t.screen();
}

// The settings file's warnings come before the terminal is opened, and show
// the control characters of what they quote, so a directory's name cannot
// send the terminal a sequence it would obey. Standard input is no terminal:
// the run stops there.
TEST(CommandLineWithoutTerminal, ASettingsFileWarningShowsTheControlCharactersOfItsPath) {
  TempDir dir;
  const std::string config = dir / "\x1b[7m";
  std::filesystem::create_directories(config + "/sumtrail/config");  // a folder: it cannot be read
  const CommandResult r = runCommand({"env", "XDG_CONFIG_HOME=" + config, SUMTRAIL_BINARY}, "/dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.errors.find('\x1b'), std::string::npos) << r.errors;
  EXPECT_TRUE(r.errors.starts_with("sumtrail: config: cannot read " + dir.path() + "/U+001B[7m/sumtrail/config: "))
      << r.errors;
}

// Any SGR colour: foreground or background 30-37, 40-47, 90-97, 100-107, or 38/48 forms.
bool hasColour(const std::string& attributed) {
  static const std::regex colour("\x1b\\[(3[0-8]|4[0-8]|9[0-7]|10[0-7])[m;]");
  return std::regex_search(attributed, colour);
}

struct ColourCase {
  const char* name;
  const char* environment;
  bool colours;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class NoColour : public CommandLineEndToEnd, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(NoColour, TheWorksheetLosesItsColoursExactlyWhenNoColorIsSetAndNotEmptyAndStaysReadable) {
  writeFile(dir / "budget.st", kBudget);
  TmuxTerminal t(80, 25);
  t.start(kProgram, {GetParam().environment}, {"-q", dir / "budget.st"});
  ASSERT_TRUE(t.waitForText(kHint));
  bool anyColour = false;
  for (int row = 1; row <= 25; ++row) anyColour = anyColour || hasColour(t.attributedLine(row));
  EXPECT_EQ(anyColour, GetParam().colours);
  if (!GetParam().colours) {
    // The marked operator cell of line 1 (black on light grey in colour) in
    // reverse video, its text (white on blue, marked to be typed over) bold
    // in normal video.
    const std::string row4 = t.attributedLine(4);
    EXPECT_TRUE(row4.starts_with("\x1b[7m       \x1b[0;1m")) << row4;
  }
  // Readable either way: the texts are all there.
  EXPECT_NE(t.line(4).find("12.5 lunch"), std::string::npos) << t.screen();
  EXPECT_NE(t.line(18).find("M1"), std::string::npos) << t.screen();
}

INSTANTIATE_TEST_SUITE_P(Environments, NoColour,
                         ::testing::Values(ColourCase{"Set", "NO_COLOR=1", false},
                                           ColourCase{"Empty", "NO_COLOR=", true},
                                           ColourCase{"Unset", "env -u NO_COLOR", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sumtrail::test
