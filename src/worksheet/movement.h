// Where the cursor may go after an edit, and the moves themselves.
#pragma once

#include <cstdint>

#include "ui/program.h"

namespace sumtrail {

// 0, 9, 10 or 11.
int lineStatus(const Session& session, std::int32_t line, OperatorClass cls);
bool mayMove(const Program& program);
bool leavesLine(const Program& program);
void moveCursor(Program& program);
void lineDown(Program& program);
void lineUp(Program& program);

}  // namespace sumtrail
