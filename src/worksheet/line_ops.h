// Deleting a line into the paste buffer, and inserting a blank or pasted line.
#pragma once

#include "ui/program.h"

namespace sumtrail {

enum class InsertMode { Blank, Undelete };

void deleteLine(Program& program);
// Ctrl-D, in a cell and in the wait of a full store alike: deletes the line
// under the cursor when there is one to delete, and marks the worksheet as
// changed in shape (restart) and the session as modified. False, with
// nothing done, when the cursor is past the last line or nothing is filled.
bool deleteCurrentLine(Program& program);
void insertLine(Program& program, InsertMode mode);

}  // namespace sumtrail
