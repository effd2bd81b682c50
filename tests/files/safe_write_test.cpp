// Replacing files safely and writing emergency copies.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "files/safe_write.h"
#include "platform/cp437.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

const std::string kOld = "Sumtrail session 1\n+\t1\told\n";
// Differs from kOld in length as well as in content, so comparing a file with either text also
// catches one that is half replaced or that kept a tail of the other.
const std::string kNew = "Sumtrail session 1\n+\t2\tnew\n-\t3\t\n";

TEST(AtomicWrite, CreatesTheFileAndLeavesNothingElse) {
  TempDir dir;
  const FileOutcome r = writeFileAtomically(dir / "budget.st", kNew);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(readFile(dir / "budget.st"), kNew);
  // The whole listing is compared, so a temporary file left beside the target shows up as an extra
  // name.
  EXPECT_EQ(dir.names(), std::set<std::string>{"budget.st"});
}

TEST(AtomicWrite, ReplacingKeepsThePermissionBits) {
  TempDir dir;
  writeFile(dir / "budget.st", kOld);
  ::chmod((dir / "budget.st").c_str(), 0640);
  const FileOutcome r = writeFileAtomically(dir / "budget.st", kNew);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(readFile(dir / "budget.st"), kNew);
  // 0640 is neither the 0644 a new file gets under the common umask 022 nor the 0600 of a private
  // file, so a save that forgets to carry the bits over is noticed.
  EXPECT_EQ(modeBits(dir / "budget.st"), 0640u);
  EXPECT_EQ(dir.names(), std::set<std::string>{"budget.st"});
}

TEST(AtomicWrite, ASymbolicLinkStaysALinkAndItsFileIsReplaced) {
  TempDir dir;
  std::filesystem::create_directory(dir / "tapes");
  writeFile(dir / "tapes/real.st", kOld);
  // The target of a relative link counts from the directory of the link, not from the working
  // directory. The test never changes into dir, so a save that resolved the link against the
  // working directory would miss the file.
  std::filesystem::create_symlink("tapes/real.st", dir / "link.st");
  // This link points to a file that does not exist yet, so the save has to create it through the
  // link.
  std::filesystem::create_symlink("tapes/new.st", dir / "dangling.st");

  ASSERT_TRUE(writeFileAtomically(dir / "link.st", kNew).ok);
  // A rename onto the path of the link itself would put a regular file in its place, and the text
  // alone would not show that.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.st"));
  EXPECT_EQ(readFile(dir / "tapes/real.st"), kNew);

  ASSERT_TRUE(writeFileAtomically(dir / "dangling.st", kNew).ok);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.st"));
  EXPECT_EQ(readFile(dir / "tapes/new.st"), kNew);
}

// Linux allows 255 bytes in a file name; the save must need no longer a name
// beside it.
TEST(AtomicWrite, CreatesAndReplacesAFileWithTheLongestNameAllowed) {
  TempDir dir;
  // 252 + 3 = 255 bytes, exactly the limit. A temporary name formed by adding anything to this one
  // would be refused as too long.
  const std::string name = std::string(252, 'n') + ".st";
  // The first round creates the file and the second replaces it, so both ways of saving meet the
  // long name.
  for (const std::string& text : {kOld, kNew}) {
    const FileOutcome r = writeFileAtomically(dir / name, text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readFile(dir / name), text);
  }
  EXPECT_EQ(dir.names(), std::set<std::string>{name});
}

// The pid of a process that has ended.
std::string endedProcess() {
  // The number comes from a real child, because an invented one could belong to a process that is
  // running.
  return inChild([] { return std::to_string(::getpid()); });
}

// A save into a directory also clears away what interrupted saves left there. The name decides: it
// has to have the form .sumtrail-PID-HEX.tmp, and the process with that number must be gone.
TEST(AtomicWrite, RemovesTemporariesOfEndedSavesAndLeavesEverythingElse) {
  TempDir dir;
  const std::string stale = ".sumtrail-" + endedProcess() + "-0badf00d.tmp";
  // The parent of the test is still running, so a file with its number could belong to a save in
  // progress and has to stay.
  const std::string running = ".sumtrail-" + std::to_string(::getppid()) + "-0000beef.tmp";
  // Near misses of the stale name: a live process, a number with a letter in it, a hidden file of
  // another form, and a plain .tmp file.
  const std::set<std::string> others = {running, ".sumtrail-1x-0badf00d.tmp", ".budget.st.swp", "notes.tmp"};
  writeFile(dir / stale, "half a session");
  for (const std::string& name : others) writeFile(dir / name, "not ours to remove");

  ASSERT_TRUE(writeFileAtomically(dir / "budget.st", kNew).ok);
  // The stale name is left out of the expected set, so the comparison proves that it went as well
  // as that the others stayed.
  std::set<std::string> expected = others;
  expected.insert("budget.st");
  EXPECT_EQ(dir.names(), expected);
}

// One way for a save to fail. The directory already holds budget.st with kOld when setUp runs, and
// reason is the complete error text the save must give.
struct FailingSave {
  const char* name;
  // Prepares the directory; returns the path to save to.
  std::function<std::string(TempDir&)> setUp;
  const char* reason;
  // Set for the cases that depend on mode bits, which have no effect on root.
  bool needsPermissions = false;
};

// GoogleTest finds this by argument lookup and names the case in its messages; otherwise it would
// print the bytes of the struct.
void PrintTo(const FailingSave& c, std::ostream* os) { *os << c.name; }

class AtomicWriteFails : public ::testing::TestWithParam<FailingSave> {};

TEST_P(AtomicWriteFails, LeavesTheOldFileIdenticalAndNoTemporaryFile) {
  const FailingSave& c = GetParam();
  TempDir dir;
  writeFile(dir / "budget.st", kOld);
  const std::string target = c.setUp(dir);
  // Taken after setUp, so a directory or pipe made by the case counts as already present, and any
  // difference at the end comes from the save.
  const std::set<std::string> before = dir.names();

  // Permissions do not hold back root, so root tries as nobody.
  const bool asNobody = c.needsPermissions && ::geteuid() == 0;
  // Giving up root cannot be undone, so it happens in a child and the test process keeps its
  // rights. A save that wrongly succeeds returns an empty text, which matches no reason.
  const std::string error = !asNobody ? writeFileAtomically(target, kNew).error : inChild([&] {
    // The group has to change first: once the user is nobody, the process may no longer change its
    // group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return std::string("could not become nobody");
    const FileOutcome r = writeFileAtomically(target, kNew);
    return r.ok ? std::string() : r.error;
  });
  EXPECT_EQ(error, c.reason);
  // budget.st is checked in each case, including those that save to another path.
  EXPECT_EQ(readFile(dir / "budget.st"), kOld);
  // An ordinary user cannot delete entries from a directory with mode 0555, so the owner's rights
  // are given back before dir goes out of scope.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(dir.names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicWriteFails,
    ::testing::Values(FailingSave{"MissingDirectory", [](TempDir& d) { return d / "no/such/budget.st"; },
                                  "No such file or directory"},
                      FailingSave{"NameIsADirectory",
                                  [](TempDir& d) {
                                    std::filesystem::create_directory(d / "tapes.st");
                                    return d / "tapes.st";
                                  },
                                  "Is a directory"},
                      FailingSave{"NameEndsInSlash", [](TempDir& d) { return d / ""; }, "Is a directory"},
                      FailingSave{"NotARegularFile",
                                  [](TempDir& d) {
                                    ::mkfifo((d / "pipe.st").c_str(), 0600);
                                    // Opening a pipe for writing normally waits for a reader.
                                    // There is none here, so a save that just opened the path
                                    // would hang instead of failing.
                                    return d / "pipe.st";
                                  },
                                  "Not a regular file"},
                      FailingSave{"ReadOnlyDirectory",
                                  [](TempDir& d) {
                                    ::chmod(d.path().c_str(), 0555);
                                    // Mode 0555 lets names be looked up but not added or replaced,
                                    // so neither a new file beside the target nor a rename onto it
                                    // can succeed.
                                    return d / "budget.st";
                                  },
                                  "Permission denied", true},
                      // The directory would let the file be replaced, but the file itself
                      // is write-protected: it is kept as it is, as a write into it would.
                      FailingSave{"ReadOnlyFile",
                                  [](TempDir& d) {
                                    ::chmod(d.path().c_str(), 0777);
                                    ::chmod((d / "budget.st").c_str(), 0444);
                                    // A rename needs write permission on the directory only, so
                                    // the mode of the file itself has to be checked separately for
                                    // this case to fail.
                                    return d / "budget.st";
                                  },
                                  "Permission denied", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicWrite, AFullDiskLeavesTheOldFileIdenticalAndNoTemporaryFile) {
  TempDir dir;
  writeFile(dir / "budget.st", kOld);
  const std::string big = kNew + std::string(64 * 1024, 'x');
  // A file size limit in a child stands in for the disk filling up halfway
  // through the write.
  const std::string error = inChild([&] {
    // With the signal ignored, a write past the limit returns EFBIG, whose text is "File too
    // large", instead of ending the child.
    std::signal(SIGXFSZ, SIG_IGN);
    // The text is over 64 KiB and the limit is 4096 bytes, so the failure comes when part of it is
    // already written. An ordinary process cannot raise a lowered hard limit again, which is
    // another reason for the child.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const FileOutcome r = writeFileAtomically(dir / "budget.st", big);
    return r.ok ? std::string("saved") : r.error;
  });
  EXPECT_EQ(error, "File too large");
  EXPECT_EQ(readFile(dir / "budget.st"), kOld);
  EXPECT_EQ(dir.names(), std::set<std::string>{"budget.st"});
}

// A file size limit set by the user (ulimit -f) sends SIGXFSZ, whose default
// action would end the program with the work unsaved and the terminal in raw
// mode. Either writer must report it as an error instead, and leave the
// signal's action as it found it.
struct SizeLimitedWrite {
  const char* name;
  // Writes the given text for budget.st in the given directory and returns the outcome, so that
  // both writers pass through the same test body.
  std::function<FileOutcome(TempDir&, const std::string&)> write;
  // What the directory holds after the refusal. It is budget.st alone for the emergency writer
  // too, so a copy cut off by the limit must not stay behind.
  std::set<std::string> namesAfter;
};

void PrintTo(const SizeLimitedWrite& c, std::ostream* os) { *os << c.name; }

class SizeLimitedWrites : public ::testing::TestWithParam<SizeLimitedWrite> {};

TEST_P(SizeLimitedWrites, AreRefusedWithTheReasonNotEndedBySignal) {
  TempDir dir;
  writeFile(dir / "budget.st", kOld);
  const std::string big = kNew + std::string(64 * 1024, 'x');
  const std::string outcome = inChild([&] {
    // An ignored signal is inherited from the parent process. Setting the default action here
    // makes sure that only the writer's own handling keeps the child alive.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const FileOutcome r = GetParam().write(dir, big);
    // With a null new action, sigaction only reports the current one. If the writer did not
    // restore the default, the outcome gets ", action changed" added and the comparison fails.
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    return (r.ok ? std::string("written") : r.error) + (now.sa_handler == SIG_DFL ? "" : ", action changed");
  });
  EXPECT_EQ(outcome, "File too large");
  EXPECT_EQ(readFile(dir / "budget.st"), kOld);
  EXPECT_EQ(dir.names(), GetParam().namesAfter);
}

INSTANTIATE_TEST_SUITE_P(Writers, SizeLimitedWrites,
                         ::testing::Values(SizeLimitedWrite{"Atomic",
                                                            [](TempDir& d, const std::string& text) {
                                                              return writeFileAtomically(d / "budget.st", text);
                                                            },
                                                            {"budget.st"}},
                                           SizeLimitedWrite{"Emergency",
                                                            [](TempDir& d, const std::string& text) {
                                                              std::string written;
                                                              return writeEmergencyFile(d / "budget.st", text, written);
                                                            },
                                                            {"budget.st"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmergencyFile, NeverOverwritesAndNumbersTheCopies) {
  TempDir dir;
  writeFile(dir / "budget.st.save", "older copy");
  std::string written;
  // The name without a number is taken, so this call moves on to .save.1, and the next one, which
  // finds that taken as well, to .save.2.
  ASSERT_TRUE(writeEmergencyFile(dir / "budget.st", kNew, written).ok);
  EXPECT_EQ(written, dir / "budget.st.save.1");
  ASSERT_TRUE(writeEmergencyFile(dir / "budget.st", kOld, written).ok);
  EXPECT_EQ(written, dir / "budget.st.save.2");

  EXPECT_EQ(readFile(dir / "budget.st.save"), "older copy");
  EXPECT_EQ(readFile(dir / "budget.st.save.1"), kNew);
  EXPECT_EQ(readFile(dir / "budget.st.save.2"), kOld);
}

TEST(EmergencyFile, CutsANameTooLongForItsSuffixAtACharacterBoundary) {
  struct Case {
    const char* what;
    std::string name;
  };
  // The second name has 1 + 125 × 2 + 3 = 254 bytes. With ".save" added, 250 bytes may stay, but
  // the single "n" in front puts that cut in the middle of a character, so 249 stay. The plain
  // name keeps all 250.
  for (const Case& c :
       {Case{"plain", std::string(252, 'n') + ".st"}, Case{"two-byte characters", std::string("n") + [] {
                                                             std::string e;
                                                             for (int i = 0; i < 125; ++i) e += "\u00E9";
                                                             return e;
                                                           }() + ".st"}}) {
    TempDir dir;
    std::set<std::string> expected;
    for (int copy = 0; copy < 3; ++copy) {
      std::string written;
      const FileOutcome r = writeEmergencyFile(dir / c.name, kNew, written);
      ASSERT_TRUE(r.ok) << c.what << ": " << r.error;
      // Drops the directory and the slash after it, leaving the bare file name that the limit
      // applies to.
      const std::string name = written.substr(dir.path().size() + 1);
      EXPECT_LE(name.size(), 255u) << c.what;
      // The first copy has no number. From the second on, the suffix is two bytes longer, so the
      // start of the name has to be cut further.
      const std::string suffix = copy == 0 ? ".save" : ".save." + std::to_string(copy);
      ASSERT_TRUE(name.ends_with(suffix)) << c.what << ": " << name;
      const std::string kept = name.substr(0, name.size() - suffix.size());
      EXPECT_TRUE(c.name.starts_with(kept)) << c.what << ": the start of the name is kept";
      std::string shown;
      EXPECT_TRUE(utf8ToCp437(name, shown)) << c.what << ": still UTF-8, so the chooser lists it";
      // The one byte of slack is for the two-byte characters: 249 bytes kept is just enough with
      // ".save", since 255 - 5 - 1 = 249.
      EXPECT_GE(kept.size(), 255u - suffix.size() - 1) << c.what << ": no more is cut than needed";
      EXPECT_EQ(readFile(written), kNew) << c.what;
      expected.insert(name);
    }
    EXPECT_EQ(dir.names(), expected) << c.what;
  }
}

TEST(EmergencyFile, FailsWithTheReasonWhenTheDirectoryIsMissing) {
  TempDir dir;
  // A value set beforehand shows that a failed write leaves the caller's string alone.
  std::string written = "unchanged";
  const FileOutcome r = writeEmergencyFile(dir / "gone/budget.st", kNew, written);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "No such file or directory");
  EXPECT_EQ(written, "unchanged");
}

}  // namespace
}  // namespace sumtrail::test
