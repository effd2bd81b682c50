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

// How the edit of a cell ended.
enum class EditEnd {
  // A movement key ended it: exitKey says which (and page, with GotoPage).
  Moved,
  // The worksheet changed under the edit (a line inserted, deleted or
  // undeleted, a session resumed from the options screen): the text typed is
  // dropped, and the next pass starts on the changed tape.
  WorksheetChanged,
};

struct CellEdit {
  EditEnd end = EditEnd::Moved;
  KeyName exitKey = KeyName::None;
  std::uint16_t page = 0;     // the page to go to, with KeyName::GotoPage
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

// Whether the cursor's cell of that column would take the text as it stands
// (None; a label always does), or the message that refuses it.
MessageId entryCheck(const Session& session, Column column, std::string_view text);

}  // namespace sumtrail
