// Ctrl-S on the worksheet saves as "Present name" on the options screen
// does, and the title row's modified mark follows every change of the
// session's unsaved state.
#include <filesystem>
#include <string>

#include "options/options_fixture.h"
#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

// The base class starts the worksheet before these members exist, so the program is already
// running when the working directory moves to the temporary one. A bare name such as march, typed
// at a question, then ends up as a file in dir.
class SaveKey : public OptionsScreenFixture {
 protected:
  SaveKey() : cwd(dir.path()) {}

  // The session name's field on the title row, without the blanks around it.
  std::string title() const {
    // The field is wider than a short name. If it is entirely blank, the search finds nothing and
    // the erase clears the whole string, so the result is empty.
    std::string field = driver.text(1, 25, 59);
    field.erase(0, field.find_first_not_of(' '));
    return trimmed(field);
  }
  // Hides the base's version that takes a page; the worksheet's message line is on page 0.
  std::string message() const { return OptionsScreenFixture::message(0); }

  // Must stay above cwd, which is built from its path and has to be destroyed before it.
  TempDir dir;
  WorkingDirectory cwd;
};

TEST_F(SaveKey, AnUntitledSessionAsksForANameOnTheWorksheet) {
  driver.type("+<Enter>5<Enter>rent<Enter>");
  EXPECT_EQ(title(), "\"Untitled\"*");
  driver.type("<C-S>");
  EXPECT_EQ(message(), "Save session as:");
  EXPECT_EQ(driver.colours(25, 1), "12,0");
  EXPECT_EQ(driver.screen().visiblePage(), 0);
  driver.type("march<Enter>");
  // A header line, then one line for each tape line: operator, number and label, separated by
  // tabs.
  EXPECT_EQ(readFile(dir / "march.st"), "Sumtrail session 1\n+\t5\trent\n");
  EXPECT_EQ(message(), "Saved march.st (1 line).");
  EXPECT_EQ(driver.colours(25, 1), "3,0") << "a report, not in the question's error colour";
  EXPECT_EQ(title(), "\"march.st\"");
  EXPECT_FALSE(session().modified);
  // The cursor is back in its cell, and typing goes on there.
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{5, 8}));
}

TEST_F(SaveKey, ANamedSessionIsSavedAtOnceUnderItsName) {
  // The first Ctrl-S gives the session its name; the second line then makes it modified again.
  driver.type("+<Enter>5<Enter><Enter><C-S>march<Enter>-<Enter>2<Enter><Enter>");
  EXPECT_EQ(title(), "\"march.st\"*");
  driver.type("<C-S>");
  EXPECT_EQ(readFile(dir / "march.st"), "Sumtrail session 1\n+\t5\t\n-\t2\t\n");
  EXPECT_EQ(message(), "Saved march.st (2 lines).");
  EXPECT_EQ(driver.colours(25, 1), "3,0");
  EXPECT_EQ(title(), "\"march.st\"");
}

TEST_F(SaveKey, WhatIsBeingTypedIsStoredFirstAndTypingGoesOn) {
  // Ctrl-S comes while 13 is still open in the number cell, with no ENTER to store it.
  driver.type("+<Enter>13<C-S>march<Enter>");
  EXPECT_EQ(readFile(dir / "march.st"), "Sumtrail session 1\n+\t13\t\n");
  EXPECT_EQ(driver.text(18, 34, 47), "            13") << "evaluated as on leaving the cell";
  // The zeros join the 13 already typed; an entry begun anew would have stored only "00".
  driver.type("00<Enter>");
  EXPECT_EQ(session().lines.numText(0), "1300");
  EXPECT_EQ(title(), "\"march.st\"*");
}

TEST_F(SaveKey, AnUntouchedMarkedTextStaysMarked) {
  // Going up and tabbing into a filled number cell marks its text, so the next key replaces it.
  // Had saving dropped the mark, the 7 would have been added to 1250.50.
  driver.type("+<Enter>1250.50<Enter><Enter><Up><Tab><C-S>march<Enter>");
  EXPECT_EQ(driver.colours(4, 23), "15,1");
  driver.type("7<Enter>");
  EXPECT_EQ(session().lines.numText(0), "7");
}

TEST_F(SaveKey, ARefusedEntryIsNotSaved) {
  driver.type("+<Enter>1..2<C-S>");
  EXPECT_EQ(message(), "Not a valid number.  Please correct.");
  EXPECT_EQ(dir.names().size(), 0u);
  EXPECT_TRUE(session().modified);
}

TEST_F(SaveKey, AStandingMessageIsShownAgainInsteadOfSaving) {
  driver.type("+<Enter>5<Enter><C-A><C-S>");
  EXPECT_EQ(message(), "Please fill in new line.");
  EXPECT_EQ(driver.colours(25, 1), "12,0");
  EXPECT_EQ(dir.names().size(), 0u);
}

TEST_F(SaveKey, EscAtTheNameQuestionSavesNothing) {
  // The cursor waits in the label cell of the first line, which is why "rent" lands there once the
  // question is gone.
  driver.type("+<Enter>5<Enter><C-S><Esc>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(dir.names().size(), 0u);
  EXPECT_EQ(title(), "\"Untitled\"*");
  driver.type("rent<Enter>");
  EXPECT_EQ(session().lines.labelText(0), "rent");
}

TEST_F(SaveKey, TheModifiedMarkGoesWithZapAndWithAResume) {
  writeFile(dir / "tape.st", "Sumtrail session 1\n+\t40\trent\n");
  driver.type("+<Enter>5<Enter><Enter>zap<Enter>");
  EXPECT_EQ(title(), "\"Untitled\"");
  driver.type("+<Enter>5<Enter><Enter>");
  ASSERT_EQ(title(), "\"Untitled\"*");
  // The y answers the question about the unsaved line, and the last ENTER takes the highlighted
  // entry of the chooser. This relies on tape.st being the only session file in dir.
  enterOnLine(13, "y<Enter><Enter>");  // Resume old session: tape.st
  driver.type("<Esc>");
  EXPECT_EQ(title(), "\"tape.st\"");
  driver.type("<Tab>41<Enter>");
  EXPECT_EQ(title(), "\"tape.st\"*");
}

// The file replaced is the one the question named, even when the link is
// pointed elsewhere while the question waits.
TEST_F(SaveKey, ThroughALinkTheFileReplacedIsTheOneTheQuestionNamed) {
  std::filesystem::create_directory(dir / "tapes");
  writeFile(dir / "tapes/a.st", "agreed to be replaced");
  writeFile(dir / "tapes/b.st", "never asked about");
  std::filesystem::create_symlink("tapes/a.st", dir / "notes.st");
  driver.type("+<Enter>5<Enter><C-S>notes<Enter>");
  EXPECT_EQ(message(), "notes.st is a link to tapes/a.st.  Replace tapes/a.st? (Y/N): N");
  // The question is already on screen, so a save that followed the link again after the answer
  // would write to b.st.
  std::filesystem::remove(dir / "notes.st");
  std::filesystem::create_symlink("tapes/b.st", dir / "notes.st");
  driver.type("y<Enter>");
  EXPECT_EQ(message(), "Saved tapes/a.st (1 line).");
  EXPECT_EQ(readFile(dir / "tapes/a.st"), "Sumtrail session 1\n+\t5\t\n");
  EXPECT_EQ(readFile(dir / "tapes/b.st"), "never asked about");
}

}  // namespace
}  // namespace sumtrail::test
