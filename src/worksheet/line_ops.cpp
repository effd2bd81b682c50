// Lines move by their three texts (see tape_edits); results stay put until
// the next evaluation.
#include "worksheet/line_ops.h"

#include <utility>

#include "worksheet/redraw.h"
#include "worksheet/tape_edits.h"
#include "worksheet/undo.h"
#include "worksheet/windows.h"

namespace sumtrail {

bool deleteCurrentLine(Program& p) {
  Session& s = p.session;
  const std::int32_t line = s.cursor.line;
  if (line > s.lastLine || s.filledExtent == 0) return false;
  // Deleting the last line leaves the cursor on the empty line after the end.
  if (line == s.lastLine) s.cursor.column = Column::Operator;
  TapeChange removed = deleteLine(s, line);
  p.worksheet.pasteBuffer = removed.lines.front();
  recordChange(p, std::move(removed));
  showChangedLines(p);
  recalculateChangesAndShow(p);
  p.worksheet.insertedLinePending = false;
  hideIntermediate(p);
  return true;
}

void insertLineAtCursor(Program& p, InsertMode mode) {
  Session& s = p.session;
  const LineTexts texts = mode == InsertMode::Undelete ? p.worksheet.pasteBuffer : LineTexts{};
  recordChange(p, insertLine(s, s.cursor.line, texts));
  showChangedLines(p);
  // A blank line is evaluated once it has been filled in: its cells lie
  // within the filled part, so that evaluation starts from the first line.
  if (mode == InsertMode::Undelete) recalculateChangesAndShow(p);
}

}  // namespace sumtrail
