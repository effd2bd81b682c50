// What ENTER does on each line of the options pages.
#pragma once

#include <string>

#include "ui/program.h"

namespace sumtrail {

// What acting on a line did to the session being edited.
enum class OptionOutcome { SessionKept, SessionReplaced };

// Acts on a line of options page 1 or 2, which is active and visible.
// answer is the visit's answer buffer. May end the program (Exit), or
// replace the session (Resume).
OptionOutcome performOptionAction(Program& program, int page, int line, std::string& answer);

// Ctrl-S on the worksheet: what "Present name" does (asking for a name when
// the session has none), on the worksheet's message line and in its colour.
void saveFromWorksheet(Program& program);

}  // namespace sumtrail
