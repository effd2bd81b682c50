// The tape edits on a session built by hand: the bookkeeping they keep in
// step, and the description of each change they return.
#include "worksheet/tape_edits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/operand_cache.h"
#include "records/settings.h"

namespace sumtrail::test {
namespace {

class TapeEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    initSession(s);
    initPrintSetup(print);
    // An ASSERT that fails in SetUp keeps the test body from running, so no test goes on to store
    // cells without room for its lines.
    ASSERT_TRUE(growStore(s.lines, 60));
  }

  // Lines "+" "1" to "+" "n", with label "Ln", as if typed.
  void fill(int n) {
    for (int i = 0; i < n; ++i) {
      at(i, Column::Operator);
      (void)storeCell(s, Column::Operator, "+");
      at(i, Column::Number);
      (void)storeCell(s, Column::Number, std::to_string(i + 1));
      at(i, Column::Label);
      (void)storeCell(s, Column::Label, "L" + std::to_string(i + 1));
    }
    // Storing a cell marks the session modified. The mark is cleared here so that a later check of
    // it speaks for the edit under test and not for this preparation.
    s.modified = false;
  }

  void at(int line, Column column) { sumtrail::placeCursor(s.cursor, line, column); }

  std::string number(int line) const { return std::string(s.lines.numText(line)); }

  Session s;
  PrintSetup print;
};

TEST_F(TapeEdits, StoringACellKeepsTheBookkeepingAndSaysWhatChanged) {
  fill(3);
  EXPECT_EQ(s.lastLine, 2);
  EXPECT_EQ(s.filledExtent, 3 * 2 + 2);
  at(1, Column::Number);
  const TapeChange change = storeCell(s, Column::Number, "50").value();
  EXPECT_EQ(change.kind, TapeChangeKind::Cell);
  EXPECT_EQ(change.line, 1);
  EXPECT_EQ(change.column, Column::Number);
  EXPECT_EQ(change.oldText, "2");
  EXPECT_EQ(change.newText, "50");
  EXPECT_EQ(number(1), "50");
  EXPECT_TRUE(s.modified);

  // A label of blanks alone is stored as none.
  at(1, Column::Label);
  EXPECT_EQ(storeCell(s, Column::Label, "   ").value().newText, "");
  EXPECT_EQ(s.lines.labelText(1), "");

  // Emptying the last filled cell gives the line back.
  at(2, Column::Number);
  (void)storeCell(s, Column::Number, "");
  at(2, Column::Operator);
  (void)storeCell(s, Column::Operator, "");
  EXPECT_EQ(s.filledExtent, 3 * 1 + 2);
}

TEST_F(TapeEdits, AStoreThatLeavesTheCellAsItWasIsNoChange) {
  struct Case {
    Column column;
    const char* text;
  };
  // Line 3 is blank; its label and the label of a filled line are empty.
  fill(2);
  at(1, Column::Label);
  (void)storeCell(s, Column::Label, "");
  for (const Case& c : {Case{Column::Operator, "+"}, Case{Column::Number, "2"}, Case{Column::Label, ""},
                        Case{Column::Label, " "}, Case{Column::Label, "               "}}) {
    SCOPED_TRACE(std::string(c.text) + "|");
    for (const int line : {1, 2}) {
      if (line == 2 && c.column != Column::Label) continue;
      at(line, c.column);
      s.modified = false;
      const TapeShape shape = shapeOf(s);
      const std::int32_t changedFirst = s.lines.changedFirst;
      EXPECT_FALSE(storeCell(s, c.column, c.text).has_value()) << "line " << line;
      EXPECT_FALSE(s.modified);
      EXPECT_EQ(shapeOf(s), shape);
      EXPECT_EQ(s.lines.changedFirst, changedFirst) << "nothing for the evaluation to go over";
    }
  }
}

TEST_F(TapeEdits, InsertAndDeleteMoveTheLinesAndCarryTheirTexts) {
  fill(5);
  const TapeChange removed = deleteLine(s, 1);
  EXPECT_EQ(removed.kind, TapeChangeKind::Delete);
  ASSERT_EQ(removed.lines.size(), 1u);
  EXPECT_EQ(fixedView(removed.lines[0].number), "2");
  EXPECT_EQ(fixedView(removed.lines[0].label), "L2");
  EXPECT_EQ(s.lastLine, 3);
  EXPECT_EQ(number(1), "3");
  // The lines below the deleted one moved up, so the last slot they left, index 4, must not keep a
  // second copy of "5".
  EXPECT_TRUE(lineTexts(s.lines, 4).empty());
  EXPECT_EQ(s.pageCount, 1);

  // The texts returned by the delete are enough to reverse it: put in at the same index, they make
  // the numbers read 1 to 5 again.
  const TapeChange put = insertLine(s, 1, removed.lines[0]);
  EXPECT_EQ(put.kind, TapeChangeKind::Insert);
  EXPECT_EQ(put.lines, removed.lines);
  EXPECT_EQ(s.lastLine, 4);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(number(i), std::to_string(i + 1));
  EXPECT_EQ(s.filledExtent, 3 * 4 + 2);

  (void)insertLine(s, 0);  // a blank line keeps the filled part where it ends
  EXPECT_EQ(s.lastLine, 5);
  EXPECT_TRUE(lineTexts(s.lines, 0).empty());
  // The blank line went in at the top and pushed the filled ones down by one, so the extent grows
  // from 14 to 17.
  EXPECT_EQ(s.filledExtent, 3 * 5 + 2);
}

TEST_F(TapeEdits, ManyLinesGoInAsOneChangeBeforeTheLineGiven) {
  fill(3);
  std::vector<LineTexts> pasted(2);
  setFixed(pasted[0].op, "-");
  setFixed(pasted[0].number, "10");
  setFixed(pasted[1].op, "*");
  setFixed(pasted[1].number, "4");
  setFixed(pasted[1].label, "four");
  const TapeChange put = insertLines(s, 1, pasted);
  EXPECT_EQ(put.kind, TapeChangeKind::Insert);
  EXPECT_EQ(put.line, 1);
  EXPECT_EQ(put.lines, pasted);
  EXPECT_EQ(s.lastLine, 4);
  std::string numbers;
  for (int i = 0; i <= s.lastLine; ++i) numbers += number(i) + " ";
  // The first pasted line takes index 1 itself, and the old lines "2" and "3" move down by two
  // with their labels.
  EXPECT_EQ(numbers, "1 10 4 2 3 ");
  EXPECT_EQ(s.lines.labelText(2), "four");
  EXPECT_EQ(s.lines.labelText(3), "L2");
  EXPECT_EQ(s.filledExtent, 3 * 4 + 2);
  EXPECT_TRUE(s.modified);

  // After the last line, the lines go on the end.
  (void)insertLines(s, s.lastLine + 1, pasted);
  EXPECT_EQ(s.lastLine, 6);
  EXPECT_EQ(number(6), "4");
  // The index after the last line, here 5, is accepted: the two lines take indexes 5 and 6, and
  // the extent becomes 20.
  EXPECT_EQ(s.filledExtent, 3 * 6 + 2);
}

TEST_F(TapeEdits, ClearingTheTapeStartsANewBlankOneAndKeepsTheOldLinesInTheChange) {
  fill(40);
  // The store must be larger than 20 lines beforehand, or the capacity of 20 checked below would
  // not show that it was replaced by a smaller one.
  ASSERT_GT(s.lines.capacity, 40);
  at(30, Column::Number);
  s.modified = true;
  s.sessionPath = "BUDGET.SUM";
  s.runningValue = 12;
  s.memories.fill(3);
  setFixed(print.title1, "Budget");
  setFixed(print.destination, "F");

  const std::optional<TapeChange> change = clearTape(s, print);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->kind, TapeChangeKind::Clear);
  ASSERT_EQ(change->lines.size(), 40u);
  EXPECT_EQ(fixedView(change->lines[39].label), "L40");
  EXPECT_EQ(s.lines.capacity, 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(lineTexts(s.lines, i).empty());
    EXPECT_EQ(s.lines.result(i), 0.0);
  }
  EXPECT_EQ(s.lastLine, -1);
  EXPECT_EQ(s.filledExtent, 0);
  // A tape without lines has no pages, although the cursor still stands on page 1.
  EXPECT_EQ(s.pageCount, 0);
  EXPECT_EQ(s.cursor.line, 0);
  EXPECT_EQ(s.cursor.page, 1);
  EXPECT_EQ(s.cursor.rowInPage, 0);
  EXPECT_EQ(s.cursor.pageFirstLine, 0);
  EXPECT_EQ(s.cursor.cellNumber, 1);
  EXPECT_EQ(s.cursor.column, Column::Operator);
  EXPECT_FALSE(s.modified);
  EXPECT_TRUE(s.sessionPath.empty());
  EXPECT_EQ(s.runningValue, 0.0);
  for (double m : s.memories) EXPECT_EQ(m, 0.0);
  // Print texts have a fixed width, so a cleared title reads as 78 blanks and not as an empty
  // string. The destination is a setting and outlives the tape.
  EXPECT_EQ(fixedView(print.title1), std::string(78, ' '));
  EXPECT_EQ(fixedView(print.header2), std::string(78, ' '));
  EXPECT_EQ(fixedView(print.destination), "F");
}

TEST_F(TapeEdits, WithoutMemoryForTheNewLinesZapKeepsTheOldTape) {
  fill(1);
  s.lines.blockLimit = 100;  // too small for 20 label slots
  EXPECT_FALSE(clearTape(s, print));
  // A clear that fails returns no change and leaves the old store with its lines, so there is
  // nothing to restore.
  EXPECT_EQ(s.lines.capacity, 60);
  EXPECT_EQ(s.lines.opText(0), "+");
  EXPECT_EQ(s.lastLine, 0);
}

// A session file holds at most 4,090 lines, and the store's arrays stop
// short of 4,100. Grown by less than ten lines, the store reached 4,093, so
// three free lines followed a tape of 4,090 and one more line could be typed
// into a tape no file could take back.
TEST_F(TapeEdits, TheStoreGrowsInStepsOfTenAndNeverPastTheLinesAFileMayHold) {
  const std::vector<LineTexts> lines(4087, makeLineTexts("+", "1"));
  ASSERT_EQ(makeRoom(s, 4087), 4087);
  (void)insertLines(s, 0, lines);
  ASSERT_EQ(s.lastLine, 4086);
  EXPECT_EQ(s.lines.capacity, 4090);
  for (const int more : {1, 2, 3}) EXPECT_EQ(makeRoom(s, more), 0) << more;
  EXPECT_EQ(s.lines.capacity, 4090);

  // A ZAP of a full tape taken back: the lines come back with no room after them.
  (void)insertLines(s, 0, std::vector<LineTexts>(3, makeLineTexts("+", "1")));
  ASSERT_EQ(s.lastLine, 4089);
  const TapeShape full = shapeOf(s);
  std::optional<TapeChange> zap = clearTape(s, print);
  ASSERT_TRUE(zap);
  ASSERT_TRUE(takeBack(s, RecordedChange{std::move(*zap), full, shapeOf(s)}));
  EXPECT_EQ(s.lastLine, 4089);
  EXPECT_EQ(s.lines.capacity, 4090);
}

TEST_F(TapeEdits, OnlyAnEvaluationThatReachedZapClearsTheTape) {
  fill(2);
  RecalcOutcome outcome;
  EXPECT_FALSE(clearIfZapReached(s, print, outcome));
  EXPECT_EQ(s.lastLine, 1);
  outcome.zapReached = true;
  EXPECT_TRUE(clearIfZapReached(s, print, outcome));
  EXPECT_EQ(s.lastLine, -1);
}

TEST_F(TapeEdits, AResumedTapeTakesThePlaceOfAllLinesAndStartsUnmodified) {
  fill(3);
  s.modified = true;
  s.memories.fill(2);
  SessionFileContents contents;
  ASSERT_TRUE(growStore(contents.lines, 20));
  setLineTexts(contents.lines, 0, makeLineTexts("-"));
  contents.lastLine = 0;
  contents.filledExtent = 1;
  contents.pageCount = 1;
  const TapeChange change = replaceTape(s, std::move(contents), "tapes/march.st");
  EXPECT_EQ(change.kind, TapeChangeKind::Replace);
  EXPECT_EQ(s.lastLine, 0);
  EXPECT_EQ(s.lines.capacity, 20);
  EXPECT_EQ(s.sessionPath, "tapes/march.st");
  EXPECT_FALSE(s.modified);
  for (double m : s.memories) EXPECT_EQ(m, 0.0);
}

}  // namespace
}  // namespace sumtrail::test
