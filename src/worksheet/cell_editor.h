// Editing one cell of the worksheet, with the keys that act on the whole
// worksheet while a cell is open.
#pragma once

#include "records/key_name.h"
#include "ui/program.h"

namespace sumtrail {

enum class Alignment { RightAligned, LeftAligned };

// How the edit of a cell ended: the movement key that ended it, or
// KeyName::None when the worksheet changed under it (restart is then set and
// the text typed is dropped); and whether the stored text changed.
struct CellEdit {
  KeyName exitKey = KeyName::None;
  bool changed = false;
};

// Edits the edit buffer; returns the key that ended the edit, None on restart.
KeyName editField(Program& program, int width, bool upperCase, Alignment alignment);
// Each edits its column of the current line and stores the text if it changed.
CellEdit editOperator(Program& program);
CellEdit editNumber(Program& program);
CellEdit editLabel(Program& program);

}  // namespace sumtrail
