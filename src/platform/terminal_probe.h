// Whether the terminal on standard output is one ncurses can drive as a full
// screen, asked before ncurses starts so a hopeless terminal is left alone.
#pragma once

#include <string>

namespace sumtrail {

// False, with the reason in why, when the terminal type is unknown or
// cannot place the cursor. Writes nothing to the terminal.
bool terminalUsable(std::string& why);

}  // namespace sumtrail
