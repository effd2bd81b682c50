// The history record on its own: its bounds, what it drops when a new change
// comes after an undo, and where it puts the saved state.
#include "records/tape_history.h"

#include <gtest/gtest.h>

#include <string>

namespace sumtrail::test {
namespace {

TapeChange cell(std::int32_t line, std::string from, std::string to) {
  TapeChange c;
  c.kind = TapeChangeKind::Cell;
  c.line = line;
  c.column = Column::Number;
  c.oldText = std::move(from);
  c.newText = std::move(to);
  return c;
}

TapeChange zap(std::size_t lines, std::string name) {
  TapeChange c;
  c.kind = TapeChangeKind::Clear;
  c.oldText = std::move(name);
  c.lines.resize(lines);
  return c;
}

TapeShape lines(std::int32_t count) { return TapeShape{count - 1, 3 * (count - 1) + 2, 1}; }

TEST(TapeHistory, KeepsTheNewestThousandStepsAndDropsTheOldestFirst) {
  TapeHistory h;
  for (int i = 0; i < 1005; ++i) h.record(cell(i % 50, std::to_string(i), std::to_string(i + 1)), lines(50));
  EXPECT_EQ(h.steps(), kHistorySteps);
  EXPECT_EQ(h.undoSteps(), kHistorySteps);
  EXPECT_LT(h.bytes(), std::size_t{1} << 20);
  // The last step undone first; after all thousand nothing older is left.
  EXPECT_EQ(h.undo().changes.front().change.newText, "1005");
  while (h.canUndo()) h.undo();
  EXPECT_EQ(h.redo().changes.front().change.oldText, "5");
}

TEST(TapeHistory, FullTapeZapsAreBoundedByBytesAndTheNewestAlwaysStays) {
  TapeHistory h;
  for (int i = 0; i < 100; ++i) h.record(zap(4090, "budget.st"), TapeShape{});
  EXPECT_LE(h.bytes(), kHistoryBytes);
  EXPECT_GE(h.steps(), 20U);
  EXPECT_LT(h.steps(), 100U);
  // A step larger than the whole bound is still kept, alone.
  TapeHistory tiny;
  tiny.record(zap(4090, ""), TapeShape{});
  EXPECT_EQ(tiny.steps(), 1U);
}

TEST(TapeHistory, ANewChangeAfterAnUndoDropsTheRedoStepsAndASavedStateAmongThem) {
  TapeHistory h;
  h.reset(lines(1));
  h.record(cell(0, "1", "2"), lines(1));
  h.record(cell(0, "2", "3"), lines(1));
  h.markSaved();
  h.undo();
  h.undo();
  EXPECT_FALSE(h.atSavedState());
  EXPECT_EQ(h.redoSteps(), 2U);
  h.record(cell(0, "1", "9"), lines(1));
  EXPECT_FALSE(h.canRedo());
  // The saved tape went with the redo steps: no state of the history is it now.
  h.undo();
  EXPECT_FALSE(h.atSavedState());
  h.redo();
  EXPECT_FALSE(h.atSavedState());
}

TEST(TapeHistory, TheSavedStateIsFoundAgainByUndoAndRedo) {
  TapeHistory h;
  h.reset(lines(1));
  EXPECT_TRUE(h.atSavedState());
  h.record(cell(0, "1", "2"), lines(1));
  EXPECT_FALSE(h.atSavedState());
  h.undo();
  EXPECT_TRUE(h.atSavedState());
  h.redo();
  h.markSaved();
  h.undo();
  EXPECT_FALSE(h.atSavedState());
  h.redo();
  EXPECT_TRUE(h.atSavedState());
  // A session adopted from a recovery file is not the one on disk.
  h.reset(lines(2), false);
  EXPECT_FALSE(h.atSavedState());
}

TEST(TapeHistory, AZapStepCarriesTheClearedSessionsNameAndSavedState) {
  TapeHistory h;
  h.reset(lines(3));
  // "ZAP" stored, then the clearing it reached, as one step.
  h.record(cell(3, "", "ZAP"), lines(4));
  h.recordWithLast(zap(4, "budget.st"), TapeShape{});
  ASSERT_EQ(h.steps(), 1U);
  // The blank session after a ZAP has nothing to lose.
  EXPECT_TRUE(h.atSavedState());

  HistoryStep& undone = h.undo();
  ASSERT_EQ(undone.changes.size(), 2U);
  EXPECT_TRUE(undone.newSession);
  EXPECT_EQ(undone.otherPath, "budget.st");
  EXPECT_EQ(undone.changes.front().before, lines(3));
  // Back before the ZAP, at the tape last saved under budget.st.
  EXPECT_TRUE(h.atSavedState());
  h.redo();
  EXPECT_TRUE(h.atSavedState());
}

TEST(TapeHistory, EachChangeRemembersTheShapeBeforeIt) {
  TapeHistory h;
  h.reset(lines(2));
  h.record(cell(2, "", "+"), lines(3));
  h.record(cell(2, "", "5"), TapeShape{2, 8, 1});
  EXPECT_EQ(h.undo().changes.front().before, lines(3));
  EXPECT_EQ(h.undo().changes.front().before, lines(2));
  const std::uint64_t count = h.changeCount();
  h.redo();
  EXPECT_GT(h.changeCount(), count);
}

}  // namespace
}  // namespace sumtrail::test
