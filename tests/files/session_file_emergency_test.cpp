// The copy of an unsaved session written when the program is ended from outside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/operand_cache.h"
#include "files/emergency.h"
#include "files/session_file.h"
#include "support/scripted_keyboard.h"
#include "support/temp_dir.h"
#include "ui/program.h"

namespace sumtrail {
namespace {

using test::modeBits;
using test::readFile;
using test::TempDir;
using test::WorkingDirectory;
using test::writeFile;

// Each test starts from a modified, untitled session of two lines, changes its path, its modified
// flag or the files around it, calls emergencySave directly and reads the copy back from a
// temporary directory. The copy's place, name and permission bits are what vary, while its text is
// compared with one shared string. Tests with an untitled session or a relative path first make
// the temporary directory the working directory, because the copy is then looked for there.
class EmergencySave : public ::testing::Test {
 protected:
  EmergencySave() : program(keyboard, out) {
    growStore(program.session.lines, 20);
    setLineTexts(program.session.lines, 0, makeLineTexts("+", "12.5", "lunch"));
    setLineTexts(program.session.lines, 1, makeLineTexts("SQRT"));
    // An index counted from 0, so 1 takes in both lines set above. It has to match the two tape
    // lines in the expected text.
    program.session.lastLine = 1;
    program.session.modified = true;
  }

  const std::string expected = "Sumtrail session 1\n+\t12.5\tlunch\nSQRT\t\t\n";
  TempDir dir;
  // Members are built in the order they are declared, so the keyboard and the output stream must
  // stay above the program that is constructed from them.
  ScriptedKeyboard keyboard;
  std::ostringstream out;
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
  // The working directory is left alone here, so a copy in tapes can only have got its place from
  // the session's path.
  program.session.sessionPath = dir / "tapes/budget.st";
  emergencySave(program.session);
  EXPECT_EQ(readFile(dir / "tapes/budget.st.save"), expected);
  EXPECT_EQ(readFile(dir / "tapes/budget.st"), "the saved version");
}

TEST_F(EmergencySave, TheCopyIsAsPrivateAsTheSessionFile) {
  WorkingDirectory cwd(dir.path());
  // A mask that takes nothing away, so only the chosen bits decide.
  const mode_t mask = ::umask(0);
  struct Case {
    const char* sessionFile;  // none: never saved
    unsigned mode;
    unsigned expected;
  };
  for (const Case& c : {Case{"secret.st", 0600, 0600}, Case{"shared.st", 0640, 0640}, Case{"open.st", 0666, 0666},
                        Case{nullptr, 0, 0600}}) {
    program.session.sessionPath = c.sessionFile != nullptr ? c.sessionFile : "";
    if (c.sessionFile != nullptr) {
      writeFile(dir / c.sessionFile, "the saved version");
      ::chmod((dir / c.sessionFile).c_str(), c.mode);
    }
    emergencySave(program.session);
    const std::string copy = dir / (std::string(c.sessionFile != nullptr ? c.sessionFile : "untitled.st") + ".save");
    // This is the fixture's text; the permission bits to expect are in c.expected.
    EXPECT_EQ(readFile(copy), expected) << copy;
    EXPECT_EQ(modeBits(copy), c.expected) << copy;
  }
  ::umask(mask);
}

TEST_F(EmergencySave, ASessionWithTheLongestFileNameStillGetsItsCopy) {
  const std::string name = std::string(252, 'n') + ".st";
  writeFile(dir / name, "the saved version");
  program.session.sessionPath = dir / name;
  emergencySave(program.session);
  // The name is 252 + 3 = 255 characters long. Cut to 250, it leaves room for the five of ".save"
  // and comes to 255 again.
  EXPECT_EQ(readFile(dir / (name.substr(0, 250) + ".save")), expected);
}

TEST_F(EmergencySave, WithoutChangesNothingIsWritten) {
  WorkingDirectory cwd(dir.path());
  program.session.modified = false;
  emergencySave(program.session);
  EXPECT_TRUE(dir.names().empty());
}

TEST_F(EmergencySave, FallsBackToTheWorkingDirectoryWhenTheFilesDirectoryIsGone) {
  WorkingDirectory cwd(dir.path());
  // The directory "removed" is never created, so the copy cannot go beside its file; only the file
  // name budget.st is kept.
  program.session.sessionPath = dir / "removed/budget.st";
  emergencySave(program.session);
  EXPECT_EQ(readFile(dir / "budget.st.save"), expected);
}

}  // namespace
}  // namespace sumtrail
