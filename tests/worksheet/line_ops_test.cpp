// Ctrl-D, Ctrl-U and Ctrl-A through the real program: which lines move, the
// paste buffer, the bookkeeping, the redraw and the evaluation afterwards.
#include <string>

#include "editing_fixture.h"

namespace sumtrail::test {
namespace {

class LineOps : public WorksheetFixture {
 protected:
  // Lines "+" "1" "L1" to "+" "n" "Ln".
  static std::string numbered(int n) {
    std::string keys;
    for (int i = 1; i <= n; ++i) {
      std::string label(1, 'L');
      label.append(std::to_string(i));
      keys += line("+", std::to_string(i), label);
    }
    return keys;
  }
  static std::string ups(int n) { return repeat("<Up>", n); }
  std::string lineTexts(int i) { return op(i) + "|" + num(i) + "|" + label(i); }
  std::string paste() {
    const LineTexts& b = driver.worksheet().pasteBuffer;
    return std::string(b.op.data()) + "|" + b.number.data() + "|" + b.label.data();
  }
  const Session& session() { return driver.session(); }
  const WorksheetState& worksheet() { return driver.worksheet(); }
};

TEST_F(LineOps, DeleteMovesTheLinesBelowUpAndUndeletePutsTheLineBack) {
  type(numbered(10) + ups(7));
  ASSERT_EQ(cursor().line, 3);
  type("<C-D>");
  EXPECT_EQ(session().lastLine, 8);
  EXPECT_EQ(paste(), "+|4|L4");
  EXPECT_EQ(lineTexts(2), "+|3|L3");
  EXPECT_EQ(lineTexts(3), "+|5|L5");
  EXPECT_EQ(lineTexts(8), "+|10|L10");
  EXPECT_EQ(lineTexts(9), "||");
  EXPECT_EQ(session().filledExtent, 3 * 8 + 2);
  // Redrawn: line 3 on row 7 holds the old line 4, line 9's row is blank.
  EXPECT_EQ(text(7, 10, 23), std::string(13, ' ') + "5");
  EXPECT_EQ(text(13, 1, 39), std::string(39, ' '));
  EXPECT_EQ(text(1, 6, 23), "4 of 9            ");
  // Everything below the deleted line is evaluated again.
  EXPECT_EQ(result(), "51");
  EXPECT_EQ(session().lines.result(3), 11.0);
  EXPECT_EQ((std::pair{cursor().line, cursor().column}), (std::pair{3, Column::Operator}));
  EXPECT_EQ(colours(7, 1), "0,7");

  type(ups(3) + "<C-U>");
  EXPECT_EQ(session().lastLine, 9);
  EXPECT_EQ(lineTexts(0), "+|4|L4");
  EXPECT_EQ(lineTexts(1), "+|1|L1");
  EXPECT_EQ(paste(), "+|4|L4");  // undelete leaves the buffer as it was
  EXPECT_EQ(result(), "55");
  EXPECT_EQ(text(4, 25, 39), "L4             ");
}

TEST_F(LineOps, DeletingTheLastLineLeavesTheCursorOnTheEmptyLineAfterIt) {
  type(numbered(2) + "<Up><Tab><Tab>");
  ASSERT_EQ(cursor().column, Column::Label);
  type("<C-D>");
  EXPECT_EQ(session().lastLine, 0);
  EXPECT_EQ(session().filledExtent, 2);
  EXPECT_EQ(cursor().line, 1);
  EXPECT_EQ(cursor().column, Column::Operator);
  EXPECT_EQ(colours(5, 1), "0,7");
  EXPECT_EQ(colours(5, 25), "7,0");
  // The empty line under the cursor counts in the total, though only one line is stored.
  EXPECT_EQ(text(1, 6, 23), "2 of 2            ");
  EXPECT_EQ(result(), "1");
}

TEST_F(LineOps, DeletingTheOnlyLineEmptiesTheWorksheet) {
  type("+<Enter>5<Enter><C-D>");
  EXPECT_EQ(session().lastLine, -1);
  EXPECT_EQ(session().filledExtent, 0);
  // The stored page count falls to zero, while the page counter on the screen goes on showing "1
  // of 1".
  EXPECT_EQ(session().pageCount, 0);
  EXPECT_EQ((std::pair{cursor().line, cursor().column}), (std::pair{0, Column::Operator}));
  EXPECT_EQ(text(1, 6, 23), "1 of 1            ");
  EXPECT_EQ(text(1, 64, 80), "1 of 1           ");
  EXPECT_EQ(text(4, 1, 39), std::string(39, ' '));
  EXPECT_EQ(result(), "0");
  // Nothing left to delete.
  type("<C-D>");
  // Ctrl-D on an empty worksheet must not copy a blank line over the last deleted one, or that
  // line could no longer be brought back.
  EXPECT_EQ(paste(), "+|5|");
}

TEST_F(LineOps, UndeleteAfterTheLastLineAppendsAndRepeats) {
  type(numbered(2) + "<Up><Up><C-D>");
  ASSERT_EQ(lineTexts(0), "+|2|L2");
  type("<Down><C-U>");
  EXPECT_EQ(session().lastLine, 1);
  EXPECT_EQ(lineTexts(1), "+|1|L1");
  EXPECT_EQ(result(), "3");
  type("<C-U>");
  EXPECT_EQ(session().lastLine, 2);
  EXPECT_EQ(lineTexts(1), "+|1|L1");
  EXPECT_EQ(lineTexts(2), "+|1|L1");
  EXPECT_EQ(result(), "4");
  EXPECT_EQ(text(1, 6, 23), "2 of 3            ");
}

TEST_F(LineOps, OnTheEmptyLineAfterTheLastInsertAndDeleteDoNothing) {
  type(numbered(2) + "<C-A><C-D>");
  EXPECT_EQ(session().lastLine, 1);
  EXPECT_EQ(paste(), "||");
  // Holds whenever no inserted line is pending, whatever modified says.
  EXPECT_FALSE(session().modified && worksheet().insertedLinePending);
  EXPECT_EQ(cursor().line, 2);
}

TEST_F(LineOps, ABlankLineHoldsTheCursorUntilItIsFilledIn) {
  type(numbered(2) + ups(2) + "<C-A>");
  EXPECT_EQ(lineTexts(0), "||");
  EXPECT_EQ(lineTexts(1), "+|1|L1");
  EXPECT_EQ(session().lastLine, 2);
  EXPECT_EQ(message(), "Please fill in new line.");
  EXPECT_EQ(colours(4, 1), "0,7");
  EXPECT_EQ(text(5, 1, 39), "       +              1 L1             ");
  // The results stay where they were until the new line is evaluated.
  EXPECT_EQ(session().lines.result(0), 1.0);
  EXPECT_EQ(session().lines.result(1), 3.0);
  // Each of these keys would move off the blank line, so the cursor has to be found where it was.
  type("<Down><Up><PgDn>");
  EXPECT_EQ((std::pair{cursor().line, cursor().column}), (std::pair{0, Column::Operator}));
  type("*<Enter>");
  EXPECT_EQ(message(), "Please fill in new line.");
  EXPECT_EQ(cursor().column, Column::Number);
  type("<Down>");
  EXPECT_EQ(cursor().line, 0);
  type("3<Enter>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(cursor().column, Column::Label);
  // Filled in, the line is evaluated from the first line on.
  EXPECT_EQ(session().lines.result(0), 0.0);
  // Traced from zero: 0 * 3 = 0, then 0 + 1 = 1, then 1 + 2 = 3.
  EXPECT_EQ(session().lines.result(1), 1.0);
  EXPECT_EQ(result(), "3");
  // The label stays optional.
  type("<Enter>");
  EXPECT_EQ(cursor().line, 1);
  EXPECT_FALSE(worksheet().insertedLinePending);
}

TEST_F(LineOps, DeletingABlankInsertedLineEmptiesThePasteBuffer) {
  type(numbered(26) + "<Up><C-A>");
  EXPECT_EQ(session().pageCount, 2);
  EXPECT_EQ(text(1, 64, 80), "1 of 2           ");
  type("<C-D>");
  EXPECT_EQ(session().pageCount, 1);
  EXPECT_EQ(session().lastLine, 25);
  EXPECT_EQ(paste(), "||");
  EXPECT_EQ(message(), "");
  EXPECT_FALSE(worksheet().insertedLinePending);
  // With a blank buffer there is nothing to insert, so the worksheet keeps its 26 lines.
  type("<C-U>");
  EXPECT_EQ(session().lastLine, 25);
  EXPECT_EQ(lineTexts(25), "+|26|L26");
}

TEST_F(LineOps, AStandingMessageBlocksInsertAndUndeleteButNotDelete) {
  type(numbered(3) + "<Up><C-D>");  // the buffer holds line 2
  type(ups(2) + "<Tab><BS><Enter>");
  ASSERT_EQ(message(), "Current line is incomplete.");
  type("<C-A><C-U>");
  EXPECT_EQ(session().lastLine, 1);
  EXPECT_EQ(lineTexts(0), "+||L1");
  type("<C-D>");
  EXPECT_EQ(session().lastLine, 0);
  EXPECT_EQ(lineTexts(0), "+|2|L2");
  // The incomplete line goes into the buffer as it stands, without its number.
  EXPECT_EQ(paste(), "+||L1");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(result(), "2");
}

TEST_F(LineOps, TheTextBeingTypedIsDroppedWhenTheLinesChange) {
  type(numbered(2) + "<Up><End>-");
  ASSERT_EQ(text(5, 1, 8), "      +-");
  type("<C-A>");
  EXPECT_EQ(lineTexts(2), "+|2|L2");
  EXPECT_EQ(text(6, 1, 8), "       +");
  EXPECT_EQ(cursor().line, 1);
}

TEST_F(LineOps, OnlyDeleteTakesTheIntermediateResultAway) {
  type(numbered(3) + "<Up><C-D><Up><Tab><Tab><F2>");
  ASSERT_TRUE(worksheet().intermediateShown);
  type("<C-U>");
  EXPECT_TRUE(worksheet().intermediateShown);
  EXPECT_EQ(colours(20, 34), "1,7");
  type("<C-A>");
  EXPECT_TRUE(worksheet().intermediateShown);
  // Ctrl-A left the cursor on the blank line, so that is the line deleted here; even this takes
  // the intermediate result away.
  type("<C-D>");
  EXPECT_FALSE(worksheet().intermediateShown);
  EXPECT_NE(colours(20, 34), "1,7");
}

}  // namespace
}  // namespace sumtrail::test
