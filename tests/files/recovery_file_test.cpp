// Recovery files on disk: where they go and what they are called, what they
// hold, their mode, the atomic write, the lock, and the emergency copies the
// next start offers.
#include "files/paths.h"
#include "files/recovery_file.h"
#include "files/safe_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <iostream>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

constexpr std::string_view kTape = "Sumtrail session 1\n+\t1250.50\trent\n-\t80\t\n";

TEST(RecoveryFile, LivesInTheStateDirectoryOrUnderTheHomeDirectory) {
  EXPECT_EQ(recoveryDirectory("/var/state", "/home/ann"), "/var/state/sumtrail");
  EXPECT_EQ(recoveryDirectory(nullptr, "/home/ann"), "/home/ann/.local/state/sumtrail");
  // An empty or relative XDG_STATE_HOME counts as unset.
  EXPECT_EQ(recoveryDirectory("", "/home/ann"), "/home/ann/.local/state/sumtrail");
  EXPECT_EQ(recoveryDirectory("state", "/home/ann"), "/home/ann/.local/state/sumtrail");
  EXPECT_EQ(recoveryDirectory(nullptr, ""), "");
}

TEST(RecoveryFile, EverySessionPathHasItsOwnNameWithinNameMax) {
  const std::string longName(255, 'n');
  const std::string deep = "/" + std::string(4000, 'd') + "/" + longName;
  for (const std::string& path : {std::string("/home/ann/budget.st"), "/" + longName, deep}) {
    const RecoverySlot slot = namedRecoverySlot("/state", path);
    EXPECT_TRUE(slot.file.starts_with("/state/")) << slot.file;
    EXPECT_LE(std::string(fileNamePart(slot.file)).size(), static_cast<std::size_t>(NAME_MAX)) << path.size();
    EXPECT_LE(std::string(fileNamePart(slot.lock)).size(), static_cast<std::size_t>(NAME_MAX));
  }
  EXPECT_TRUE(std::string(fileNamePart(namedRecoverySlot("/s", "/home/ann/budget.st").file)).starts_with("budget.st"));
  // Two files of one name in two directories, and a name cut in the middle
  // of a character, stay apart and valid.
  EXPECT_NE(namedRecoverySlot("/s", "/a/budget.st").file, namedRecoverySlot("/s", "/b/budget.st").file);
  const std::string accented = "/t/" + std::string(63, 'x') + "\xc3\xa9" + ".st";
  EXPECT_EQ(std::string(fileNamePart(namedRecoverySlot("/s", accented).file)).substr(0, 64),
            std::string(63, 'x') + "-");
  // Untitled sessions: one file per working directory, and more than one
  // slot for programs running side by side there.
  EXPECT_NE(untitledRecoverySlot("/s", "/home/ann", 0).file, untitledRecoverySlot("/s", "/tmp", 0).file);
  EXPECT_NE(untitledRecoverySlot("/s", "/home/ann", 0).file, untitledRecoverySlot("/s", "/home/ann", 1).file);
  EXPECT_EQ(untitledRecoverySlot("/s", "/home/ann", 0).file, untitledRecoverySlot("/s", "/home/ann", 0).file);
}

TEST(RecoveryFile, HoldsTheTapeTheNameAndTheTime) {
  const std::time_t written = 1798466520;  // 2026-12-28 14:02 UTC
  const std::string text = recoveryText("/home/ann/budget.st", written, kTape);
  EXPECT_EQ(text, "Sumtrail recovery 1\nname\t/home/ann/budget.st\ntime\t2026-12-28T14:02:00Z\n" + std::string(kTape));
  const KeptTape kept = parseRecoveryText(text);
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_EQ(kept.name, "/home/ann/budget.st");
  EXPECT_EQ(kept.written, written);
  EXPECT_EQ(kept.lines, 2);
  EXPECT_STREQ(kept.contents.lines.num(0), "1250.50");
  EXPECT_STREQ(kept.contents.lines.label(0), "rent");

  // A name with a line feed in it stays on its line.
  EXPECT_EQ(parseRecoveryText(recoveryText("/a\nb%c", written, kTape)).name, "/a\nb%c");
  // The shapes of a line being corrected are read back as they were kept.
  const KeptTape correcting = parseRecoveryText(recoveryText("", written, "Sumtrail session 1\n\t5\t\nSQRT\t9\t\n"));
  ASSERT_TRUE(correcting.ok) << correcting.error;
  EXPECT_EQ(correcting.lines, 2);
}

TEST(RecoveryFile, ANonRecoveryOrDamagedTextIsRefusedWithItsReason) {
  EXPECT_EQ(parseRecoveryText(kTape).error, "not a Sumtrail recovery file");
  EXPECT_EQ(parseRecoveryText("Sumtrail recovery 1\nname\t\ntime\t2026-12-28T14:02:00Z\n").error,
            "it holds no session");
  EXPECT_EQ(parseRecoveryText("Sumtrail recovery 1\nname\t\ntime\tyesterday\n" + std::string(kTape)).error,
            "it has no time");
  EXPECT_EQ(
      parseRecoveryText("Sumtrail recovery 1\nname\t\ntime\t2026-12-28T14:02:00Z\nSumtrail session 1\nSQRTX\t\t\n")
          .error,
      "line 2: not a valid operator \"SQRTX\"");
}

TEST(RecoveryFile, IsWrittenPrivateInAPrivateDirectoryWhateverTheUmask) {
  TempDir dir;
  const mode_t old = ::umask(022);
  const std::string file = dir / "state/sumtrail/budget.st-0.recovery";
  const FileOutcome written = writeRecoveryFile(file, recoveryText("", 0, kTape));
  ::umask(old);
  ASSERT_TRUE(written.ok) << written.error;
  EXPECT_EQ(modeBits(dir / "state"), 0700U);
  EXPECT_EQ(modeBits(dir / "state/sumtrail"), 0700U);
  EXPECT_EQ(modeBits(file), 0600U);
  bool exists = false;
  EXPECT_TRUE(readRecoveryFile(file, exists).ok);
  EXPECT_TRUE(exists);
}

TEST(RecoveryFile, AWriteReplacesTheFileInOneStepAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string file = dir / "budget.st-0.recovery";
  ASSERT_TRUE(writeRecoveryFile(file, "first").ok);
  struct stat before {};
  ::stat(file.c_str(), &before);
  ASSERT_TRUE(writeRecoveryFile(file, "second").ok);
  struct stat after {};
  ::stat(file.c_str(), &after);
  // A new file took the old one's place: it was never written in place.
  EXPECT_NE(before.st_ino, after.st_ino);
  EXPECT_EQ(readFile(file), "second");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"budget.st-0.recovery"}));
  EXPECT_EQ(modeBits(file), 0600U);
  removeRecoveryFile(file);
  bool exists = true;
  (void)readRecoveryFile(file, exists);
  EXPECT_FALSE(exists);
}

// Someone else who can write in the state directory could put a link at a
// slot's name, or swap the files, and have the user write over a file of
// the user's own: such a directory gets neither a recovery file nor a lock.
TEST(RecoveryFile, AStateDirectoryOfAnotherUserOrOpenToOthersIsRefused) {
  struct Case {
    const char* name;
    uid_t owner;
    mode_t mode;
    std::string_view refusal;  // empty: used
  };
  const uid_t me = ::geteuid();
  const Case cases[] = {
      {"another user's", me == 0 ? uid_t{65534} : uid_t{0}, 0700, kForeignStateDirectory},
      {"group-writable", me, 0770, kSharedStateDirectory},
      {"writable by all", me, 0703, kSharedStateDirectory},
      {"sticky and writable by all", me, 01777, kSharedStateDirectory},
      {"readable by others", me, 0755, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string state = dir / "sumtrail";
    ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(state.c_str(), c.mode), 0);
    if (c.owner != me && ::chown(state.c_str(), c.owner, static_cast<gid_t>(-1)) != 0) {
      std::cout << "cannot give a directory away here; skipped: " << c.name << "\n";
      continue;
    }
    const FileOutcome written = writeRecoveryFile(state + "/budget.st-0.recovery", recoveryText("", 0, kTape));
    RecoveryLock lock = lockRecoverySlot(state + "/budget.st-0.lock");
    if (c.refusal.empty()) {
      EXPECT_TRUE(written.ok) << written.error;
      EXPECT_GE(lock.fd, 0) << lock.error;
      unlockRecoverySlot(lock.fd, state + "/budget.st-0.lock");
      continue;
    }
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, c.refusal);
    EXPECT_EQ(lock.fd, -1);
    EXPECT_EQ(lock.holder, 0);
    EXPECT_EQ(lock.error, c.refusal);
    EXPECT_TRUE(std::filesystem::is_empty(state)) << "nothing is made in it";
  }
}

TEST(RecoveryFile, ALinkAtASlotsNameIsNeverWrittenThrough) {
  TempDir dir;
  const std::string state = dir / "state";
  const std::string victim = dir / "thesis.txt";
  writeFile(victim, "years of work");
  ASSERT_EQ(::mkdir(state.c_str(), 0700), 0);
  const std::string file = state + "/budget.st-0.recovery";
  const std::string lock = state + "/budget.st-0.lock";
  std::filesystem::create_symlink(victim, file);
  std::filesystem::create_symlink(victim, lock);

  ASSERT_TRUE(writeRecoveryFile(file, "kept").ok);
  EXPECT_FALSE(std::filesystem::is_symlink(file)) << "the link itself is replaced";
  EXPECT_EQ(readFile(file), "kept");
  EXPECT_EQ(modeBits(file), 0600U);
  const RecoveryLock refused = lockRecoverySlot(lock);
  EXPECT_EQ(refused.fd, -1);
  EXPECT_FALSE(refused.error.empty());
  EXPECT_EQ(readFile(victim), "years of work");
}

TEST(RecoveryFile, TheLockIsHeldOnceAndNamesItsHolder) {
  TempDir dir;
  const std::string lock = dir / "state/budget.st-0.lock";
  RecoveryLock first = lockRecoverySlot(lock);
  ASSERT_GE(first.fd, 0);
  EXPECT_EQ(modeBits(lock), 0600U);
  const RecoveryLock second = lockRecoverySlot(lock);
  EXPECT_EQ(second.fd, -1);
  EXPECT_EQ(second.holder, ::getpid());
  unlockRecoverySlot(first.fd, lock);
  EXPECT_EQ(first.fd, -1);
  EXPECT_FALSE(std::filesystem::exists(lock)) << "the lock file goes with the lock";
  RecoveryLock again = lockRecoverySlot(lock);
  EXPECT_GE(again.fd, 0);
  unlockRecoverySlot(again.fd, lock);
}

TEST(RecoveryFile, TheNewestEmergencyCopyNewerThanTheFileIsFound) {
  TempDir dir;
  const std::string file = dir / "march.st";
  auto touch = [](const std::string& path, std::time_t when) {
    writeFile(path, "Sumtrail session 1\n+\t1\t\n");
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  touch(file, 1000);
  EXPECT_EQ(newestEmergencyCopy(file).copy, "");
  touch(dir / "march.st.save", 900);
  EXPECT_EQ(newestEmergencyCopy(file).copy, "") << "older than the file";
  touch(dir / "march.st.save.1", 2000);
  touch(dir / "march.st.save.2", 1500);
  touch(dir / "march.st.saved", 3000);  // no copy of this file
  const EmergencyCopy newest = newestEmergencyCopy(file);
  EXPECT_EQ(newest.copy, dir / "march.st.save.1");
  EXPECT_EQ(newest.written, 2000);
  // Without the file every copy is newer than it.
  std::filesystem::remove(file);
  EXPECT_EQ(newestEmergencyCopy(file).copy, dir / "march.st.save.1");
  const KeptTape kept = readKeptSessionFile(newest.copy);
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_EQ(kept.lines, 1);
  EXPECT_EQ(kept.written, 2000);
}

TEST(RecoveryFile, TheEmergencyCopiesOfANameAsLongAsANameMayBeAreFound) {
  TempDir dir;
  const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 8);
  // Too long for any suffix: each copy's name is cut to leave its suffix room.
  const std::string file = dir / (std::string(static_cast<std::size_t>(nameMax) - 3, 'n') + ".st");
  writeFile(file, "Sumtrail session 1\n+\t1\t\n");
  const timespec old[2] = {{1000, 0}, {1000, 0}};
  ::utimensat(AT_FDCWD, file.c_str(), old, 0);
  for (const std::string_view suffix : {".save", ".save.1"}) {
    SCOPED_TRACE(suffix);
    std::string written;
    ASSERT_TRUE(writeEmergencyFile(file, "Sumtrail session 1\n+\t2\t\n", written).ok);
    ASSERT_TRUE(written.ends_with(suffix)) << written;
    EXPECT_EQ(newestEmergencyCopy(file).copy, written);
  }
}

}  // namespace
}  // namespace sumtrail::test
