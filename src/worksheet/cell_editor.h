// Editing one cell of the worksheet, with the keys that act on the whole
// worksheet while a cell is open.
#pragma once

#include "ui/program.h"

namespace sumtrail {

enum class Alignment { RightAligned, LeftAligned };

void editField(Program& program, int width, bool upperCase, Alignment alignment);
void editOperator(Program& program);
void editNumber(Program& program);
void editLabel(Program& program);

}  // namespace sumtrail
