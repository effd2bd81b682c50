// The three entry operations around the field editor, one per column: load
// the stored text, edit it, check it (operators and numbers) and store it
// when it changed.
#include <cstring>
#include <string_view>

#include "engine/number_entry.h"
#include "engine/operators.h"
#include "ui/messages.h"
#include "worksheet/cell_editor.h"

namespace sumtrail {

namespace {

// The text of a slot or of the edit buffer, up to its terminating zero.
std::string_view slotText(const char* slot, int width) {
  return std::string_view(slot, strnlen(slot, static_cast<std::size_t>(width)));
}

std::string_view bufferText(const Session& s, int width) { return slotText(s.editBuffer.data(), width); }

// Loads a slot into the edit buffer, zero-padding the rest of the buffer.
void loadBuffer(Session& s, const char* slot, int slotBytes) {
  s.editBuffer.fill(0);
  std::memcpy(s.editBuffer.data(), slot, static_cast<std::size_t>(slotBytes));
  s.editBuffer[static_cast<std::size_t>(slotBytes - 1)] = 0;
}

// What an operator or number entry needs to know about its column.
struct CheckedColumn {
  int width;
  int cellOffset;  // 1 for the operator cell, 2 for the number cell
  char* (LineStore::*slot)(int);
  // 0 when the text is acceptable, otherwise the message number.
  int (*check)(const Session& s, std::string_view text);
};

int checkOperator(const Session& s, std::string_view text) {
  if (!isValidOperator(text)) return 1;
  const int line = s.cursor.line;
  return checkOperatorEntry(text, s.lines.numText(line), previousResult(s, line), s.memories);
}

int checkNumber(const Session& s, std::string_view text) {
  if (!isValidNumber(text)) return 5;
  const int line = s.cursor.line;
  return checkNumberEntry(text, s.lines.opText(line), previousResult(s, line), s.memories);
}

CellEdit editChecked(Program& p, const CheckedColumn& col) {
  Session& s = p.session;
  const std::int32_t line = s.cursor.line;
  s.cursor.cellNumber = 3 * line + col.cellOffset;
  s.editWithinExtent = s.cursor.cellNumber <= s.filledExtent;
  char* slot = (s.lines.*col.slot)(line);
  loadBuffer(s, slot, col.width + 1);
  int lastCheck = 0;
  KeyName exitKey = KeyName::None;
  for (;;) {
    p.screen.setTextPosition(s.cursor.screenRow, s.cursor.screenColumn + col.width - 1);
    exitKey = editField(p, col.width, true, Alignment::RightAligned);
    if (s.restart) break;
    s.previousMessage = static_cast<std::int16_t>(lastCheck);
    lastCheck = col.check(s, bufferText(s, col.width));
    if (lastCheck != s.previousMessage) {
      // A check that passes puts the line's own status message back.
      const int shown = lastCheck != 0 ? lastCheck : s.messageNumber;
      showMessage(p, MessageTable[static_cast<std::size_t>(shown)], ColourRole::WorksheetMessage);
    }
    // The user stays in the cell, with the text as it was left, until it passes.
    if (lastCheck == 0) break;
  }
  if (s.restart) return {};  // the worksheet changed under the edit: the text is dropped
  const std::string_view edited = bufferText(s, col.width);
  if (edited == slotText(slot, col.width)) return {exitKey, false};
  std::memcpy(slot, s.editBuffer.data(), static_cast<std::size_t>(col.width));
  s.modified = true;
  updateExtent(s, slot);
  return {exitKey, true};
}

bool blanksOnly(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

CellEdit editOperator(Program& p) { return editChecked(p, {kOperatorWidth, 1, &LineStore::op, &checkOperator}); }

CellEdit editNumber(Program& p) { return editChecked(p, {kNumberWidth, 2, &LineStore::num, &checkNumber}); }

CellEdit editLabel(Program& p) {
  Session& s = p.session;
  const std::int32_t line = s.cursor.line;
  s.cursor.cellNumber = 3 * line + 3;
  char* slot = s.lines.label(line);
  loadBuffer(s, slot, kLabelSlot);
  // Just after the label's last character; a full label puts the cursor on
  // its last character instead, inside the cell.
  const int length = static_cast<int>(bufferText(s, kLabelWidth).size());
  const int offset = length < kLabelWidth ? length : kLabelWidth - 1;
  p.screen.setTextPosition(s.cursor.screenRow, s.cursor.screenColumn + offset);
  const KeyName exitKey = editField(p, kLabelWidth, false, Alignment::LeftAligned);
  if (s.restart) return {};
  const std::string_view edited = bufferText(s, kLabelWidth);
  if (edited == slotText(slot, kLabelWidth)) return {exitKey, false};
  // A label of blanks alone is no label; labels never affect the calculation.
  if (!edited.empty() && blanksOnly(edited)) {
    std::memset(slot, 0, kLabelWidth);
  } else {
    std::memcpy(slot, s.editBuffer.data(), kLabelWidth);
  }
  s.modified = true;
  return {exitKey, true};
}

}  // namespace sumtrail
