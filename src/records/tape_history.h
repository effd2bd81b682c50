// The undo and redo history of the tape: the changes the tape edits made, in
// steps of what one key changed. It keeps descriptions only; putting a step
// back on the tape or forward again is the tape edits' work. The oldest steps
// go first once it holds more steps or more bytes than its bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "records/session.h"
#include "records/tape_change.h"

namespace sumtrail {

// The tape's bookkeeping as a change left it. An undo puts it back exactly,
// since it does not always follow from the texts alone (a last line that
// holds only a label, an extent emptied cell by cell).
struct TapeShape {
  std::int32_t lastLine = -1;
  std::int32_t filledExtent = 0;
  std::uint16_t pageCount = 0;
  friend bool operator==(const TapeShape&, const TapeShape&) = default;
};

TapeShape shapeOf(const Session& session);

struct RecordedChange {
  TapeChange change;
  TapeShape before;
  TapeShape after;
};

// What one key changed: mostly one change; a stored "ZAP" and the clearing of
// the tape it reached are two, undone together.
struct HistoryStep {
  std::vector<RecordedChange> changes;
  // A step that clears the tape begins a new, untitled session. The name and
  // the saved position of the session on the other side of the step are kept
  // here, and swap places with the current ones each time the step is undone
  // or redone.
  bool newSession = false;
  std::string otherPath;
  std::optional<std::uint64_t> otherSaved;
  std::size_t bytes = 0;  // what the step holds, as counted against the bound
};

// At least this many steps are kept, and never more than this many bytes:
// a ZAP of a full tape is about 160 KB, an ordinary step a few hundred bytes.
inline constexpr std::size_t kHistorySteps = 1000;
inline constexpr std::size_t kHistoryBytes = std::size_t{4} << 20;

class TapeHistory {
 public:
  // A fresh history on the tape as it stands: nothing to undo or redo. With
  // saved, this tape is the one on disk (a resumed or a new session).
  void reset(const TapeShape& shape, bool saved = true);

  // A change just made, as a step of its own; the steps that could have been
  // redone are gone.
  void record(TapeChange change, const TapeShape& after);
  // A further change the same key made, joined to the last step.
  void recordWithLast(TapeChange change, const TapeShape& after);

  bool canUndo() const { return applied_ > 0; }
  bool canRedo() const { return applied_ < steps_.size(); }
  // Moves back over the last step (or forward over the next one) and returns
  // it for the caller to put on the tape: an undo applies its changes
  // backwards from the last, a redo forwards from the first. Only when
  // canUndo (canRedo).
  HistoryStep& undo();
  HistoryStep& redo();

  // The tape as it stands is the one on disk now.
  void markSaved() { saved_ = position(); }
  bool atSavedState() const { return saved_ == position(); }

  std::size_t steps() const { return steps_.size(); }
  std::size_t undoSteps() const { return applied_; }
  std::size_t redoSteps() const { return steps_.size() - applied_; }
  std::size_t bytes() const { return bytes_; }
  // Moves with every change recorded, undone, redone or reset: while it
  // stands still, so does the tape.
  std::uint64_t changeCount() const { return changes_; }

 private:
  std::uint64_t position() const { return dropped_ + applied_; }
  void add(HistoryStep& step, TapeChange change, const TapeShape& after);
  void dropRedoSteps();
  void keepWithinBounds();

  std::deque<HistoryStep> steps_;
  std::size_t applied_ = 0;    // steps_[0, applied_) are on the tape
  std::uint64_t dropped_ = 0;  // the oldest steps that went for the bounds
  // The position of the tape on disk, counted from the start of the history;
  // none once no undo or redo can reach it.
  std::optional<std::uint64_t> saved_ = 0;
  std::size_t bytes_ = 0;
  TapeShape shape_;
  std::uint64_t changes_ = 0;
};

}  // namespace sumtrail
