// Putting a saved session in the place of the current one.
#pragma once

#include <string>

#include "files/session_file.h"
#include "ui/program.h"

namespace sumtrail {

// Reads and checks the session file at path (code page 437) and, when every
// line of it is acceptable, resumes it (see replaceSession); message then
// confirms it. Otherwise the session stays exactly as it was and message
// names the file and the fault. The message is UTF-8 (a fault may name a
// character code page 437 lacks), for showUtf8Message.
bool resumeFromFile(Program& program, const std::string& path, std::string& message);

// The lines read take the place of the session's. Everything else starts
// over as in a new session, except the paste buffer, which survives as it
// does ZAP: cursor on the operator cell of line 0, no status message,
// memories worked out again by evaluating the lines, page 0 redrawn,
// sessionPath set and modified cleared.
void replaceSession(Program& program, SessionFileContents&& contents, const std::string& path);

}  // namespace sumtrail
