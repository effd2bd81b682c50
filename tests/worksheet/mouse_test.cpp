// The mouse on the worksheet: a click moves to a cell as the keys would, and
// only where they could; the wheel moves three lines.
#include <string>

#include "editing_fixture.h"

namespace sumtrail::test {
namespace {

using Clicking = WorksheetFixture;

// Rows 4 to 16 hold lines 0 to 12 of a page, rows 4 to 16 again from column
// 42 on lines 13 to 25; the number cell runs from column 10 (51), the label
// from column 25 (66).
constexpr int kNumberColumn = 12;
constexpr int kLabelColumn = 27;

TEST_F(Clicking, AClickOnANumberCellEndsTheCellAsAMoveAndEditsThatCell) {
  type(line("+", "10") + line("+", "20") + line("+", "30"));
  type("<Up><Up><Up>4");  // typed into the operator cell of line 0, not yet stored
  driver.click(5, kNumberColumn);
  // The typed text was checked and refused as a move's would be: the cell stays.
  EXPECT_EQ(message(), "Not a valid Sumtrail operator.  Please correct.");
  EXPECT_EQ(cursor().line, 0);
  type("<BS><BS>-");
  driver.click(5, kNumberColumn);
  EXPECT_EQ(op(0), "-");
  EXPECT_EQ(result(), "40");
  EXPECT_EQ(cursor().line, 1);
  EXPECT_EQ(cursor().column, Column::Number);
  EXPECT_EQ(colours(5, 10), "0,7");  // the cell is marked
  type("<BS>5<Enter>");
  EXPECT_EQ(num(1), "25");
  EXPECT_EQ(result(), "45");
}

TEST_F(Clicking, AClickPastWhereTheKeysCouldGoIsRefused) {
  type(line("+", "10"));
  driver.click(8, kNumberColumn);  // line 4, far below the end
  EXPECT_EQ(cursor().line, 1);
  EXPECT_EQ(cursor().column, Column::Operator);
  driver.click(5, kNumberColumn);  // the number cell of the line not yet begun
  EXPECT_EQ(cursor().line, 1);
  EXPECT_EQ(cursor().column, Column::Operator);
  driver.click(4, kLabelColumn);  // back up: always allowed
  EXPECT_EQ(cursor().line, 0);
  EXPECT_EQ(cursor().column, Column::Label);
  // Between the cells, and outside the lines, a click does nothing.
  driver.click(4, 9);
  driver.click(20, 5);
  EXPECT_EQ(cursor().line, 0);
  EXPECT_EQ(cursor().column, Column::Label);
}

TEST_F(Clicking, WhileTheLineIsIncompleteAClickStaysOnItsLine) {
  type(line("+", "5") + line("+", "6") + "<Up><Up><Tab><BS><Enter>");
  ASSERT_EQ(message(), "Current line is incomplete.");
  driver.click(5, kNumberColumn);
  EXPECT_EQ(cursor().line, 0);
  driver.click(4, kNumberColumn);
  EXPECT_EQ(cursor().column, Column::Number);
}

TEST_F(Clicking, AClickInTheOpenLabelMovesTheTypingCursor) {
  type("+<Enter>1<Enter>abcdef");
  driver.click(4, 27);  // on the "c"
  type("X<Enter>");
  EXPECT_EQ(label(0), "abXdef");
}

TEST_F(Clicking, TheWheelMovesThreeLinesAsFarAsTheKeysWouldGo) {
  type(ones(8));
  type("<Up><Up><Up><Up><Up><Up><Up><Up>");
  ASSERT_EQ(cursor().line, 0);
  driver.mouse(wheelAt(false, 10, 10));
  EXPECT_EQ(cursor().line, 3);
  driver.mouse(wheelAt(false, 10, 10));
  driver.mouse(wheelAt(false, 10, 10));
  EXPECT_EQ(cursor().line, 8);  // the line after the last, and no further
  driver.mouse(wheelAt(true, 10, 10));
  EXPECT_EQ(cursor().line, 5);
  driver.mouse(wheelAt(true, 10, 10));
  driver.mouse(wheelAt(true, 10, 10));
  EXPECT_EQ(cursor().line, 0);
}

TEST_F(Clicking, TheWheelTurnsThePageWhereTheLinesRunOver) {
  type(ones(30));
  type("<PgUp>");
  ASSERT_EQ(cursor().page, 1);
  for (int i = 0; i < 9; ++i) driver.mouse(wheelAt(false, 10, 10));
  EXPECT_EQ(cursor().line, 27);
  EXPECT_EQ(cursor().page, 2);
  EXPECT_EQ(text(1, 64, 69), "2 of 2");
  EXPECT_EQ(text(5, 10, 23), "             1");  // line 27 on row 5
}

using CtrlC = WorksheetFixture;

TEST_F(CtrlC, AsksTheQuitQuestionAsEscDoesAndTypesNothing) {
  type("+<Enter>12<C-C>");
  EXPECT_EQ(message(), "Do you want to quit without saving changes? (Y/N): N");
  type("<Enter>3<Enter>");
  EXPECT_EQ(num(0), "123");
  type("<C-C>y<Enter>");
  EXPECT_TRUE(driver.exited());
}

TEST_F(CtrlC, QuitsAtOnceWhenNothingChanged) {
  type("<C-C>");
  EXPECT_TRUE(driver.exited());
}

}  // namespace
}  // namespace sumtrail::test
