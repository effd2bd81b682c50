// Ctrl-Z and Ctrl-Y through the real program: what the message line says,
// where the cursor lands, what the page and the windows show, and the
// modified mark at the state last saved.
#include <filesystem>
#include <string>

#include "editing_fixture.h"
#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

struct HistoryCase {
  std::string name;
  std::string setUp;  // keys typed first
  std::string keys;   // Ctrl-Z and Ctrl-Y as the case needs them
  std::string message;
  std::int32_t line;
  Column column;
};

// GoogleTest finds this by its name and argument type and prints the case name in a failure
// instead of the bytes of the struct.
void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name; }

const std::string kThreeOnes = repeat("+<Enter>1<Enter><Enter>", 3);

const HistoryCase kHistoryCases[] = {
    {"ANumberBackToItsOldText", "+<Enter>5<Enter><Enter>+<Enter>7<Enter><Enter><Up><Up><Tab><BS>50<Enter>", "<C-Z>",
     "Undone: line 1, number \"50\" back to \"5\".", 0, Column::Number},
    {"ANumberChangedAgain", "+<Enter>5<Enter><Enter><Up><Tab><BS>50<Enter>", "<C-Z><C-Y>",
     "Redone: line 1, number \"5\" changed to \"50\".", 0, Column::Number},
    {"ANumberTakenOut", "+<Enter>5<Enter>", "<C-Z>", "Undone: line 1, number \"5\" taken out.", 0, Column::Number},
    {"AnOperatorPutInAgain", "+<Enter>", "<C-Z><C-Y>", "Redone: line 1, operator \"+\" put in.", 0, Column::Operator},
    {"ALabelPutBack", "+<Enter>5<Enter>rent<Enter><Up><Tab><Tab><BS><BS><BS><BS><Enter>", "<C-Z>",
     "Undone: line 1, label \"rent\" put back.", 0, Column::Label},
    {"ADeletedLinePutBack", kThreeOnes + "<Up><C-D>", "<C-Z>", "Undone: line 3 deleted (put back).", 2,
     Column::Operator},
    {"ALineDeletedAgain", kThreeOnes + "<Up><Up><C-D>", "<C-Z><C-Y>", "Redone: line 2 deleted.", 1, Column::Operator},
    {"AnInsertedLineTakenOut", kThreeOnes + "<Up><Up><C-A>", "<C-Z>", "Undone: line 2 inserted (taken out again).", 1,
     Column::Operator},
    {"AnUndeleteTakenOut", kThreeOnes + "<Up><C-D><Up><C-U>", "<C-Z>", "Undone: line 2 inserted (taken out again).", 1,
     Column::Operator},
    {"AZapUndoneInOneStep", repeat("+<Enter>1<Enter><Enter>", 37) + "ZAP<Enter>", "<C-Z>",
     "Undone: ZAP (37 lines back).", 37, Column::Operator},
    {"AZapRedone", repeat("+<Enter>1<Enter><Enter>", 37) + "ZAP<Enter>", "<C-Z><C-Y>",
     "Redone: ZAP (37 lines cleared).", 0, Column::Operator},
    {"NothingToUndo", "", "<C-Z>", "Nothing to undo.", 0, Column::Operator},
    {"NothingToRedoAfterANewChange", "+<Enter>5<Enter>", "<C-Z>7<Enter><C-Y>", "Nothing to redo.", 0, Column::Label},
    {"TypingPutBackFirst", "+<Enter>5<Enter><BackTab><BS>12", "<C-Z>",
     "Undone: typing in line 1, number \"12\" back to \"5\".", 0, Column::Number},
    {"TypingPutBackIsNotRedone", "+<Enter>12", "<C-Z><C-Y>", "Nothing to redo.", 0, Column::Number},
};

class HistoryMessages : public WorksheetFixture, public ::testing::WithParamInterface<HistoryCase> {};

TEST_P(HistoryMessages, SayWhatHappenedAndPutTheCursorOnTheChangedCell) {
  const HistoryCase& c = GetParam();
  type(c.setUp);
  type(c.keys);
  EXPECT_EQ(message(), c.message);
  // The status colour, not the error colour.
  EXPECT_EQ(colours(25, 1), "3,0");
  EXPECT_EQ(cursor().line, c.line);
  EXPECT_EQ(cursor().column, c.column);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryMessages, ::testing::ValuesIn(kHistoryCases),
                         [](const auto& info) { return info.param.name; });

using Undo = WorksheetFixture;

// The 39 lines of "+ 1" take indices 0 to 38, STR2 stands at 39 and ZAP is typed at 40, so the
// last line after the undo is 39 and both the result and M2 are 39.
TEST_F(Undo, UndoingAZapBringsBackTheLinesResultsMemoriesAndPageOfTheCursor) {
  type(repeat("+<Enter>1<Enter><Enter>", 39) + "STR2<Enter><Enter>ZAP<Enter>");
  ASSERT_EQ(driver.session().lastLine, -1);
  type("<C-Z>");
  EXPECT_EQ(driver.session().lastLine, 39);
  EXPECT_EQ(op(39), "STR2");
  EXPECT_EQ(op(40), "");  // the ZAP that was typed is gone too
  EXPECT_EQ(result(), "39");
  EXPECT_EQ(memory(2), "39");
  // Line 41 stands on the second page, whose counter and lines are shown.
  EXPECT_EQ(cursor().page, 2);
  EXPECT_EQ(text(1, 6, 23), "41 of 41          ");
  EXPECT_EQ(text(1, 64, 71), "2 of 2  ");
  EXPECT_EQ(text(4, 1, 8), "       +");
  // The cell is marked and open again.
  type("-<Enter>4<Enter>");
  // 39 - 4: the new line works on the restored result.
  EXPECT_EQ(result(), "35");
}

TEST_F(Undo, AnUndoThatLeavesALineIncompleteShowsItsMessageBesideTheReport) {
  type(kThreeOnes + "<Up><Up><Up><BS><Enter>");
  ASSERT_EQ(statusLine(), "Current line is incomplete.");
  type("<Down><C-Z><C-Y>");
  EXPECT_EQ(message(), "Redone: line 1, operator \"+\" taken out.  Current line is incomplete.");
  EXPECT_EQ(colours(25, 1), "3,0");
  // The report has 39 characters and two blanks follow it, so column 45 falls inside the second
  // message, which keeps the error colour.
  EXPECT_EQ(colours(25, 45), "12,0");
  // The cursor stays on the line until it is in order, as after any edit.
  type("<Down>");
  EXPECT_EQ(cursor().line, 0);
}

TEST_F(Undo, TypingPutBackShowsTheStoredTextAndKeepsTheCellOpen) {
  type("+<Enter>5<Enter><BackTab><BS>123");
  type("<C-Z>");
  EXPECT_EQ(text(4, 10, 23), std::string(13, ' ') + "5");
  // Marked again, as when the cell was entered: the first key decides.
  EXPECT_EQ(colours(4, 23), "15,1");
  // <End> drops the mark and keeps the text, so the 0 is appended to the 5.
  type("<End>0<Enter>");
  EXPECT_EQ(num(0), "50");
  EXPECT_EQ(result(), "50");
  // Here 7 replaces the marked 50, Ctrl-Z brings 50 back marked, and 8 replaces it whole; without
  // the mark the cell would not end as a plain 8.
  type("<BackTab>7<C-Z>8<Enter>");
  EXPECT_EQ(num(0), "8");
}

// The paste goes in above the line with 100, which moves from index 0 to 3. After the redo the
// result is 5 + 6 + 7 + 100 = 118.
TEST_F(Undo, AWholePasteIsTakenOutAndPutBackInOneStep) {
  type("+<Enter>100<Enter><Enter><Up>");
  driver.paste("5\n6\n7\n");
  ASSERT_EQ(driver.session().lastLine, 3);
  type("<C-Z>");
  EXPECT_EQ(message(), "Undone: 3 lines inserted at line 1 (taken out again).");
  EXPECT_EQ(driver.session().lastLine, 0);
  EXPECT_EQ(num(0), "100");
  EXPECT_EQ(result(), "100");
  type("<C-Y>");
  EXPECT_EQ(message(), "Redone: 3 lines inserted at line 1.");
  EXPECT_EQ(num(2), "7");
  EXPECT_EQ(result(), "118");
}

class UndoOnASavedSession : public WorksheetFixture {
 protected:
  // Empty so that each test starts the program itself, with its own start-up and first keys.
  void SetUp() override {}
  TempDir dir;
  // Takes its path from dir, so it must be declared after it; it is also destroyed first.
  WorkingDirectory cwd{dir.path()};
};

// The options screen's save and Ctrl-S mark the same saved state.
struct SaveWay {
  std::string name;
  std::string keys;  // saves the untitled session as budget.st
};

void PrintTo(const SaveWay& w, std::ostream* os) { *os << w.name; }

// Runs the same test once for each way of saving.
class UndoToTheSavedTape : public UndoOnASavedSession, public ::testing::WithParamInterface<SaveWay> {};

TEST_P(UndoToTheSavedTape, ClearsModifiedAndTheMarkAndEscQuitsAtOnce) {
  driver.start(StartUp{}, "<Enter><Enter><Enter>+<Enter>5<Enter><Enter>");
  // Only "budget" is typed as the name; the file checked below has .st added.
  type(GetParam().keys);
  ASSERT_FALSE(driver.session().modified);
  ASSERT_TRUE(std::filesystem::exists(dir / "budget.st"));
  // Stores two cells, operator and number, and so makes two undo steps beyond the saved state.
  type("+<Enter>2<Enter>");
  ASSERT_TRUE(driver.session().modified);
  EXPECT_NE(text(1, 25, 59).find("\"budget.st\"*"), std::string::npos) << text(1, 25, 59);
  type("<C-Z>");
  EXPECT_TRUE(driver.session().modified) << "one of the two stored cells is still there";
  type("<C-Z>");
  EXPECT_FALSE(driver.session().modified);
  // A blank stands where the asterisk was.
  EXPECT_NE(text(1, 25, 59).find("\"budget.st\" "), std::string::npos) << text(1, 25, 59);
  type("<C-Y>");
  EXPECT_TRUE(driver.session().modified);
  type("<C-Z><Esc>");
  EXPECT_TRUE(driver.exited()) << "no question: the tape is the saved one";
}

// Both key strings end back on the worksheet, so the test can go on typing lines after either.
INSTANTIATE_TEST_SUITE_P(Saves, UndoToTheSavedTape,
                         ::testing::Values(SaveWay{"OptionsScreen",
                                                   "<F1>" + repeat("<Down>", 15) + "<Enter>budget<Enter><Esc>"},
                                           SaveWay{"CtrlS", "<C-S>budget<Enter>"}),
                         [](const ::testing::TestParamInfo<SaveWay>& info) { return info.param.name; });

// The "+" and the 5 stored before the resume are two steps that Ctrl-Z could take back if the
// history outlived the session.
TEST_F(UndoOnASavedSession, AResumeStartsAFreshHistory) {
  test::writeFile(dir / "old.st", "Sumtrail session 1\n+\t1\t\n");
  driver.start(StartUp{}, "<Enter><Enter><Enter>+<Enter>5<Enter><Enter>");
  // Resume old session, past the question about the unsaved line.
  type("<F1>" + repeat("<Down>", 13) + "<Enter>Y<Enter>");
  type("<Down><Enter><Esc>");
  ASSERT_EQ(driver.session().sessionPath, "old.st");
  type("<C-Z>");
  EXPECT_EQ(message(), "Nothing to undo.");
  EXPECT_FALSE(driver.session().modified);
}

}  // namespace
}  // namespace sumtrail::test
