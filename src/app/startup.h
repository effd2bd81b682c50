// The top of the program: what runs from start-up to the main loop, and the
// wiring of the screens a lower screen opens.
#pragma once

#include "ui/program.h"

namespace sumtrail {

// The whole run: start-up screens, the first lines, the worksheet, the main loop.
void runProgram(Program& program);

// Start-up: worksheet on page 0, options pages on 1 and 2, then page 0 shown.
void setUpScreens(Program& program);

// Fills in Program::screens.
void bindScreens(Program& program);

}  // namespace sumtrail
