#include "records/tape_history.h"

#include <utility>

namespace sumtrail {

namespace {

// What a text holds on the heap beyond the string itself (none while it is
// short enough to live inside it).
std::size_t heapBytes(const std::string& text) {
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

std::size_t bytesOf(const HistoryStep& step) {
  std::size_t n = sizeof(HistoryStep) + heapBytes(step.otherPath) + step.changes.capacity() * sizeof(RecordedChange);
  for (const RecordedChange& c : step.changes) {
    n += heapBytes(c.change.oldText) + heapBytes(c.change.newText);
    n += c.change.lines.capacity() * sizeof(LineTexts);
  }
  return n;
}

}  // namespace

TapeShape shapeOf(const Session& s) { return TapeShape{s.lastLine, s.filledExtent, s.pageCount}; }

void TapeHistory::reset(const TapeShape& shape, bool saved) {
  steps_.clear();
  applied_ = 0;
  dropped_ = 0;
  saved_ = saved ? std::optional<std::uint64_t>(0) : std::nullopt;
  bytes_ = 0;
  shape_ = shape;
  ++changes_;
}

void TapeHistory::record(TapeChange change, const TapeShape& after) {
  dropRedoSteps();
  steps_.emplace_back();
  ++applied_;
  add(steps_.back(), std::move(change), after);
  keepWithinBounds();
}

void TapeHistory::recordWithLast(TapeChange change, const TapeShape& after) {
  if (applied_ == 0 || applied_ < steps_.size()) {
    record(std::move(change), after);
    return;
  }
  HistoryStep& last = steps_.back();
  bytes_ -= last.bytes;
  add(last, std::move(change), after);
  keepWithinBounds();
}

void TapeHistory::add(HistoryStep& step, TapeChange change, const TapeShape& after) {
  if (change.kind == TapeChangeKind::Clear) {
    // The cleared tape's name and saved state go with the step; the blank
    // session after it has nothing to lose, so it counts as saved.
    step.newSession = true;
    step.otherPath = std::move(change.oldText);
    change.oldText.clear();
    step.otherSaved = saved_;
    saved_ = position();
  }
  change.lines.shrink_to_fit();
  step.changes.push_back(RecordedChange{std::move(change), shape_, after});
  step.changes.shrink_to_fit();
  shape_ = after;
  step.bytes = bytesOf(step);
  bytes_ += step.bytes;
  ++changes_;
}

HistoryStep& TapeHistory::undo() {
  HistoryStep& step = steps_[--applied_];
  if (step.newSession) std::swap(saved_, step.otherSaved);
  shape_ = step.changes.front().before;
  ++changes_;
  return step;
}

HistoryStep& TapeHistory::redo() {
  HistoryStep& step = steps_[applied_++];
  if (step.newSession) std::swap(saved_, step.otherSaved);
  shape_ = step.changes.back().after;
  ++changes_;
  return step;
}

void TapeHistory::dropRedoSteps() {
  while (steps_.size() > applied_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  // The tape on disk was one of the steps just dropped: no undo reaches it now.
  if (saved_ && *saved_ > position()) saved_.reset();
}

void TapeHistory::keepWithinBounds() {
  // The newest step always stays, however large.
  while (steps_.size() > 1 && (steps_.size() > kHistorySteps || bytes_ > kHistoryBytes)) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --applied_;
    ++dropped_;
  }
}

}  // namespace sumtrail
