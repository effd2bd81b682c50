// What ENTER does on each line of the options pages.
#pragma once

#include <string>

#include "ui/program.h"

namespace sumtrail {

// Acts on a line of options page 1 or 2, which is active and visible.
// answer is the visit's answer buffer. May end the program (Exit) or set
// restart (a resumed session).
void performOptionAction(Program& program, int page, int line, std::string& answer);

}  // namespace sumtrail
