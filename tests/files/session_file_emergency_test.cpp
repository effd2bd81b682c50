// The copy of an unsaved session written when the program is ended from outside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "files/emergency.h"
#include "files/session_file.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"
#include "ui/program.h"

namespace sumtrail {
namespace {

using test::readFile;
using test::TempDir;
using test::WorkingDirectory;
using test::writeFile;

// Starts each test with an untitled, changed session of two lines. The second line holds an
// operator alone, so its empty fields are covered as well.
class EmergencySave : public ::testing::Test {
 protected:
  EmergencySave() : program(keyboard, out) {
    // The store needs room before strcpy writes into its slots.
    growStore(program.session.lines, 20);
    std::strcpy(program.session.lines.op(0), "+");
    std::strcpy(program.session.lines.num(0), "12.5");
    std::strcpy(program.session.lines.label(0), "lunch");
    std::strcpy(program.session.lines.op(1), "SQRT");
    // This is the index of the last line, not a count, so 1 means two lines.
    program.session.lastLine = 1;
    program.session.modified = true;
  }

  // A line with empty fields still has both of its tabs.
  const std::string expected = "Sumtrail session 1\n+\t12.5\tlunch\nSQRT\t\t\n";
  TempDir dir;
  ScriptedKeyboard keyboard;
  std::ostringstream out;
  // Declared after keyboard and out because members are constructed in that order, and the
  // constructor passes both to it.
  Program program;
};

TEST_F(EmergencySave, AnUntitledSessionGoesToTheWorkingDirectory) {
  WorkingDirectory cwd(dir.path());
  emergencySave(program.session);
  EXPECT_EQ(readFile(dir / "untitled.st.save"), expected);
  emergencySave(program.session);
  EXPECT_EQ(readFile(dir / "untitled.st.save.1"), expected) << "the first copy is never overwritten";
}

TEST_F(EmergencySave, ASavedSessionGoesBesideItsFile) {
  std::filesystem::create_directory(dir / "tapes");
  writeFile(dir / "tapes/budget.st", "the saved version");
  // With a path set, the copy goes to that directory, so this test needs no change of working
  // directory.
  program.session.sessionPath = dir / "tapes/budget.st";
  emergencySave(program.session);
  EXPECT_EQ(readFile(dir / "tapes/budget.st.save"), expected);
  EXPECT_EQ(readFile(dir / "tapes/budget.st"), "the saved version");
}

TEST_F(EmergencySave, WithoutChangesNothingIsWritten) {
  WorkingDirectory cwd(dir.path());
  program.session.modified = false;
  emergencySave(program.session);
  // Looks at the whole directory, so a copy under any name would be noticed.
  EXPECT_TRUE(dir.names().empty());
}

TEST_F(EmergencySave, FallsBackToTheWorkingDirectoryWhenTheFilesDirectoryIsGone) {
  WorkingDirectory cwd(dir.path());
  // The directory "removed" is never created. Only the name budget.st survives, and the copy takes
  // it into the working directory.
  program.session.sessionPath = dir / "removed/budget.st";
  emergencySave(program.session);
  EXPECT_EQ(readFile(dir / "budget.st.save"), expected);
}

}  // namespace
}  // namespace sumtrail
