// Saving and resuming sessions from the options screen. Both run with an
// options page active and visible and write their questions and messages on
// its message line; the chooser of a session to resume uses display page 3.
#pragma once

#include "ui/palette.h"
#include "ui/program.h"

namespace sumtrail {

enum class SaveMode { NewName, PresentName };

// Saves the session; on success clears modified, sets sessionPath and updates
// the session name on page 0. Returns true when the session was saved. The
// questions are in the role's colour (the options screen's unless another
// screen asks), the report in its reportRole, failures in the error colour.
bool saveSession(Program& program, SaveMode mode, ColourRole role = ColourRole::OptionsMessage);

// Lets the user choose a saved session and resumes it. Returns true when a
// session replaced the current one. Does not ask about unsaved changes: the
// caller does that first.
bool resumeSession(Program& program);

}  // namespace sumtrail
