// The recovery file kept by the running program, and what a start offers of
// the work an earlier run kept: the program driven key by key, <Idle>
// standing for a pause long enough for the idle-time write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "files/recovery_file.h"
#include "files/safe_write.h"
#include "files/session_file.h"
#include "support/program_driver.h"
#include "support/temp_dir.h"
#include "worksheet/recovery.h"

namespace sumtrail::test {
namespace {

// The tape most tests put on disk as budget.st: the heading, then one line of operator, number and
// label parted by tabs.
constexpr std::string_view kSaved = "Sumtrail session 1\n+\t100\tstart\n";

class Recovery : public ::testing::Test {
 protected:
  // The session file budget.st of the temporary directory (absent unless
  // written), as `sumtrail budget.st` opens it.
  void start(std::string_view keys = "") {
    StartUp s;
    s.showIntro = false;
    s.recoveryDirectory = state;
    s.sessionPath = untitled ? "" : opened;
    if (!untitled && std::filesystem::exists(opened)) {
      ParsedSessionFile parsed = parseSessionFile(readFile(opened));
      ASSERT_TRUE(parsed.ok) << parsed.error;
      s.resumed = std::move(parsed.contents);
    }
    driver.start(std::move(s), keys);
  }

  // Worked out anew from the untitled flag at each call, so a test that flips the flag also
  // changes which file kept(), keptTape() and leaveRecoveryFile() mean. Untitled work is keyed by
  // its directory, named work by the absolute path of its session.
  RecoverySlot slot() const {
    return untitled ? untitledRecoverySlot(state, absoluteSessionPath(dir.path()), 0)
                    : namedRecoverySlot(state, absoluteSessionPath(file));
  }
  // The tape part of the recovery file, or "" when there is none.
  std::string keptTape() const {
    const std::string text = readFile(slot().file);
    // Skips the name and time lines ahead of the tape, so tests can compare tapes exactly without
    // knowing when the file was written.
    const std::size_t tape = text.find("Sumtrail session 1\n");
    return tape == std::string::npos ? "" : text.substr(tape);
  }
  bool kept() const { return std::filesystem::exists(slot().file); }
  // A recovery file as a run that ended without a quit leaves it.
  void leaveRecoveryFile(std::string_view tape, std::time_t written = std::time(nullptr)) const {
    ASSERT_TRUE(writeRecoveryFile(slot().file, recoveryText(untitled ? "" : file, written, tape)).ok);
  }
  static std::string clock(std::time_t t, const char* format = "%H:%M") {
    std::tm tm{};
    char text[32];
    std::strftime(text, sizeof text, format, ::localtime_r(&t, &tm));
    return text;
  }
  // "Dec 17", with the year after it when that is not this year's.
  static std::string day(std::time_t t) {
    std::tm then{};
    std::tm today{};
    const std::time_t now = std::time(nullptr);
    ::localtime_r(&t, &then);
    ::localtime_r(&now, &today);
    char month[8];
    std::strftime(month, sizeof month, "%b", &then);
    // The day goes through to_string because strftime would pad it: the fifth has to read "Dec 5",
    // with neither a zero nor a second blank.
    std::string text = std::string(month) + " " + std::to_string(then.tm_mday);
    return then.tm_year == today.tm_year ? text : text + " " + std::to_string(then.tm_year + 1900);
  }
  std::string message() { return test::messageText(driver.screen(), 0); }
  // The tape in the program's memory, where keptTape() gives the one on disk; several tests rest
  // on the two being different.
  std::string tape() { return sessionFileText(driver.session()); }

  TempDir dir;
  WorkingDirectory cwd{dir.path()};
  const std::string state = dir / "state";
  const std::string file = dir / "budget.st";
  // The name the session is opened by: budget.st unless a test says otherwise.
  std::string opened = file;
  bool untitled = false;
  ProgramDriver driver;
};

TEST_F(Recovery, IdleTimeKeepsTheTapeWithTheCellBeingTyped) {
  start("+<Enter>5<Enter>rent<Enter>+<Enter>7");
  EXPECT_FALSE(kept()) << "no write before a pause";
  driver.type("<Idle>");
  EXPECT_EQ(keptTape(), "Sumtrail session 1\n+\t5\trent\n+\t7\t\n");
  const std::string text = readFile(slot().file);
  EXPECT_TRUE(text.starts_with("Sumtrail recovery 1\nname\t" + absoluteSessionPath(file) + "\ntime\t")) << text;
  EXPECT_EQ(modeBits(slot().file), 0600U);
  EXPECT_EQ(modeBits(state), 0700U);
  // The tape itself is untouched by the copy of the typing.
  EXPECT_EQ(tape(), "Sumtrail session 1\n+\t5\trent\n+\t\t\n");
}

TEST_F(Recovery, WhileAPastesReportStandsTheTypingItDroppedIsNotKept) {
  start("+<Enter>5<Enter><Enter>-");
  driver.paste("7\n");
  driver.type("<Idle>");
  // The "-" typed on the line after the last is no part of the pasted line
  // the cursor now stands on.
  EXPECT_EQ(keptTape(), "Sumtrail session 1\n+\t5\t\n+\t7\t\n");
}

// "5X" is no number, so the copy falls back on the 5 the cell last stored instead of writing a
// tape that could not be read back.
TEST_F(Recovery, TypingACellWouldRefuseIsKeptAsStored) {
  start("+<Enter>5<Enter><BackTab><BS>5X<Idle>");
  EXPECT_EQ(keptTape(), "Sumtrail session 1\n+\t5\t\n");
  driver.type("<C-Z><Enter><Enter>ZAP<Idle>");
  EXPECT_EQ(keptTape(), "Sumtrail session 1\n+\t5\t\n") << "a ZAP not yet stored is not kept";
}

TEST_F(Recovery, ASaveRemovesTheFileAndAQuitTheOneThisRunWrote) {
  start("+<Enter>5<Enter><Idle>");
  ASSERT_TRUE(kept());
  // Saved under its present name through the options screen.
  std::string presentName = "<F1>";
  // Sixteen steps down reach the Present name entry of the options page; a new entry above it
  // changes this count.
  for (int i = 0; i < 16; ++i) presentName += "<Down>";
  // The pause after the save gives the idle write its chance: the file has to stay away, not just
  // be removed for a moment.
  driver.type(presentName + "<Enter><Esc><Idle>");
  ASSERT_FALSE(driver.session().modified);
  EXPECT_FALSE(kept());
  driver.type("7<Idle>");
  EXPECT_TRUE(kept()) << "typing not yet stored is unsaved work too";
  // Enter stores the 7, Esc asks about the unsaved change and Y drops it. Such a quit takes the
  // lock file away along with the recovery file.
  driver.type("<Enter><Esc>Y<Enter>");
  ASSERT_TRUE(driver.exited());
  EXPECT_FALSE(kept());
  EXPECT_FALSE(std::filesystem::exists(slot().lock));
}

TEST_F(Recovery, CtrlSSavesTheCellBeingTypedAndRemovesTheFileAsTheOptionsScreensSaveDoes) {
  writeFile(file, std::string(kSaved));
  start("<Down>+<Enter>5<Idle>");
  ASSERT_TRUE(kept());
  driver.type("<C-S><Idle>");
  EXPECT_EQ(readFile(file), "Sumtrail session 1\n+\t100\tstart\n+\t5\t\n");
  EXPECT_FALSE(driver.session().modified);
  EXPECT_FALSE(kept());
  // The saved tape is the history's saved state: undone past it, the file comes back.
  driver.type("<C-Z><Idle>");
  EXPECT_TRUE(driver.session().modified);
  EXPECT_EQ(keptTape(), std::string(kSaved) + "+\t\t\n");
}

TEST_F(Recovery, AnUndoBackToTheSavedTapeRemovesTheFile) {
  writeFile(file, std::string(kSaved));
  start("<Down>+<Enter>5<Enter><Idle>");
  ASSERT_TRUE(kept());
  // Each stored cell is one undo step: the first takes back the 5, the second the "+", and the
  // tape equals the one on disk again.
  driver.type("<C-Z><C-Z><Idle>");
  EXPECT_FALSE(driver.session().modified);
  EXPECT_FALSE(kept());
}

TEST_F(Recovery, AKeptTapeIsOfferedAtTheStartAndYesRestoresItUnderTheSessionsName) {
  writeFile(file, std::string(kSaved));
  // Read once and used for both the file and the expected text, so a minute that turns during the
  // test cannot make them differ.
  const std::time_t written = std::time(nullptr);
  leaveRecoveryFile("Sumtrail session 1\n+\t100\tstart\n-\t30\tfood\n", written);
  start();
  EXPECT_EQ(message(), "Unsaved changes to budget.st (" + clock(written) + ", 2 lines) kept.  Restore them? (Y/N): N");
  driver.type("y<Enter>");
  EXPECT_EQ(tape(), "Sumtrail session 1\n+\t100\tstart\n-\t30\tfood\n");
  EXPECT_EQ(driver.session().sessionPath, file);
  EXPECT_TRUE(driver.session().modified);
  EXPECT_EQ(message(), "Restored unsaved changes to budget.st (2 lines).");
  // 100 - 30 = 70, right-aligned in the 14 columns from 34 to 47: the restored tape has been
  // evaluated, not just loaded.
  EXPECT_EQ(driver.text(18, 34, 47), "            70");
  // Restored, the file is this run's: a quit takes it away.
  driver.type("<Esc>y<Enter>");
  EXPECT_FALSE(kept());
}

// A file with a line the cells would refuse now is named at the start; the
// question about the kept tape comes first, and the report stands after it
// for the tape the session then holds.
struct StartReportCase {
  std::string name;
  std::string answer;
  std::string report;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct; without it a failure would print the parameter's raw bytes.
void PrintTo(const StartReportCase& c, std::ostream* os) { *os << c.name; }

class StartReport : public Recovery, public ::testing::WithParamInterface<StartReportCase> {};

TEST_P(StartReport, FollowsTheQuestionAboutTheKeptTape) {
  writeFile(file, "Sumtrail session 1\n+\t1\t\n/\t0\t\n");
  leaveRecoveryFile("Sumtrail session 1\n+\t1\t\n/\t0\t\n/\t2\t\n");
  start();
  ASSERT_TRUE(message().starts_with("Unsaved changes to budget.st (")) << message();
  driver.type(GetParam().answer + "<Enter>");
  EXPECT_EQ(message(), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StartReport,
    ::testing::Values(
        StartReportCase{"No", "n", "Resumed budget.st (2 lines); line 2: Division by zero is impossible."},
        StartReportCase{"Yes", "y", "Restored budget.st (3 lines); line 2: Division by zero is impossible."}),
    [](const ::testing::TestParamInfo<StartReportCase>& info) { return info.param.name; });

TEST_F(Recovery, ResumeOldSessionOffersTheKeptTapeOfTheSessionResumed) {
  writeFile(file, std::string(kSaved));
  const std::time_t written = std::time(nullptr);
  leaveRecoveryFile("Sumtrail session 1\n+\t100\tstart\n+\t1\t\n", written);
  // Set for the start alone: the program opens without a name, while the recovery file above was
  // left in the slot of budget.st.
  untitled = true;
  start();
  untitled = false;
  std::string resume = "<F1>";
  for (int i = 0; i < 13; ++i) resume += "<Down>";
  driver.type(resume + "<Enter><Down><Enter>");
  EXPECT_EQ(test::messageText(driver.screen(), 1),
            "Unsaved changes to budget.st (" + clock(written) + ", 2 lines) kept.  Restore them? (Y/N): N");
  driver.type("Y<Enter>");
  EXPECT_EQ(test::messageText(driver.screen(), 1), "Restored unsaved changes to budget.st (2 lines).");
  EXPECT_EQ(tape(), "Sumtrail session 1\n+\t100\tstart\n+\t1\t\n");
  EXPECT_TRUE(driver.session().modified);
}

TEST_F(Recovery, ADeclinedFileStaysUntilThisRunsFirstChangeOverwritesIt) {
  writeFile(file, std::string(kSaved));
  const std::time_t lastWeek = std::time(nullptr) - 7 * 24 * 3600;
  const std::string old = "Sumtrail session 1\n+\t100\tstart\n*\t2\t\n";
  leaveRecoveryFile(old, lastWeek);
  start();
  // Another day's copy gives up its time of day to keep the name whole; in
  // the first week of January the copy is from December, and the year it
  // then carries takes the room of the name's middle.
  const std::string when = day(lastWeek);
  const std::string name = when.size() > std::string_view("Dec 29").size() ? "bu\u2026.st" : "budget.st";
  EXPECT_EQ(message(), "Unsaved changes to " + name + " (" + when + ", 2 lines) kept.  Restore them? (Y/N): N");
  driver.type("<Esc><Idle>");
  EXPECT_EQ(tape(), std::string(kSaved));
  EXPECT_EQ(keptTape(), old);
  driver.type("<Down>-<Enter>1<Enter><Idle>");
  EXPECT_EQ(keptTape(), "Sumtrail session 1\n+\t100\tstart\n-\t1\t\n");
}

// This run wrote nothing to the file and took nothing from it, so the quit leaves it for the next
// start. A restored file, by contrast, goes with the quit.
TEST_F(Recovery, AQuitWithoutChangesKeepsADeclinedFile) {
  leaveRecoveryFile("Sumtrail session 1\n+\t1\t\n");
  start("n<Enter><Esc>");
  ASSERT_TRUE(driver.exited());
  EXPECT_EQ(keptTape(), "Sumtrail session 1\n+\t1\t\n");
}

// The kept tape equals the saved one, so there is nothing to restore and the usual hint appears in
// place of a question.
TEST_F(Recovery, AFileHoldingTheTapeOnDiskIsNotOffered) {
  writeFile(file, std::string(kSaved));
  leaveRecoveryFile(kSaved);
  start();
  EXPECT_EQ(message(), "Press F1 for options menu");
}

TEST_F(Recovery, AnUnreadableFileIsNamedAndLeftInPlace) {
  // Written as raw text because recoveryText() takes a time_t and could not produce a time of
  // "never".
  ASSERT_TRUE(writeRecoveryFile(slot().file, "Sumtrail recovery 1\nname\t\ntime\tnever\nSumtrail session 1\n").ok);
  start();
  EXPECT_TRUE(message().starts_with("Cannot read budget.st-")) << message();
  EXPECT_TRUE(message().ends_with(".recovery: it has no time")) << message();
  EXPECT_TRUE(kept());
}

// The flag has to be set before both helpers, so that the file is left in the untitled slot and
// the program looks there. The result is 2 + 3 + 4 = 9.
TEST_F(Recovery, AnUntitledStartOffersTheUntitledWorkOfItsDirectory) {
  untitled = true;
  const std::time_t written = std::time(nullptr);
  leaveRecoveryFile("Sumtrail session 1\n+\t2\t\n+\t3\t\n+\t4\t\n", written);
  start();
  EXPECT_EQ(message(), "Unsaved work (" + clock(written) + ", 3 lines) kept.  Restore it? (Y/N): N");
  driver.type("Y<Enter>");
  EXPECT_EQ(driver.session().sessionPath, "");
  EXPECT_EQ(message(), "Restored unsaved work (3 lines).");
  EXPECT_EQ(driver.text(18, 34, 47), "             9");
}

TEST_F(Recovery, ASessionOpenInAnotherProgramIsAskedAboutAndNoStartsUntitled) {
  writeFile(file, std::string(kSaved));
  // The lock is held by the test process itself, which is why the question is expected to name
  // getpid().
  RecoveryLock other = lockRecoverySlot(slot().lock);  // as another program would hold it
  ASSERT_GE(other.fd, 0);
  start();
  EXPECT_EQ(message(),
            "budget.st is open in Sumtrail process " + std::to_string(::getpid()) + ".  Open it anyway? (Y/N): N");
  driver.type("<Enter>");
  EXPECT_EQ(driver.session().sessionPath, "");
  // lastLine is the index of the last line, so -1 means an empty tape: nothing of budget.st was
  // loaded.
  EXPECT_EQ(driver.session().lastLine, -1);
  unlockRecoverySlot(other.fd, slot().lock);
}

TEST_F(Recovery, YesGoesOnWithTheSessionWithoutARecoveryFileAndSaysSoOnce) {
  writeFile(file, std::string(kSaved));
  RecoveryLock other = lockRecoverySlot(slot().lock);
  ASSERT_GE(other.fd, 0);
  start("Y<Enter>");
  EXPECT_EQ(message(), "No recovery file this time: Sumtrail process " + std::to_string(::getpid()) +
                           " keeps the one of budget.st.");
  EXPECT_EQ(tape(), std::string(kSaved));
  // The same kind of change and pause that writes a recovery file in the other tests; here the
  // slot belongs to the lock's holder.
  driver.type("<Down>+<Enter>5<Enter><Idle>");
  EXPECT_FALSE(kept()) << "the other program's file is left to it";
  unlockRecoverySlot(other.fd, slot().lock);
}

// The work cannot be kept while the state directory is a file: a write
// fails as it would on a full disk.
TEST_F(Recovery, AFailedWriteIsToldOnceAndTriedAgainInTheIdleTimeAfterTheNextKey) {
  start("+<Enter>5<Enter><Enter><Idle>");
  ASSERT_TRUE(kept());
  auto block = [&] {
    std::filesystem::remove_all(state);
    writeFile(state, "");
  };
  auto unblock = [&] { std::filesystem::remove(state); };
  auto warned = [&] {
    return message().starts_with("Cannot keep unsaved work in ") && message().ends_with("/state: Not a directory");
  };
  block();
  driver.type("-<Enter>2<Idle>");
  EXPECT_FALSE(warned()) << "the idle time draws nothing: " << message();
  driver.type("<Enter>");
  EXPECT_TRUE(warned()) << message();
  EXPECT_EQ(driver.colours(25, 1), "12,0");

  // Failing again, it is not told again.
  driver.type("<C-Z><Idle>");
  EXPECT_TRUE(message().starts_with("Undone")) << message();
  driver.type("<C-Y><Idle>");
  EXPECT_TRUE(message().starts_with("Redone")) << message();

  // Once the directory can be had again, a key that changes nothing is
  // enough for the next idle time to try again.
  unblock();
  driver.type("<Idle>");
  EXPECT_FALSE(kept()) << "no try without a key";
  driver.type("<Ins><Idle>");
  EXPECT_EQ(keptTape(), "Sumtrail session 1\n+\t5\t\n-\t2\t\n");

  // Kept again, a new failure is told anew.
  block();
  driver.type("3<Idle><Enter>");
  EXPECT_TRUE(warned()) << message();
  unblock();
}

TEST_F(Recovery, AStateDirectoryOthersMayWriteInIsToldAndGetsNoFile) {
  ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(state.c_str(), 0777), 0);
  start("+<Enter>5<Idle><Enter>");
  EXPECT_TRUE(message().starts_with("Cannot keep unsaved work in ")) << message();
  EXPECT_TRUE(message().ends_with("/state: others may write in it")) << message();
  EXPECT_TRUE(std::filesystem::is_empty(state));
}

// A save through a link writes the file it names, and so does the keeping
// of the work: a session opened by a link is the session of that file.
TEST_F(Recovery, ASessionOpenedByALinkIsKeptInTheSlotOfTheFileItNames) {
  writeFile(file, std::string(kSaved));
  opened = dir / "link.st";
  std::filesystem::create_symlink("budget.st", opened);
  start("<Down>+<Enter>5<Enter><Idle>");
  EXPECT_EQ(keptTape(), std::string(kSaved) + "+\t5\t\n");
}

TEST_F(Recovery, ASessionOpenedByALinkWhileItsFileIsOpenElsewhereIsAskedAbout) {
  writeFile(file, std::string(kSaved));
  RecoveryLock other = lockRecoverySlot(slot().lock);  // a program that opened budget.st itself
  ASSERT_GE(other.fd, 0);
  opened = dir / "link.st";
  std::filesystem::create_symlink(file, opened);
  start();
  EXPECT_EQ(message(),
            "link.st is open in Sumtrail process " + std::to_string(::getpid()) + ".  Open it anyway? (Y/N): N");
  unlockRecoverySlot(other.fd, slot().lock);
}

// The emergency copy written when a run was ended from outside.
TEST_F(Recovery, AnEmergencyCopyNewerThanTheFileIsOfferedAndKeepsTheSessionsName) {
  writeFile(file, std::string(kSaved));
  // The times are set by hand, file 60 seconds ago and copy 30 seconds later, because two writes
  // in a row could get stamps too close to tell which is newer.
  const std::time_t saved = std::time(nullptr) - 60;
  const timespec fileTimes[2] = {{saved, 0}, {saved, 0}};
  ::utimensat(AT_FDCWD, file.c_str(), fileTimes, 0);
  // The third line has a number but no operator, as a line in the middle of a correction does;
  // opening the copy has to accept it.
  writeFile(file + ".save", "Sumtrail session 1\n+\t100\tstart\n+\t1\t\n\t5\t\n");
  const std::time_t copied = saved + 30;
  const timespec copyTimes[2] = {{copied, 0}, {copied, 0}};
  ::utimensat(AT_FDCWD, (file + ".save").c_str(), copyTimes, 0);
  start();
  EXPECT_EQ(message(), "An emergency copy budget.st.save (" + clock(copied) + ", 3 lines) exists.  Open it? (Y/N): N");
  driver.type("y<Enter>");
  // The copy's tape, a line being corrected included, under budget.st.
  EXPECT_EQ(tape(), "Sumtrail session 1\n+\t100\tstart\n+\t1\t\n\t5\t\n");
  EXPECT_EQ(driver.session().sessionPath, file);
  EXPECT_TRUE(driver.session().modified);
  EXPECT_EQ(message(), "Opened the emergency copy budget.st.save (3 lines).");
}

TEST_F(Recovery, TheEmergencyCopyOfASessionWithANameAsLongAsANameMayBeIsOffered) {
  const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  opened = dir / (std::string(static_cast<std::size_t>(nameMax) - 3, 'n') + ".st");
  writeFile(opened, std::string(kSaved));
  const std::time_t saved = std::time(nullptr) - 60;
  const timespec fileTimes[2] = {{saved, 0}, {saved, 0}};
  ::utimensat(AT_FDCWD, opened.c_str(), fileTimes, 0);
  std::string copy;
  ASSERT_TRUE(writeEmergencyFile(opened, "Sumtrail session 1\n+\t100\tstart\n+\t1\t\n", copy).ok);
  start();
  EXPECT_TRUE(message().starts_with("An emergency copy nnn")) << message();
  EXPECT_TRUE(message().ends_with(", 2 lines) exists.  Open it? (Y/N): N")) << message();
}

TEST_F(Recovery, WithBothARecoveryFileAndAnEmergencyCopyOneQuestionOffersTheNewer) {
  writeFile(file, std::string(kSaved));
  // Three ages in order: the session file 3660 seconds old, the emergency copy 3600, the recovery
  // file new. Both copies are newer than the session, so either alone would be offered.
  const std::time_t old = std::time(nullptr) - 3600;
  const timespec fileTimes[2] = {{old - 60, 0}, {old - 60, 0}};
  ::utimensat(AT_FDCWD, file.c_str(), fileTimes, 0);
  writeFile(file + ".save", "Sumtrail session 1\n+\t2\t\n");
  const timespec copyTimes[2] = {{old, 0}, {old, 0}};
  ::utimensat(AT_FDCWD, (file + ".save").c_str(), copyTimes, 0);
  leaveRecoveryFile("Sumtrail session 1\n+\t3\t\n");  // written now: the newer
  start();
  EXPECT_TRUE(message().starts_with("Unsaved changes to budget.st")) << message();
  driver.type("n<Enter>");
  EXPECT_EQ(message(), "") << "no second question";
  EXPECT_EQ(tape(), std::string(kSaved));
}

TEST_F(Recovery, ALongNameIsShortenedInTheMiddleAndTheQuestionStaysWhole) {
  const std::string longName = "household-budget-for-the-whole-family-2026-and-beyond.st";
  const std::string path = dir / longName;
  writeFile(path, std::string(kSaved));
  // Built by hand because the fixture's start() opens budget.st and no other name.
  StartUp s;
  s.showIntro = false;
  s.recoveryDirectory = state;
  s.sessionPath = path;
  s.resumed = parseSessionFile(kSaved).contents;
  const std::time_t written = std::time(nullptr);
  ASSERT_TRUE(writeRecoveryFile(namedRecoverySlot(state, absoluteSessionPath(path)).file,
                                recoveryText(path, written, "Sumtrail session 1\n+\t1\t\n"))
                  .ok);
  driver.start(std::move(s));
  const std::string asked = message();
  // The question takes 65 columns without the name, which leaves 13 of 78 for it: six characters,
  // the ellipsis and six more. The answer then lands exactly in column 78.
  EXPECT_EQ(driver.text(25, 78, 78), "N") << asked;
  // Cut in the middle with an ellipsis, the extension kept, as the title row cuts it.
  EXPECT_EQ(asked,
            "Unsaved changes to househ\u2026ond.st (" + clock(written) + ", 1 line) kept.  Restore them? (Y/N): N");
}

TEST_F(Recovery, TheEmergencyCopyHoldsTheCellBeingTypedWhenItCouldBeStored) {
  start("+<Enter>12");
  // Unlike the idle write, this stores the typing in the session itself, so tape() shows the 12
  // although no Enter followed it.
  storeTypingForCopy(driver.program());
  EXPECT_EQ(tape(), "Sumtrail session 1\n+\t12\t\n");
}

}  // namespace
}  // namespace sumtrail::test
