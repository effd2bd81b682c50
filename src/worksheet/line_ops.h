// Deleting a line into the paste buffer, and inserting a blank or pasted line.
#pragma once

#include "ui/program.h"

namespace sumtrail {

enum class InsertMode { Blank, Undelete };

void deleteLine(Program& program);
void insertLine(Program& program, InsertMode mode);

}  // namespace sumtrail
