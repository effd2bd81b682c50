// Editing one cell of the worksheet, with the keys that act on the whole
// worksheet while a cell is open. The editor itself is in cell_editor.cpp,
// the three column entries around it in cell_entries.cpp.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/key_name.h"
#include "ui/program.h"

namespace sumtrail {

enum class Alignment { RightAligned, LeftAligned };

// How an operator or number cell's text meets the first key.
enum class OpenText {
  // Typing goes on from the text: a label, an empty cell, a text its check
  // has just refused.
  Edited,
  // The text is marked and the first key decides: a character typed replaces
  // it; Backspace, Del, Right and End keep it for editing from its end; every
  // other key leaves it as it is.
  Marked,
};

// How the edit of a cell ended.
enum class EditEnd {
  // A movement key, a click or the wheel ended it: exitKey says which (and
  // page, target or lines say where).
  Moved,
  // The worksheet changed under the edit (a line inserted, deleted or
  // undeleted, lines pasted, a session resumed from the options screen): the
  // text typed is dropped, and the next pass starts on the changed tape.
  WorksheetChanged,
  // Ctrl-S: the text is checked and stored as for a move, and the session is
  // then saved with the cursor staying in the cell.
  SaveAsked,
};

struct CellEdit {
  EditEnd end = EditEnd::Moved;
  KeyName exitKey = KeyName::None;
  std::uint16_t page = 0;     // the page to go to, with KeyName::GotoPage
  CellTarget target;          // the cell clicked, with KeyName::Click
  int lines = 0;              // lines down (up when negative), with KeyName::Wheel
  bool changed = false;       // the stored text changed
  bool withinExtent = false;  // the cell lay within the filled part of the tape
  // The text was still marked when the edit ended: no key had decided on it.
  bool marked = false;
};

// Edits the worksheet's edit buffer; returns how the edit ended (changed and
// withinExtent are left to the caller). Only a right-aligned text that is
// not empty opens marked.
CellEdit editField(Program& program, int width, bool upperCase, Alignment alignment, OpenText open = OpenText::Edited);
// Each edits its column of the current line and stores the text if it changed.
CellEdit editOperator(Program& program, OpenText open = OpenText::Marked);
CellEdit editNumber(Program& program, OpenText open = OpenText::Marked);
CellEdit editLabel(Program& program);

// Whether the cursor's cell of that column would take the text as it stands
// (None; a label always does), or the message that refuses it.
MessageId entryCheck(const Session& session, Column column, std::string_view text);

}  // namespace sumtrail
