// The result, memory and intermediate-result windows on page 0.
#pragma once

#include "ui/program.h"

namespace sumtrail {

void showResult(Program& program);
void showMemories(Program& program);
void showStoredMemory(Program& program, int memory, double value);
void showIntermediate(Program& program);
// Does nothing while the window is not shown.
void hideIntermediate(Program& program);

}  // namespace sumtrail
