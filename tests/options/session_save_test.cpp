// Saving the session under a new or its present name.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "options/session_actions.h"
#include "options/session_fixture.h"
#include "support/child_process.h"

namespace sumtrail {
namespace {

using test::readFile;
using test::writeFile;

// Saves a small fixed tape through saveSession and checks the file written, the message line, the
// title and the modified flag. Names and answers are queued as keys beforehand; a script that runs
// out while a question waits throws ScriptEnded, which some tests use to read the question off the
// screen. NewName asks for a name each time, PresentName only when the session has none. After a
// refused or abandoned save the session must still count as modified and existing files must keep
// their contents.
const std::string kTapeText = "Sumtrail session 1\n+\t12.5\tlunch\n*\t4\t\n";

class SaveSession : public test::SessionActionFixture {
 protected:
  // This tape is the one kTapeText spells out. typeTape also sets modified, so each test starts
  // with unsaved changes.
  SaveSession() { typeTape({{"+", "12.5", "lunch"}, {"*", "4", ""}}); }
  std::string titleName() const { return text(1, 34, 47, 0); }
};

struct NameCase {
  const char* typed;
  const char* file;  // relative to the test directory
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << "typed \"" << c.typed << '"'; }

class SaveSessionNames : public SaveSession, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveSessionNames, GoToTheFileTheNameMeans) {
  std::filesystem::create_directory(dir / "tapes");
  std::filesystem::create_directory(dir / "home");
  // "~/" stands for the home directory.
  const char* oldHome = std::getenv("HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  const std::string savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", (dir / "home").c_str(), 1);

  keyboard.add(std::string(GetParam().typed) + "<Enter>");
  const bool saved = saveSession(program, SaveMode::NewName);
  // HOME is put back before the assertions, since a failing ASSERT_TRUE leaves the test at once.
  // If it was not set before, it is removed again rather than left empty.
  oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");

  ASSERT_TRUE(saved) << messageLine();
  EXPECT_EQ(readFile(dir / GetParam().file), kTapeText);
}

// .st is added when a name has no extension or ends in a dot. The leading dot of .hidden does not
// begin an extension, and budget.txt keeps its own. The last literal is split after \x7F because
// the e that follows is a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(Cases, SaveSessionNames,
                         ::testing::Values(NameCase{"budget", "budget.st"}, NameCase{"budget.txt", "budget.txt"},
                                           NameCase{"budget.", "budget.st"}, NameCase{"  spaced  ", "spaced.st"},
                                           NameCase{".hidden", ".hidden.st"}, NameCase{"tapes/jan", "tapes/jan.st"},
                                           NameCase{"~/mine", "home/mine.st"},
                                           // Control characters typed into a name are ignored.
                                           NameCase{"bu<Tab>d\x01"
                                                    "g\x7F"
                                                    "et",
                                                    "budget.st"}));

TEST_F(SaveSession, NewNameSavesAndShowsTheName) {
  keyboard.add("budget<Enter>");
  ASSERT_TRUE(saveSession(program, SaveMode::NewName));
  EXPECT_EQ(readFile(dir / "budget.st"), kTapeText);
  EXPECT_FALSE(program.session.modified);
  EXPECT_EQ(program.session.sessionPath, "budget.st");
  // The title belongs to page 0 and has to change even though the options page is in front.
  EXPECT_EQ(titleName(), " \"budget.st\"  ");
  EXPECT_EQ(program.screen.windowTitle(), "Sumtrail \u2014 budget.st");
  EXPECT_EQ(messageLine(), "Saved budget.st (2 lines).");
  EXPECT_EQ(program.screen.visiblePage(), 1);
  EXPECT_EQ(program.screen.activePage(), 1);
}

TEST_F(SaveSession, PresentNameSavesWithoutAskingAndAsksWhenThereIsNone) {
  keyboard.add("first<Enter>");
  ASSERT_TRUE(saveSession(program, SaveMode::PresentName)) << "no name yet: asked for one";
  EXPECT_EQ(program.session.sessionPath, "first.st");

  // A different tape makes the second save visible in the file and sets modified again.
  typeTape({{"-", "1", ""}});
  // No keys are queued, so a question for the name, or whether to replace first.st, would end the
  // script and throw.
  ASSERT_TRUE(saveSession(program, SaveMode::PresentName));
  EXPECT_TRUE(keyboard.empty());
  EXPECT_EQ(readFile(dir / "first.st"), "Sumtrail session 1\n-\t1\t\n");
  EXPECT_FALSE(program.session.modified);
}

TEST_F(SaveSession, EscOrAnEmptyNameSavesNothing) {
  // Blanks are trimmed from a name, so the third script counts as empty just like the second.
  for (const char* keys : {"bud<Esc>", "<Enter>", "   <Enter>"}) {
    keyboard.add(keys);
    EXPECT_FALSE(saveSession(program, SaveMode::NewName)) << keys;
    EXPECT_TRUE(program.session.modified) << keys;
    EXPECT_EQ(messageLine(), "") << keys;
  }
  EXPECT_TRUE(dir.names().empty());
}

TEST_F(SaveSession, AnExistingFileIsReplacedOnlyOnYes) {
  writeFile(dir / "budget.st", "old contents");
  struct Case {
    const char* keys;
    bool replaced;
  };
  // The case that says yes must come last: it replaces the old contents and clears modified, which
  // the cases before it rely on. Enter alone takes the default answer, no.
  for (const Case& c : {Case{"budget<Enter><Enter>", false}, Case{"budget<Enter>n<Enter>", false},
                        Case{"budget<Enter><Esc>", false}, Case{"budget<Enter>y<Enter>", true}}) {
    keyboard.add(c.keys);
    EXPECT_EQ(saveSession(program, SaveMode::NewName), c.replaced) << c.keys;
    EXPECT_EQ(readFile(dir / "budget.st"), c.replaced ? kTapeText : "old contents") << c.keys;
    EXPECT_EQ(program.session.modified, !c.replaced) << c.keys;
  }
}

TEST_F(SaveSession, TheReplaceQuestionNamesTheFileAndDefaultsToNo) {
  writeFile(dir / "budget.st", "old contents");
  // The answer field shows its default; the script ends while it waits.
  keyboard.add("budget<Enter>");
  EXPECT_THROW(saveSession(program, SaveMode::NewName), ScriptEnded);
  EXPECT_EQ(messageLine(), "budget.st exists.  Replace it? (Y/N): N");
}

// A save through a symbolic link replaces the file the link names, as
// editors do, and says which file that is.
TEST_F(SaveSession, ThroughALinkTheQuestionAndTheReportNameTheFileReplaced) {
  std::filesystem::create_directory(dir / "tapes");
  writeFile(dir / "tapes/y.st", "old contents");
  std::filesystem::create_symlink("tapes/y.st", dir / "notes.st");
  keyboard.add("notes<Enter>");
  EXPECT_THROW(saveSession(program, SaveMode::NewName), ScriptEnded);
  EXPECT_EQ(messageLine(), "notes.st is a link to tapes/y.st.  Replace tapes/y.st? (Y/N): N");

  // The exception abandoned the first attempt, so the name has to be typed again before the
  // answer.
  keyboard.add("notes<Enter>y<Enter>");
  ASSERT_TRUE(saveSession(program, SaveMode::NewName));
  EXPECT_EQ(messageLine(), "Saved tapes/y.st (2 lines).");
  EXPECT_EQ(readFile(dir / "tapes/y.st"), kTapeText);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "notes.st"));
  EXPECT_EQ(program.session.sessionPath, "notes.st") << "the session keeps the name it was given";
}

// Anyone may put a link into a shared directory such as /tmp, pointing into
// the user's own files; such a link is not followed, as the kernel's
// protected_symlinks rule would have it.
TEST_F(SaveSession, ALinkPlantedByAnotherUserInASharedDirectoryIsRefused) {
  // A link made by the test's own user would not do, and only root can start a child that runs as
  // somebody else.
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link as another user (nobody) needs root";
  ::chmod(dir.path().c_str(), 0755);
  // Mode 01777 makes the directory writable for everyone with the sticky bit set, as /tmp is. The
  // chmod on dir before it lets the other user get this far.
  std::filesystem::create_directory(dir / "shared");
  ::chmod((dir / "shared").c_str(), 01777);
  std::filesystem::create_directory(dir / "private");
  ::chmod((dir / "private").c_str(), 0700);
  // The target does not exist yet, so the link dangles, and following it would create notes.st in
  // the private directory. The last check of the test looks for exactly that.
  ASSERT_EQ(test::inChildAsNobody([&] {
              return ::symlink((dir / "private/notes.st").c_str(), (dir / "shared/notes.st").c_str()) == 0
                         ? std::string("planted")
                         : std::string("not planted");
            }),
            "planted");

  // PresentName takes the path from the session and NewName from the keys. No answer is queued in
  // either mode, so the refusal has to come before any question about replacing.
  for (const SaveMode mode : {SaveMode::NewName, SaveMode::PresentName}) {
    program.session.sessionPath = "shared/notes.st";
    if (mode == SaveMode::NewName) keyboard.add("shared/notes<Enter>");
    EXPECT_FALSE(saveSession(program, mode));
    EXPECT_EQ(messageLine(), "Cannot save notes.st: it is a link owned by another user in a shared directory");
    EXPECT_EQ(colours(25, 1, 1), "12,0");
    EXPECT_TRUE(program.session.modified);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "private/notes.st"));
}

struct FailureCase {
  const char* typed;
  const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << "typed \"" << c.typed << '"'; }

class SaveSessionFails : public SaveSession, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SaveSessionFails, SaysWhyAndKeepsTheChanges) {
  std::filesystem::create_directory(dir / "tapes");
  std::filesystem::create_directory(dir / "old.st");
  // The earlier path must survive a failed save; otherwise a later save under the present name
  // would go to the name that failed.
  program.session.sessionPath = "earlier.st";
  keyboard.add(std::string(GetParam().typed) + "<Enter>");
  EXPECT_FALSE(saveSession(program, SaveMode::NewName));
  EXPECT_EQ(messageLine(), GetParam().message);
  EXPECT_EQ(colours(25, 1, 1), "12,0");
  EXPECT_TRUE(program.session.modified);
  EXPECT_EQ(program.session.sessionPath, "earlier.st");
  // The folder must hold nothing but the two directories made above, so a failed save may not
  // leave a partial or temporary file.
  EXPECT_EQ(dir.names(), (std::set<std::string>{"old.st", "tapes"}));
}

// Messages give the file and its directory separately. For the long directory, 20 columns before
// it and 15 after leave 43 of the 78: three dots and the last 40 of its 50 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveSessionFails,
    ::testing::Values(FailureCase{"nowhere/jan", "Cannot save jan.st: nowhere does not exist"},
                      FailureCase{"tapes/deeper/jan", "Cannot save jan.st: tapes/deeper does not exist"},
                      // A directory too long for the message line keeps its end.
                      FailureCase{"a-directory-name-far-too-long-for-the-message-line/jan",
                                  "Cannot save jan.st: ...y-name-far-too-long-for-the-message-line does "
                                  "not exist"},
                      FailureCase{"tapes/", "Cannot save tapes/: Is a directory"},
                      FailureCase{"old.st", "Cannot save old.st: Is a directory"}));

TEST_F(SaveSession, AFileWhereTheDirectoryShouldBeIsNamed) {
  // The path fails here because notes.txt exists but is a file, which gets other words than a
  // directory that is missing.
  writeFile(dir / "notes.txt", "not a directory\n");
  keyboard.add("notes.txt/jan<Enter>");
  EXPECT_FALSE(saveSession(program, SaveMode::NewName));
  EXPECT_EQ(messageLine(), "Cannot save jan.st: notes.txt is not a directory");
  EXPECT_TRUE(program.session.modified);
}

TEST_F(SaveSession, AFullDiskLeavesTheOldFileAndTheChanges) {
  writeFile(dir / "budget.st", kTapeText);
  // Each line takes 28 bytes in the file, so 4000 of them need about 112,000 bytes, far beyond the
  // limit of 8192 set below.
  std::vector<test::TapeLine> big(4000, {"+", "1234567890", "a long label.."});
  typeTape(big);
  program.session.sessionPath = "budget.st";

  // A file size limit in a child stands in for a disk that fills up.
  const std::string report = test::inChild([&] {
    // SIGXFSZ would by default end the process at the limit. When it is ignored the write fails
    // with an error instead, which saveSession can report.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{8192, 8192};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = saveSession(program, SaveMode::PresentName);
    // The child works on its own copy of the program, so the outcome has to come back as text; the
    // parent's session shows nothing of it. The file size limit also ends with the child.
    return std::string(saved ? "saved" : "refused") + "|" + (program.session.modified ? "modified" : "clean") + "|" +
           messageLine();
  });

  EXPECT_EQ(report, "refused|modified|Cannot save budget.st: File too large");
  EXPECT_EQ(readFile(dir / "budget.st"), kTapeText);
  // The old file must be the only one left, so whatever was written before the limit struck has to
  // be gone.
  EXPECT_EQ(dir.names(), std::set<std::string>{"budget.st"});
}

}  // namespace
}  // namespace sumtrail
