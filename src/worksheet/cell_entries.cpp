// The three entry operations around the field editor, one per column: load
// the stored text, edit it, check it (operators and numbers) and store it
// when it changed.
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/number_entry.h"
#include "engine/operators.h"
#include "ui/messages.h"
#include "worksheet/cell_editor.h"
#include "worksheet/tape_edits.h"
#include "worksheet/undo.h"

namespace sumtrail {

namespace {

// The text of a slot or of the edit buffer, up to its terminating zero.
std::string_view slotText(const char* slot, int width) {
  return std::string_view(slot, strnlen(slot, static_cast<std::size_t>(width)));
}

std::string_view bufferText(const WorksheetState& w, int width) { return slotText(w.editBuffer.data(), width); }

// Loads a slot into the edit buffer, zero-padding the rest of the buffer.
void loadBuffer(WorksheetState& w, const char* slot, int slotBytes) {
  w.editBuffer.fill(0);
  std::memcpy(w.editBuffer.data(), slot, static_cast<std::size_t>(slotBytes));
  w.editBuffer[static_cast<std::size_t>(slotBytes - 1)] = 0;
}

// What an operator or number entry needs to know about its column.
struct CheckedColumn {
  Column column;
  int width;
  int cellOffset;  // 1 for the operator cell, 2 for the number cell
  const char* (LineStore::*slot)(int) const;
  // None when the text is acceptable, otherwise the message to show.
  MessageId (*check)(const Session& s, std::string_view text);
};

MessageId checkOperator(const Session& s, std::string_view text) {
  if (!isValidOperator(text)) return MessageId::InvalidOperator;
  const int line = s.cursor.line;
  return checkOperatorEntry(text, s.lines.numText(line), previousResult(s, line), s.memories);
}

MessageId checkNumber(const Session& s, std::string_view text) {
  if (!isValidNumber(text)) return MessageId::InvalidNumber;
  const int line = s.cursor.line;
  return checkNumberEntry(text, s.lines.opText(line), previousResult(s, line), s.memories);
}

CellEdit editChecked(Program& p, const CheckedColumn& col, OpenText open) {
  Session& s = p.session;
  WorksheetState& w = p.worksheet;
  const std::int32_t line = s.cursor.line;
  s.cursor.cellNumber = 3 * line + col.cellOffset;
  const bool withinExtent = s.cursor.cellNumber <= s.filledExtent;
  const char* slot = (std::as_const(s.lines).*col.slot)(line);
  loadBuffer(w, slot, col.width + 1);
  MessageId lastCheck = MessageId::None;
  CellEdit edit;
  // A text the check refused opens as the user left it, to be corrected: a
  // stored text no key has touched yet (a pasted "/ 0") stays marked, as the
  // screen still shows it.
  for (;;) {
    p.screen.setTextPosition(s.cursor.screenRow, s.cursor.screenColumn + col.width - 1);
    edit = editField(p, col.width, true, Alignment::RightAligned, open);
    open = edit.marked ? OpenText::Marked : OpenText::Edited;
    // The worksheet changed under the edit: the text is dropped.
    if (edit.end == EditEnd::WorksheetChanged) {
      w.refusal = MessageId::None;
      return edit;
    }
    const MessageId previousCheck = lastCheck;
    lastCheck = col.check(s, bufferText(w, col.width));
    w.refusal = lastCheck;
    // A check that passes puts the line's own status message back.
    if (lastCheck != previousCheck) showMessage(p, lastCheck != MessageId::None ? lastCheck : w.message);
    // The user stays in the cell, with the text as it was left, until it passes.
    if (lastCheck == MessageId::None) break;
  }
  edit.withinExtent = withinExtent;
  edit.changed = recordChange(p, storeCell(s, col.column, bufferText(w, col.width)));
  return edit;
}

}  // namespace

CellEdit editOperator(Program& p, OpenText open) {
  return editChecked(p, {Column::Operator, kOperatorWidth, 1, &LineStore::op, &checkOperator}, open);
}

CellEdit editNumber(Program& p, OpenText open) {
  return editChecked(p, {Column::Number, kNumberWidth, 2, &LineStore::num, &checkNumber}, open);
}

MessageId entryCheck(const Session& s, Column column, std::string_view text) {
  switch (column) {
    case Column::Operator:
      return checkOperator(s, text);
    case Column::Number:
      return checkNumber(s, text);
    case Column::Label:
      break;
  }
  return MessageId::None;
}

CellEdit editLabel(Program& p) {
  Session& s = p.session;
  WorksheetState& w = p.worksheet;
  const std::int32_t line = s.cursor.line;
  s.cursor.cellNumber = 3 * line + 3;
  const char* slot = std::as_const(s.lines).label(line);
  loadBuffer(w, slot, kLabelSlot);
  // Just after the label's last character; a full label puts the cursor on
  // its last character instead, inside the cell.
  const int length = static_cast<int>(bufferText(w, kLabelWidth).size());
  const int offset = length < kLabelWidth ? length : kLabelWidth - 1;
  p.screen.setTextPosition(s.cursor.screenRow, s.cursor.screenColumn + offset);
  CellEdit edit = editField(p, kLabelWidth, false, Alignment::LeftAligned);
  if (edit.end == EditEnd::WorksheetChanged) return edit;
  edit.withinExtent = s.cursor.cellNumber <= s.filledExtent;
  edit.changed = recordChange(p, storeCell(s, Column::Label, bufferText(w, kLabelWidth)));
  return edit;
}

}  // namespace sumtrail
