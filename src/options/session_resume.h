// Putting a saved session in the place of the current one.
#pragma once

#include <string>

#include "files/session_file.h"
#include "ui/palette.h"
#include "ui/program.h"

namespace sumtrail {

enum class ResumeOutcome { Resumed, Refused, Declined };

// Reads and checks the session file at path (code page 437) and, when every
// line of it is acceptable, resumes it (see replaceSession); message then
// confirms it. A file another running Sumtrail has open is asked about
// first, in the role's colour (mayOpenSession). Refused (a fault) and
// Declined (the user's No) leave the session exactly as it was, message
// naming the file and the fault or saying that it was not opened. The
// message is UTF-8 (a fault may name a character code page 437 lacks), for
// showUtf8Message.
ResumeOutcome resumeFromFile(Program& program, const std::string& path, std::string& message,
                             ColourRole role = ColourRole::OptionsMessage);

// What a resume says of the lines it put in the session's place: "Resumed
// budget.st (37 lines)." (UTF-8), naming the first line the entry checks
// would refuse now, if any.
struct ResumeReport {
  std::string text;
  bool namesFault = false;
};
// The lines read from the file at path (code page 437) take the session's
// place (replaceSession), as a resume puts them there.
ResumeReport resumeLines(Program& program, SessionFileContents&& contents, const std::string& path);

// The lines read take the place of the session's. Everything else starts
// over as in a new session, except the paste buffer, which survives as it
// does ZAP: cursor on the operator cell of line 0, no status message,
// memories worked out again by evaluating the lines, page 0 redrawn,
// sessionPath set and modified cleared.
void replaceSession(Program& program, SessionFileContents&& contents, const std::string& path);

}  // namespace sumtrail
