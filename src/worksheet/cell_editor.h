// Editing one cell of the worksheet, with the keys that act on the whole
// worksheet while a cell is open. The editor itself is in cell_editor.cpp,
// the three column entries around it in cell_entries.cpp.
#pragma once

#include <cstdint>

#include "records/key_name.h"
#include "ui/program.h"

namespace sumtrail {

enum class Alignment { RightAligned, LeftAligned };

// How the edit of a cell ended.
enum class EditEnd {
  // A movement key, a click or the wheel ended it: exitKey says which (and
  // page, target or lines say where).
  Moved,
  // The worksheet changed under the edit (a line inserted, deleted or
  // undeleted, lines pasted, a session resumed from the options screen): the
  // text typed is dropped, and the next pass starts on the changed tape.
  WorksheetChanged,
};

struct CellEdit {
  EditEnd end = EditEnd::Moved;
  KeyName exitKey = KeyName::None;
  std::uint16_t page = 0;     // the page to go to, with KeyName::GotoPage
  CellTarget target;          // the cell clicked, with KeyName::Click
  int lines = 0;              // lines down (up when negative), with KeyName::Wheel
  bool changed = false;       // the stored text changed
  bool withinExtent = false;  // the cell lay within the filled part of the tape
};

// Edits the worksheet's edit buffer; returns how the edit ended (changed and
// withinExtent are left to the caller).
CellEdit editField(Program& program, int width, bool upperCase, Alignment alignment);
// Each edits its column of the current line and stores the text if it changed.
CellEdit editOperator(Program& program);
CellEdit editNumber(Program& program);
CellEdit editLabel(Program& program);

}  // namespace sumtrail
