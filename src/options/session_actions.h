// Saving and resuming sessions from the options screen. Both run with an
// options page active and visible and write their questions and messages on
// its message line; the chooser of a session to resume uses display page 3.
#pragma once

#include "ui/program.h"

namespace sumtrail {

enum class SaveMode { NewName, PresentName };

// Saves the session; on success clears modified, sets sessionPath and updates
// the session name on page 0. Returns true when the session was saved.
bool saveSession(Program& program, SaveMode mode);

// Lets the user choose a saved session and resumes it. Returns true when a
// session replaced the current one. Does not ask about unsaved changes: the
// caller does that first.
bool resumeSession(Program& program);

}  // namespace sumtrail
