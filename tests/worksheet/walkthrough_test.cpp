// Whole calculations typed key by key, with the windows looked at after each
// step: one entry's road from the keyboard to the result window, and the
// sessions that show what is evaluated when and what the memories hold.
#include <cmath>
#include <string>

#include "editing_fixture.h"

namespace sumtrail::test {
namespace {

class Walkthrough : public WorksheetFixture {
 protected:
  // Writes a mark into a window, so a test can tell whether it was redrawn.
  void scribble(int row, int column) {
    const Cell x{'X', 0x07};
    for (int c = column; c < column + 14; ++c) driver.screen().writeCells(0, row, c, {&x, 1});
  }
  double resultOf(int i) { return driver.session().lines.result(i); }
  const Session& session() { return driver.session(); }
};

TEST_F(Walkthrough, TheRoadOfOneEntry) {
  type("+");
  EXPECT_EQ(text(4, 1, 8), "       +");
  type("<Enter>");
  EXPECT_EQ(op(0), "+");
  EXPECT_EQ(statusLine(), "");
  EXPECT_EQ(cursor().column, Column::Number);
  EXPECT_EQ(colours(4, 10), "0,7");
  EXPECT_EQ(result(), "0");
  type("5<Enter>");
  EXPECT_EQ(num(0), "5");
  EXPECT_EQ(session().filledExtent, 2);
  EXPECT_EQ(result(), "5");
  EXPECT_EQ(cursor().column, Column::Label);
  type("<Enter>");

  // A binary operator on a new last line stores the previous result and
  // redraws nothing; its number then evaluates that line alone.
  scribble(18, 34);
  type("*<Enter>");
  EXPECT_EQ(resultOf(1), 5.0);
  EXPECT_EQ(resultWindow(), std::string(14, 'X'));
  scribble(24, 63);  // a full evaluation would redraw the memories
  type("3<Enter>");
  EXPECT_EQ(result(), "15");
  EXPECT_EQ(memory(10), std::string(14, 'X'));

  // With labels off Enter after the number goes on to the next line.
  driver.program().settings.labelsOn = false;
  type("<Enter>-<Enter>1<Enter>");
  EXPECT_EQ((std::pair{cursor().line, cursor().column}), (std::pair{3, Column::Operator}));
  EXPECT_EQ(result(), "14");

  // A number changed higher up evaluates the whole session from line 0.
  type("<Up><Up><Up><Tab><BS>2<Enter>");
  EXPECT_EQ(resultOf(0), 2.0);
  EXPECT_EQ(resultOf(1), 6.0);
  EXPECT_EQ(result(), "5");
}

TEST_F(Walkthrough, AStoredMemoryFollowsTheLinesAboveIt) {
  type(line("+", "5"));
  EXPECT_EQ(result(), "5");
  type(line("*", "3"));
  EXPECT_EQ(result(), "15");
  scribble(18, 1);  // M1's window, so a redraw shows
  type("str1<Enter>");
  EXPECT_EQ(memory(1), "15");
  EXPECT_EQ(memory(2), "0");
  EXPECT_EQ(cursor().column, Column::Label);
  type("<Enter>-<Enter>m1<Enter><Enter>");
  EXPECT_EQ(result(), "0");
  EXPECT_EQ(resultOf(0), 5.0);
  EXPECT_EQ(resultOf(1), 15.0);
  EXPECT_EQ(resultOf(2), 15.0);
  EXPECT_EQ(resultOf(3), 0.0);

  // Line 0 becomes "+" "2": everything again, the memory included.
  type("<Up><Up><Up><Up><Tab><BS>2<Enter>");
  EXPECT_EQ(resultOf(0), 2.0);
  EXPECT_EQ(resultOf(1), 6.0);
  EXPECT_EQ(resultOf(2), 6.0);
  EXPECT_EQ(resultOf(3), 0.0);
  EXPECT_EQ(memory(1), "6");
  EXPECT_EQ(result(), "0");

  // Without its STR1 line the memory holds 0 and the last line subtracts 0.
  type("<Down><Down><BackTab><BackTab>");
  ASSERT_EQ((std::pair{cursor().line, cursor().column}), (std::pair{2, Column::Operator}));
  type("<BS><BS><BS><BS>+<Enter>");
  EXPECT_EQ(message(), "Current line is incomplete.");
  EXPECT_EQ(memory(1), "6");
  type("<BackTab><BS>sqrt<Enter>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(memory(1), "0");
  EXPECT_DOUBLE_EQ(resultOf(2), std::sqrt(6.0));
  EXPECT_DOUBLE_EQ(resultOf(3), std::sqrt(6.0));
}

TEST_F(Walkthrough, AMemoryReadAboveItsStoreLineIsZeroAfterAFullEvaluation) {
  type(line("+", "m4") + line("+", "7") + "str4<Enter><Enter>");
  EXPECT_EQ(memory(4), "7");
  EXPECT_EQ(result(), "7");
  type("<Up><Up><Tab><BS>8<Enter>");
  EXPECT_EQ(resultOf(0), 0.0);
  EXPECT_EQ(resultOf(1), 8.0);
  EXPECT_EQ(memory(4), "8");
}

TEST_F(Walkthrough, AFunctionOnANewLastLineIsShownAtOnce) {
  type(line("+", "16"));
  type("sqrt<Enter>");
  EXPECT_EQ(result(), "4");
  EXPECT_EQ(cursor().column, Column::Label);
  // A number on a function line makes it invalid, and nothing is computed.
  driver.session().lines.result(1) = 99.0;
  type("<BackTab>9<Enter>");
  EXPECT_EQ(message(), "Current line is invalid.");
  EXPECT_EQ(resultOf(1), 99.0);
  EXPECT_EQ(cursor().column, Column::Label);
  type("<Down>");
  EXPECT_EQ(cursor().line, 1);
  type("<BackTab><BS><Enter>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(resultOf(1), 4.0);
}

TEST_F(Walkthrough, StoreAndRecallAMemory) {
  type(line("+", "5") + "str3<Enter><Enter>");
  EXPECT_EQ(memory(3), "5");
  type(line("+", "m3"));
  EXPECT_EQ(num(2), "M3");
  EXPECT_EQ(result(), "10");
  EXPECT_EQ(memory(3), "5");
}

TEST_F(Walkthrough, AMemoryStoredTwiceHoldsTheLaterValue) {
  type(line("+", "2") + "str1<Enter><Enter>");
  EXPECT_EQ(memory(1), "2");
  type(line("*", "10") + "str1<Enter><Enter>");
  EXPECT_EQ(memory(1), "20");
  type(line("+", "m1"));
  EXPECT_EQ(result(), "40");
  EXPECT_EQ(memory(1), "20");
  // A full evaluation passes through both stores and ends with the same.
  type("<Up><Up><Up><Up><Up><Tab><BS>3<Enter>");
  EXPECT_EQ(memory(1), "30");
  EXPECT_EQ(result(), "60");
}

TEST_F(Walkthrough, MemoryTenIsTheBottomRightWindow) {
  type(line("+", "9") + "str10<Enter>");
  EXPECT_EQ(memory(10), "9");
  EXPECT_EQ(text(24, 78, 80), "M10");
  EXPECT_EQ(memory(1), "0");
  type("<Enter>str11<Enter>");
  EXPECT_EQ(message(), "Not a valid Sumtrail operator.  Please correct.");
  type("<BS><BS><BS><BS><BS>+<Enter>m11<Enter>");
  EXPECT_EQ(message(), "Not a valid number.  Please correct.");
  type("<BS><BS>10<Enter>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(num(2), "M10");
  EXPECT_EQ(result(), "18");
}

TEST_F(Walkthrough, DivisionByAMemoryHoldingZeroIsRefused) {
  type(line("+", "4") + "/<Enter>m2<Enter>");
  EXPECT_EQ(message(), "Division by zero is impossible.");
  EXPECT_EQ(colours(25, 1), "12,0");
  EXPECT_EQ(num(1), "");
  type("<BS><BS>2<Enter>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(result(), "2");
}

TEST_F(Walkthrough, AStoreOnTheLastLineRedrawsOnlyItsOwnWindow) {
  type(line("+", "5") + line("+", "1"));
  scribble(18, 1);
  type("str5<Enter><Enter>");
  EXPECT_EQ(memory(5), "6");
  EXPECT_EQ(memory(1), std::string(14, 'X'));
  EXPECT_EQ(result(), "6");
}

TEST_F(Walkthrough, StoreLineInTheMiddleReevaluatesEverything) {
  type(line("+", "5") + line("+", "1") + line("+", "1"));
  scribble(18, 1);
  type("<Up><Up><BS>str2<Enter>");
  // A STRn with a number is invalid: nothing yet.
  EXPECT_EQ(message(), "Current line is invalid.");
  EXPECT_EQ(memory(2), "0");
  type("<BackTab><BS><Enter>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(memory(2), "5");
  EXPECT_EQ(memory(1), "0");  // all ten windows were drawn again
  EXPECT_EQ(result(), "6");
}

}  // namespace
}  // namespace sumtrail::test
