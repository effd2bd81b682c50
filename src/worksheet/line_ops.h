// Ctrl-A, Ctrl-D and Ctrl-U on the worksheet: a blank line inserted, the line
// under the cursor deleted into the paste buffer, the paste buffer inserted.
#pragma once

#include "ui/program.h"

namespace sumtrail {

enum class InsertMode { Blank, Undelete };

// Ctrl-D, in a cell and in the wait of a full store alike: deletes the line
// under the cursor when there is one to delete, redraws the page and
// evaluates the tape again. False, with nothing done, when the cursor is past
// the last line or nothing is filled.
bool deleteCurrentLine(Program& program);
// Ctrl-A and Ctrl-U: puts a blank line or the paste buffer in at the cursor.
void insertLineAtCursor(Program& program, InsertMode mode);

}  // namespace sumtrail
