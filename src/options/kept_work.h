// When a session is opened (at the start of the run, by "Resume old
// session"), the unsaved work kept for it: the recovery file of a run that
// did not end normally, and an emergency copy newer than the session file.
// One question offers the newest of them; a session that another running
// Sumtrail has open is asked about first.
#pragma once

#include <string_view>

#include "ui/palette.h"
#include "ui/program.h"

namespace sumtrail {

// Claims the session's recovery file and asks, on the message line of the
// active page in the role's colour:
//   budget.st is open in Sumtrail process 4711.  Open it anyway? (Y/N):
//     (N starts an untitled session instead; Y goes on without a recovery
//     file of its own)
//   Unsaved changes to budget.st (14:02, 37 lines) kept.  Restore them? (Y/N):
//   Unsaved work (14:02, 37 lines) kept.  Restore it? (Y/N):
//   An emergency copy budget.st.save (14:02, 37 lines) exists.  Open it? (Y/N):
// with a name too long for the line cut in its middle with "…". Yes makes
// the kept tape the session, modified, under the session's own name, and
// says so (naming a line the cells would refuse, as a resume does). No (and
// Esc) leaves the session and every kept copy as they are; then standing
// (UTF-8), what the opening said of the session's file, stands again, as it
// does when nothing is asked. A recovery file that cannot be read is named
// on the message line and left.
void openKeptWork(Program& program, ColourRole role, std::string_view standing = {});

}  // namespace sumtrail
