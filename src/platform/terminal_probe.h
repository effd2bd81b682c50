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

// Whether the terminal is one of xterm's kind, which takes the operating
// system commands for the window title and the clipboard (and the title
// stack): its description says so (the XT flag, or the clipboard string
// Ms), or its type is one of the emulators of that kind. A terminal of
// another kind (the Linux console) could show such a command as text.
bool xtermLikeTerminal();

// xterm itself (it names its version in XTERM_VERSION for what runs in it,
// and TERM is one of its own), which saves and restores its private modes
// one by one (XTSAVE, XTRESTORE); another terminal could read the restore as
// a different command.
bool xtermItself();

}  // namespace sumtrail
