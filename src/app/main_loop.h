// The main loop: one pass edits the current cell, works out the line's
// status, evaluates what changed and moves the cursor.
#pragma once

#include "ui/program.h"

namespace sumtrail {

[[noreturn]] void runMainLoop(Program& program);
// The state entered when the store cannot grow; returns once a line was
// deleted or a session resumed.
void waitOutOfMemory(Program& program);

}  // namespace sumtrail
