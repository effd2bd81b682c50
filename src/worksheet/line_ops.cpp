// Ctrl-D deletes the line under the cursor into the paste buffer, Ctrl-U puts
// a copy of the buffer in at the cursor and Ctrl-A inserts a blank line. Lines
// move by their three texts; results stay put until the next evaluation.
#include "worksheet/line_ops.h"

#include <cstring>

#include "worksheet/main_screen.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

void copyLine(LineStore& lines, std::int32_t from, std::int32_t to) {
  std::memcpy(lines.op(to), lines.op(from), kOperatorSlot);
  std::memcpy(lines.num(to), lines.num(from), kNumberSlot);
  std::memcpy(lines.label(to), lines.label(from), kLabelSlot);
}

void emptyLine(LineStore& lines, std::int32_t line) {
  std::memset(lines.op(line), 0, kOperatorSlot);
  std::memset(lines.num(line), 0, kNumberSlot);
  std::memset(lines.label(line), 0, kLabelSlot);
}

void redrawAfterChange(Program& p) {
  drawPageLines(p, p.session.cursor.pageFirstLine);
  showLineCounter(p);
  showPageCounter(p);
}

}  // namespace

void deleteLine(Program& p) {
  Session& s = p.session;
  const std::int32_t line = s.cursor.line;
  std::memcpy(s.pasteBuffer.op.data(), s.lines.op(line), kOperatorSlot);
  std::memcpy(s.pasteBuffer.number.data(), s.lines.num(line), kNumberSlot);
  std::memcpy(s.pasteBuffer.label.data(), s.lines.label(line), kLabelSlot);
  for (std::int32_t i = line + 1; i <= s.lastLine; ++i) copyLine(s.lines, i, i - 1);
  emptyLine(s.lines, s.lastLine);
  // Deleting the last line leaves the cursor on the empty line after the end.
  if (line == s.lastLine) s.cursor.column = Column::Operator;
  --s.lastLine;
  s.filledExtent = lastFilledCell(s.lines, s.lastLine);
  s.pageCount = pagesFor(s.lastLine);
  redrawAfterChange(p);
  recalculateAndShow(p);
}

bool deleteCurrentLine(Program& p) {
  Session& s = p.session;
  if (s.cursor.line > s.lastLine || s.filledExtent == 0) return false;
  deleteLine(p);
  s.insertedLinePending = false;
  if (s.intermediateShown) hideIntermediate(p);
  s.restart = true;
  s.highlightPending = true;
  s.modified = true;
  return true;
}

void insertLine(Program& p, InsertMode mode) {
  Session& s = p.session;
  const std::int32_t line = s.cursor.line;
  for (std::int32_t i = s.lastLine; i >= line; --i) copyLine(s.lines, i, i + 1);
  if (mode == InsertMode::Undelete) {
    std::memcpy(s.lines.op(line), s.pasteBuffer.op.data(), kOperatorSlot);
    std::memcpy(s.lines.num(line), s.pasteBuffer.number.data(), kNumberSlot);
    std::memcpy(s.lines.label(line), s.pasteBuffer.label.data(), kLabelSlot);
  } else {
    emptyLine(s.lines, line);
  }
  ++s.lastLine;
  s.filledExtent = lastFilledCell(s.lines, s.lastLine);
  s.pageCount = pagesFor(s.lastLine);
  redrawAfterChange(p);
  // A blank line is evaluated once it has been filled in: its cells lie
  // within the filled part, so that evaluation starts from the first line.
  if (mode == InsertMode::Undelete) recalculateAndShow(p);
}

}  // namespace sumtrail
