// Whether the terminal on standard output can be driven as a full screen,
// asked before anything is written to it so a hopeless terminal is left
// alone; and the loading of its description for the capability look-ups.
#pragma once

#include <string>

namespace sumtrail {

// False, with the reason in why, when the terminal type is unknown or
// cannot place the cursor. Writes nothing to the terminal. When true, the
// terminal's description stays loaded until releaseTerminalDescription.
bool terminalUsable(std::string& why);
void releaseTerminalDescription();

// A string capability of the loaded description, empty when it has none.
std::string terminalCapability(const char* name);

}  // namespace sumtrail
