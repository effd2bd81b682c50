// The command lines of the options pages: Exit, Resume with its question,
// saving and printing refused while a message stands, and the trace window.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include "support/temp_dir.h"
#include "options/options_fixture.h"

namespace sumtrail {
namespace {

using test::OptionsScreenFixture;
using OptionsCommands = OptionsScreenFixture;

constexpr int kExit = 11, kResume = 13, kNewName = 15, kPresentName = 16;

const char* const kQuitQuestion = "Do you want to quit without saving changes? (Y/N): ";
const char* const kResumeQuestion = "Changes to current session will be lost.  Proceed anyway? (Y/N): ";

TEST_F(OptionsCommands, ExitWithoutChangesEndsAtOnce) {
  enterOnLine(kExit);
  EXPECT_TRUE(driver.exited());
}

TEST_F(OptionsCommands, AClickHighlightsALineAndASecondClickOnItActs) {
  constexpr int kRadians = 2;
  driver.type("<F1>");
  driver.click(kRadians + 3, 10);
  EXPECT_EQ(highlightedRow(1), kRadians + 3);
  EXPECT_EQ(settings().angleUnit, AngleUnit::Degrees);
  driver.click(kRadians + 3, 30);
  EXPECT_EQ(settings().angleUnit, AngleUnit::Radians);
  // Above and below the lines a click does nothing.
  driver.click(1, 10);
  driver.click(24, 10);
  EXPECT_EQ(highlightedRow(1), kRadians + 3);
  driver.click(kExit + 3, 1);
  EXPECT_FALSE(driver.exited());
  driver.click(kExit + 3, 1);
  EXPECT_TRUE(driver.exited());
}

struct QuitAnswer {
  const char* name;
  const char* keys;
  bool quits;
};

void PrintTo(const QuitAnswer& c, std::ostream* os) { *os << c.name; }

class ExitWithChanges : public OptionsScreenFixture, public ::testing::WithParamInterface<QuitAnswer> {};

TEST_P(ExitWithChanges, AsksFirstAndOnlyYesQuits) {
  driver.type("+<Enter>");
  enterOnLine(kExit);
  ASSERT_EQ(driver.text(25, 1, 52, 1), std::string(kQuitQuestion) + "N");
  EXPECT_EQ(driver.colours(25, 1, 1), "3,0");
  EXPECT_EQ(driver.colours(25, 52, 1), "3,0");
  driver.type(GetParam().keys);
  EXPECT_EQ(driver.exited(), GetParam().quits);
  if (GetParam().quits) return;
  EXPECT_EQ(message(1), "") << "the question is cleared away";
  EXPECT_EQ(driver.screen().visiblePage(), 1);
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{25, 1}));
  driver.type("<Esc>");
  EXPECT_EQ(driver.screen().visiblePage(), 0) << "the options screen still reads its keys";
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitWithChanges,
                         ::testing::Values(QuitAnswer{"DefaultN", "<Enter>", false},
                                           QuitAnswer{"SmallN", "n<Enter>", false},
                                           QuitAnswer{"Other", "q<Enter>", false}, QuitAnswer{"Esc", "<Esc>", false},
                                           QuitAnswer{"EmptyAnswer", "<Del><Enter>", false},
                                           QuitAnswer{"SmallY", "y<Enter>", true},
                                           QuitAnswer{"CapitalY", "Y<Enter>", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Resume asks first when there are changes; the chooser of a session then
// comes up on display page 3.
class ResumeQuestion : public OptionsScreenFixture {
 protected:
  ResumeQuestion() : cwd(dir.path()) {}
  test::TempDir dir;
  test::WorkingDirectory cwd;
};

TEST_F(ResumeQuestion, AnythingButYesKeepsTheSession) {
  driver.type("+<Enter>7<Enter>");
  enterOnLine(kResume);
  ASSERT_EQ(driver.text(25, 1, 66, 1), std::string(kResumeQuestion) + "N");
  driver.type("<Enter>");
  EXPECT_EQ(driver.screen().visiblePage(), 1) << "no chooser";
  EXPECT_EQ(message(1), "");
  EXPECT_TRUE(session().modified);
  EXPECT_EQ(session().lines.numText(0), "7") << "the worksheet goes on with its own lines";
}

TEST_F(ResumeQuestion, EscAfterAnEarlierYesIsStillNo) {
  driver.type("+<Enter>7<Enter>");
  enterOnLine(kResume, "y<Enter>");
  ASSERT_EQ(driver.screen().visiblePage(), 3) << "yes opens the chooser";
  driver.type("<Esc>");
  ASSERT_EQ(driver.screen().visiblePage(), 1);
  // Asked again in the same visit, Esc must not find the earlier yes.
  driver.type("<Enter><Esc>");
  EXPECT_EQ(driver.screen().visiblePage(), 1);
  EXPECT_EQ(message(1), "");
}

TEST_F(ResumeQuestion, AResumedSessionIsWhatTheWorksheetGoesOnWith) {
  test::writeFile(dir / "tape.st", "Sumtrail session 1\n+\t40\trent\n+\t2\t\n");
  driver.type("+<Enter>7<Enter><Enter>*<Enter>3");  // editing the number of line 1
  enterOnLine(kResume, "y<Enter>");
  ASSERT_EQ(driver.screen().visiblePage(), 3);
  driver.type("<Enter>");
  EXPECT_EQ(driver.screen().visiblePage(), 1);
  EXPECT_EQ(session().lastLine, 1);
  EXPECT_FALSE(session().modified);

  driver.type("<Esc>");
  EXPECT_EQ(driver.screen().visiblePage(), 0);
  EXPECT_EQ(driver.text(4, 1, 39), "       +             40 rent           ");
  EXPECT_EQ(driver.text(5, 1, 23), "       +              2");
  EXPECT_EQ(driver.text(18, 34, 47), "            42");
  // The cell editor that was open is abandoned: editing starts on line 0.
  EXPECT_EQ(session().cursor.line, 0);
  EXPECT_EQ(session().cursor.column, Column::Operator);
  EXPECT_EQ(driver.colours(4, 1), "0,7");
  driver.type("<Tab>");
  EXPECT_EQ(session().cursor.column, Column::Number);
  EXPECT_EQ(std::string(session().lines.num(1)), "2") << "the typed 3 went nowhere";
}

// Saving and printing wait until a standing message is dealt with.
struct RefusedCommand {
  const char* name;
  const char* keys;  // from the first line of options page 1 to ENTER on the command
  int page;
};

void PrintTo(const RefusedCommand& c, std::ostream* os) { *os << c.name; }

class RefusedWhileAMessageStands : public OptionsScreenFixture, public ::testing::WithParamInterface<RefusedCommand> {};

TEST_P(RefusedWhileAMessageStands, RepeatsTheMessageInLightRed) {
  driver.type("+<Enter>5<Enter><C-A>");  // a blank line to fill in
  ASSERT_EQ(worksheet().message, MessageId::FillInNewLine);
  driver.type(std::string("<F1>") + GetParam().keys);
  const int page = GetParam().page;
  EXPECT_EQ(message(page), "Please fill in new line.");
  EXPECT_EQ(driver.colours(25, 1, page), "12,0");
  EXPECT_EQ(driver.screen().visiblePage(), page) << "nothing else opened";
  EXPECT_TRUE(session().modified);
  EXPECT_EQ(session().sessionPath, "");
  // No question is waiting for an answer: the next key moves the highlight.
  const int row = highlightedRow(page);
  driver.type("<Down>");
  EXPECT_EQ(highlightedRow(page), row + 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedWhileAMessageStands,
                         ::testing::Values(RefusedCommand{"NewName", "<Up><Up><Up><Up><Up><Up><Enter>", 1},
                                           RefusedCommand{"PresentName", "<Up><Up><Up><Up><Up><Enter>", 1},
                                           RefusedCommand{"Print", "<PgDn><Up><Up><Enter>", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class SaveFromOptions : public ResumeQuestion {};

TEST_F(SaveFromOptions, BothSaveLinesAskForANameWhenThereIsNone) {
  driver.type("+<Enter>5<Enter>");
  for (int line : {kNewName, kPresentName}) {
    driver.type("<F1>" + down(line) + "<Enter>");
    EXPECT_EQ(driver.text(25, 1, 17, 1), "Save session as: ") << line;
    driver.type("<Esc><Esc>");
    driver.program().options.highlight[0] = 0;
  }
  EXPECT_TRUE(session().modified);
}

TEST_F(SaveFromOptions, ASaveClearsModifiedAndPresentNameUsesTheName) {
  driver.type("+<Enter>5<Enter>");
  enterOnLine(kNewName, "budget<Enter>");
  EXPECT_FALSE(session().modified);
  EXPECT_EQ(test::readFile(dir / "budget.st"), "Sumtrail session 1\n+\t5\t\n");
  driver.type("<Esc>2<Enter>");  // a label in the open label cell: a change
  ASSERT_TRUE(session().modified);
  driver.type("<F1><Down><Enter>");  // Present name, saved without a question
  EXPECT_FALSE(session().modified);
  EXPECT_EQ(test::readFile(dir / "budget.st"), "Sumtrail session 1\n+\t5\t2\n");
}

TEST_F(OptionsCommands, TheTraceWindowNeedsTheCursorInTheLabelColumn) {
  driver.type("+<Enter>8");  // the number column
  driver.type("<F1><PgDn><Up><Enter>");
  EXPECT_EQ(message(2), "To show intermediate result, cursor must be in label column.");
  EXPECT_EQ(driver.colours(25, 1, 2), "3,0");
  EXPECT_EQ(driver.text(20, 34, 47, 0), std::string(14, ' '));
  EXPECT_FALSE(worksheet().intermediateShown);

  driver.type("<Esc><Enter>");  // to the label column
  ASSERT_EQ(session().cursor.column, Column::Label);
  driver.type("<F1><PgDn><Enter>");
  EXPECT_EQ(message(2), "Trace window is now on.");
  EXPECT_EQ(driver.text(20, 34, 47, 0), "             8");
  EXPECT_EQ(driver.colours(20, 34, 0), "1,7");
  EXPECT_TRUE(worksheet().intermediateShown);
  EXPECT_EQ(driver.screen().activePage(), 2);
  EXPECT_EQ(driver.screen().visiblePage(), 2);
}

// Out of memory, the options screen is the way on: save the work, then
// resume a smaller session and go on editing it.
TEST_F(ResumeQuestion, OutOfMemoryTheOptionsScreenSavesAndResumes) {
  test::ProgramDriver full;
  // The number array cannot grow past 20 lines.
  full.program().session.lines.blockLimit = 20 * kLabelSlot;
  full.startWorksheet();
  std::string keys;
  for (int i = 0; i < 18; ++i) keys += "+<Enter>1<Enter><Enter>";
  full.type(keys);
  ASSERT_EQ(full.text(25, 1, 14), "Out of memory.");

  full.type("<F1>" + down(kNewName) + "<Enter>big<Enter>");
  EXPECT_FALSE(full.session().modified);
  EXPECT_EQ(test::readFile(dir / "big.st").substr(0, 24), "Sumtrail session 1\n+\t1\t\n");
  full.type("<Esc>");
  EXPECT_EQ(full.screen().visiblePage(), 0);
  full.type("+<Enter>");
  EXPECT_EQ(full.session().lastLine, 17) << "still out of memory: nothing is typed";

  test::writeFile(dir / "small.st", "Sumtrail session 1\n+\t2\t\n");
  // An hour older than big.st, so the order cannot hang on whether a second
  // boundary fell between the two writes.
  const std::time_t hourAgo = std::time(nullptr) - 3600;
  const timespec times[2] = {{hourAgo, 0}, {hourAgo, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "small.st").c_str(), times, 0), 0);
  full.type("<F1><Up><Up><Enter>");  // Resume old session, without a question
  ASSERT_EQ(full.screen().visiblePage(), 3);
  full.type("<Down><Enter>");  // newest first: big.st, then small.st
  ASSERT_EQ(full.session().sessionPath, "small.st");
  full.type("<Esc><BS>*<Enter>");
  EXPECT_EQ(full.screen().visiblePage(), 0);
  EXPECT_EQ(std::string(full.session().lines.op(0)), "*") << "editing goes on with the resumed session";
}

}  // namespace
}  // namespace sumtrail
