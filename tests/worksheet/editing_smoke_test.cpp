/*
 * Types one line into a freshly started worksheet and checks the marked cell, the stored texts,
 * the cursor's column and the drawn row.
 */
#include "editing_fixture.h"

namespace sumtrail::test {
namespace {

using MainLoop = WorksheetFixture;

TEST_F(MainLoop, FirstPassMarksTheOperatorCellOfLineZero) {
  EXPECT_EQ(colours(4, 1), "0,7");
  EXPECT_EQ(colours(4, 8), "0,7");
  type("+<Enter>5<Enter>");
  EXPECT_EQ(op(0), "+");
  EXPECT_EQ(num(0), "5");
  EXPECT_EQ(cursor().column, Column::Label);
  EXPECT_EQ(text(4, 1, 23), "       + " + std::string(13, ' ') + "5");
}

}  // namespace
}  // namespace sumtrail::test
