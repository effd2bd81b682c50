// The chooser of a session to resume, on display page 3: the session files
// of the working directory, newest first, and one entry to type any path.
#pragma once

#include <string>

#include "ui/program.h"

namespace sumtrail {

// Shows the chooser until a session has been resumed (true; message, in
// UTF-8, then confirms it) or the user presses Esc (false). A file that cannot be
// resumed is reported on the chooser's message line and the choice goes on.
// Leaves page 3 active and visible; the caller gives the options page back.
bool runSessionChooser(Program& program, std::string& message);

}  // namespace sumtrail
