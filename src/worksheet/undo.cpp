#include "worksheet/undo.h"

#include <algorithm>
#include <utility>

#include "engine/recalc.h"
#include "ui/messages.h"
#include "ui/palette.h"
#include "worksheet/redraw.h"
#include "worksheet/status_step.h"
#include "worksheet/tape_edits.h"

namespace sumtrail {

namespace {

std::string_view columnName(Column column) {
  switch (column) {
    case Column::Operator:
      return "operator";
    case Column::Number:
      return "number";
    case Column::Label:
      break;
  }
  return "label";
}

// Built by appending: GCC 12 at -O2 misreads "\"" + text + "\"" as overlapping copies.
std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

std::string lineNumber(std::int32_t line) { return "line " + std::to_string(line + 1); }

// A cell that went from one text to another, as "number "50" back to "5"".
std::string cellMove(bool undo, Column column, std::string_view from, std::string_view to) {
  std::string text = std::string(columnName(column)) + " ";
  if (to.empty()) return text + quoted(from) + " taken out";
  if (from.empty()) return text + quoted(to) + (undo ? " put back" : " put in");
  return text + quoted(from) + (undo ? " back to " : " changed to ") + quoted(to);
}

std::string linesAt(std::size_t count, std::int32_t line) {
  if (count == 1) return lineNumber(line);
  return std::to_string(count) + " lines at " + lineNumber(line);
}

std::string reportOf(const HistoryStep& step, bool undo) {
  const std::string done = undo ? "Undone: " : "Redone: ";
  const bool zap = std::any_of(step.changes.begin(), step.changes.end(),
                               [](const RecordedChange& c) { return c.change.kind == TapeChangeKind::Clear; });
  if (zap) {
    // As many lines as the tape had before the ZAP was typed.
    const std::int32_t count = step.changes.front().before.lastLine + 1;
    const std::string lines = std::to_string(count) + (count == 1 ? " line" : " lines");
    return done + "ZAP (" + lines + (undo ? " back)." : " cleared).");
  }
  const TapeChange& c = step.changes.front().change;
  switch (c.kind) {
    case TapeChangeKind::Cell:
      return done + lineNumber(c.line) + ", " +
             (undo ? cellMove(true, c.column, c.newText, c.oldText) : cellMove(false, c.column, c.oldText, c.newText)) +
             ".";
    case TapeChangeKind::Insert:
      if (c.lines.size() == 1)
        return done + lineNumber(c.line) + (undo ? " inserted (taken out again)." : " inserted.");
      return done + std::to_string(c.lines.size()) + " lines inserted at " + lineNumber(c.line) +
             (undo ? " (taken out again)." : ".");
    case TapeChangeKind::Delete:
      return done + linesAt(c.lines.size(), c.line) + (undo ? " deleted (put back)." : " deleted.");
    case TapeChangeKind::Clear:
    case TapeChangeKind::Replace:
      break;
  }
  return done + "the last change.";
}

// Where the cursor goes: the changed cell, or the first line of the lines
// put in or taken out.
void putCursorOn(Program& p, const TapeChange& c) {
  Session& s = p.session;
  Cursor& cursor = s.cursor;
  const std::int32_t last = std::min<std::int32_t>(s.lastLine + 1, s.lines.capacity - 1);
  const std::int32_t line = c.kind == TapeChangeKind::Clear ? 0 : std::clamp(c.line, 0, std::max(last, 0));
  placeCursor(cursor, line, c.kind == TapeChangeKind::Cell ? c.column : Column::Operator);
}

// Applies a step's changes in the order the move asks; on a failure the
// changes already applied are turned back, so the tape stays whole.
bool applyStep(Session& s, const HistoryStep& step, bool undo) {
  const std::size_t n = step.changes.size();
  for (std::size_t k = 0; k < n; ++k) {
    const RecordedChange& c = step.changes[undo ? n - 1 - k : k];
    if (undo ? takeBack(s, c) : makeAgain(s, c)) continue;
    for (std::size_t j = k; j-- > 0;) {
      const RecordedChange& done = step.changes[undo ? n - 1 - j : j];
      (void)(undo ? makeAgain(s, done) : takeBack(s, done));
    }
    return false;
  }
  return true;
}

}  // namespace

bool recordChange(Program& p, std::optional<TapeChange> change) {
  if (!change) return false;
  p.worksheet.history.record(std::move(*change), shapeOf(p.session));
  return true;
}

bool recordWithLastChange(Program& p, std::optional<TapeChange> change) {
  if (!change) return false;
  p.worksheet.history.recordWithLast(std::move(*change), shapeOf(p.session));
  return true;
}

void startHistory(Program& p, bool saved) { p.worksheet.history.reset(shapeOf(p.session), saved); }

bool stepHistory(Program& p, HistoryMove move) {
  TapeHistory& history = p.worksheet.history;
  const bool undo = move == HistoryMove::Undo;
  if (undo ? !history.canUndo() : !history.canRedo()) {
    showHistoryReport(p, undo ? "Nothing to undo." : "Nothing to redo.");
    return false;
  }
  Session& s = p.session;
  HistoryStep& step = undo ? history.undo() : history.redo();
  if (!applyStep(s, step, undo)) {
    (void)(undo ? history.redo() : history.undo());
    showHistoryReport(p, undo ? "Not enough memory to undo that change." : "Not enough memory to redo that change.");
    return false;
  }
  if (step.newSession) std::swap(s.sessionPath, step.otherPath);
  s.modified = !history.atSavedState();
  WorksheetState& w = p.worksheet;
  w.insertedLinePending = false;
  putCursorOn(p, (undo ? step.changes.front() : step.changes.back()).change);
  const std::string report = reportOf(step, undo);

  // As after any edit: from the first line the step changed, as far as the
  // change reaches. A ZAP the evaluation reaches now stood on its line
  // before, unevaluated while the line was invalid (a number after it); it
  // stays as it stood, and the evaluation ends there as it always does.
  (void)recalcChangedLines(s, p.settings);
  showWholeSession(p);
  (void)statusStep(p);
  showHistoryReport(p, report);
  return true;
}

std::string typingUndoneReport(const Session& s, Column column, std::string_view typed) {
  const std::string_view stored = column == Column::Operator ? s.lines.opText(s.cursor.line)
                                  : column == Column::Number ? s.lines.numText(s.cursor.line)
                                                             : s.lines.labelText(s.cursor.line);
  return "Undone: typing in " + lineNumber(s.cursor.line) + ", " + cellMove(true, column, typed, stored) + ".";
}

void showHistoryReport(Program& p, std::string_view report) {
  const std::string text = fitToMessageLine(std::string(report));
  showMessage(p, text, ColourRole::WorksheetNote);
  const MessageId standing = p.worksheet.message;
  if (standing == MessageId::None) return;
  // The line's own message stays in sight: the cursor cannot leave the line
  // until it is in order.
  const std::string_view status = messageText(standing);
  if (text.size() + 2 + status.size() > static_cast<std::size_t>(kMessageColumns)) return;
  TextScreen& screen = p.screen;
  ColourSaver colours(screen);
  useColours(screen, ColourRole::WorksheetMessage);
  screen.writeGlyphs("  " + std::string(status));
}

}  // namespace sumtrail
