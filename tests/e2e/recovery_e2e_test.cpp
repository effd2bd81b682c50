// Undo and the recovery file in a real terminal (tmux): a ZAP undone by one
// Ctrl-Z, and work killed with SIGKILL found again by the next run, which
// asks first; a second run on the same session asks whether to open it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "files/recovery_file.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace sumtrail::test {
namespace {

constexpr const char* kProgram = SUMTRAIL_BINARY;

class RecoveryEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // `sumtrail -q budget` in the test directory, its recovery files in the
  // test's state directory.
  void start(TmuxTerminal& t) {
    WorkingDirectory cwd(dir.path());
    t.start(kProgram, {"XDG_STATE_HOME=" + dir.path() + "/state"}, {"-q", "budget"});
  }

  RecoverySlot slot() const {
    return namedRecoverySlot(dir.path() + "/state/sumtrail", absoluteSessionPath(dir / "budget.st"));
  }

  // Types lines, leaves the last number unstored, waits past the idle-time
  // write and kills the program so that nothing else can keep the work.
  void typeAndKill() {
    TmuxTerminal t(80, 25);
    start(t);
    ASSERT_TRUE(t.waitForText("Press F1 for options menu"));
    for (const char* cell : {"+", "1250.50", "rent", "-", "80", "food", "-"}) t.sendKeys({cell, "Enter"});
    t.sendKeys({"4", "2"});
    ASSERT_TRUE(t.waitFor([&] { return t.line(6).find("42") != std::string::npos; }, "42 typed on line 3"));
    ASSERT_TRUE(
        t.waitFor([&] { return std::filesystem::exists(slot().file); }, "the recovery file", std::chrono::seconds(3)));
    const int pid = t.programPid();
    ASSERT_GT(pid, 0);
    ::kill(pid, SIGKILL);
    EXPECT_EQ(t.waitForExit(), 128 + SIGKILL);
  }

  TempDir dir;
};

TEST_F(RecoveryEndToEnd, OneCtrlZUndoesAZapOfAFortyLineTape) {
  TmuxTerminal t(80, 25);
  start(t);
  ASSERT_TRUE(t.waitForText("Press F1 for options menu"));
  for (int i = 1; i <= 40; ++i) t.sendKeys({"+", "Enter", std::to_string(i), "Enter", "Enter"});
  ASSERT_TRUE(t.waitForText("Line 41 of 41"));
  t.sendKeys({"Z", "A", "P", "Enter"});
  ASSERT_TRUE(t.waitForText("Line 1 of 1"));
  t.sendKeys({"C-z"});
  ASSERT_TRUE(t.waitForText("Undone: ZAP (40 lines back)."));
  EXPECT_TRUE(t.waitForText("Line 41 of 41"));
  EXPECT_TRUE(t.waitForText("820"));  // 1 + 2 + ... + 40 in the result window
}

TEST_F(RecoveryEndToEnd, AfterSigkillTheNextRunRestoresTheTapeOnYes) {
  ASSERT_NO_FATAL_FAILURE(typeAndKill());
  TmuxTerminal t(80, 25);
  start(t);
  ASSERT_TRUE(t.waitForText(" lines) kept.  Restore them? (Y/N): N"));
  EXPECT_NE(t.line(25).find("Unsaved changes to budget.st ("), std::string::npos) << t.screen();
  EXPECT_NE(t.line(25).find(", 3 lines) kept."), std::string::npos) << t.screen();
  t.sendKeys({"y", "Enter"});
  ASSERT_TRUE(t.waitForText("Restored unsaved changes to budget.st (3 lines)."));
  // Everything that was on the screen, the number still being typed included.
  EXPECT_NE(t.line(4).find("1250.50 rent"), std::string::npos) << t.screen();
  EXPECT_NE(t.line(5).find("80 food"), std::string::npos) << t.screen();
  EXPECT_NE(t.line(6).find("42"), std::string::npos) << t.screen();
  EXPECT_TRUE(t.waitForText("1128.5"));
  // Restored work is unsaved work: Esc asks first.
  t.sendKeys({"Escape"});
  EXPECT_TRUE(t.waitForText("Do you want to quit without saving changes? (Y/N): "));
}

TEST_F(RecoveryEndToEnd, AfterSigkillNoKeepsTheFileAndTheKeptTapeForLater) {
  ASSERT_NO_FATAL_FAILURE(typeAndKill());
  const std::string kept = readFile(slot().file);
  {
    TmuxTerminal t(80, 25);
    start(t);
    ASSERT_TRUE(t.waitForText("Restore them? (Y/N): N"));
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitForTextGone("Restore them?"));
    EXPECT_EQ(t.line(4).find("rent"), std::string::npos) << "the session as on disk: empty";
    t.sendKeys({"Escape"});
    EXPECT_EQ(t.waitForExit(), 0) << "nothing changed: no question";
  }
  EXPECT_EQ(readFile(slot().file), kept) << "a declined file stays as it was";
  TmuxTerminal t(80, 25);
  start(t);
  EXPECT_TRUE(t.waitForText("Restore them? (Y/N): N")) << "and is offered again";
}

// SIGTERM leaves an emergency copy beside the file and the recovery file in
// place: the next start asks one question, about the newer, the copy.
TEST_F(RecoveryEndToEnd, AfterSigtermOneQuestionOffersTheEmergencyCopyUnderTheSessionsName) {
  {
    TmuxTerminal t(80, 25);
    start(t);
    ASSERT_TRUE(t.waitForText("Press F1 for options menu"));
    t.sendKeys({"+", "Enter", "7", "Enter"});
    ASSERT_TRUE(
        t.waitFor([&] { return std::filesystem::exists(slot().file); }, "the recovery file", std::chrono::seconds(3)));
    t.sendKeys({"days", "Enter", "*", "Enter", "3"});
    ASSERT_TRUE(t.waitFor([&] { return t.line(5).find('3') != std::string::npos; }, "3 typed on line 2"));
    ::kill(t.programPid(), SIGTERM);
    EXPECT_EQ(t.waitForExit(), 128 + SIGTERM);
  }
  ASSERT_TRUE(std::filesystem::exists(dir / "budget.st.save"));
  TmuxTerminal t(80, 25);
  start(t);
  ASSERT_TRUE(t.waitForText(" lines) exists.  Open it? (Y/N): N"));
  EXPECT_NE(t.line(25).find("An emergency copy budget.st.save ("), std::string::npos) << t.screen();
  t.sendKeys({"y", "Enter"});
  ASSERT_TRUE(t.waitForText("Opened the emergency copy budget.st.save (2 lines)."));
  EXPECT_TRUE(t.waitForText("21"));
  EXPECT_TRUE(t.waitForText("\"budget.st\"")) << "the session keeps its own name";
}

TEST_F(RecoveryEndToEnd, ASecondRunOnTheSameSessionAsksWhetherToOpenIt) {
  TmuxTerminal first(80, 25);
  start(first);
  ASSERT_TRUE(first.waitForText("Press F1 for options menu"));
  const int pid = first.programPid();
  TmuxTerminal second(80, 25);
  start(second);
  ASSERT_TRUE(second.waitForText("budget.st is open in Sumtrail process " + std::to_string(pid) +
                                 ".  Open it anyway? (Y/N): N"));
  second.sendKeys({"Enter"});
  EXPECT_TRUE(second.waitForText("\"Untitled\""));
  second.sendKeys({"Escape"});
  EXPECT_EQ(second.waitForExit(), 0);
  first.sendKeys({"Escape"});
  EXPECT_EQ(first.waitForExit(), 0);
}

}  // namespace
}  // namespace sumtrail::test
