// Where the cursor may go after an edit, and the moves themselves.
#pragma once

#include <cstdint>

#include "records/key_name.h"
#include "ui/program.h"

namespace sumtrail {

// 0, 9, 10 or 11.
int lineStatus(const Session& session, std::int32_t line, OperatorClass cls);
// Whether the key that ended the edit may move the cursor from its cell now.
bool mayMove(const Program& program, KeyName exitKey);
// Whether that key would take the cursor off its line.
bool leavesLine(const Program& program, KeyName exitKey);
void moveCursor(Program& program, KeyName exitKey);
void lineDown(Program& program);
void lineUp(Program& program);

}  // namespace sumtrail
