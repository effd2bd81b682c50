// When a session is opened (at the start of the run, by "Resume old
// session"), the unsaved work kept for it: the recovery file of a run that
// did not end normally, and an emergency copy newer than the session file.
// One question offers the newest of them; a session that another running
// Sumtrail has open is asked about first (mayOpenSession), before it is
// opened.
#pragma once

#include <string>
#include <string_view>

#include "ui/palette.h"
#include "ui/program.h"

namespace sumtrail {

// Asked before the session file at path (code page 437) takes the session's
// place, while the session is still whole: when another running Sumtrail
// keeps the file's recovery file, on the message line of the active page in
// the role's colour,
//   budget.st is open in Sumtrail process 4711.  Open it anyway? (Y/N):
// True when no other program keeps it, or on Yes: the file is opened, and
// openKeptWork goes on without a recovery file of its own. False on No (and
// Esc): the caller leaves the session as it is and says so with
// notOpenedReport.
bool mayOpenSession(Program& program, const std::string& path, ColourRole role);

// "budget.st was not opened; " and what the run goes on with instead
// (code page 437), the name shortened to fit the message line.
std::string notOpenedReport(const std::string& path, std::string_view instead);

// Claims the session's recovery file and asks, on the message line of the
// active page in the role's colour:
//   Unsaved changes to budget.st (14:02, 37 lines) kept.  Restore them? (Y/N):
//   Unsaved work (14:02, 37 lines) kept.  Restore it? (Y/N):
//   An emergency copy budget.st.save (14:02, 37 lines) exists.  Open it? (Y/N):
// with a name too long for the line cut in its middle with "…". Yes makes
// the kept tape the session, modified, under the session's own name, and
// says so (naming a line the cells would refuse, as a resume does). No (and
// Esc) leaves the session and every kept copy as they are; then standing
// (UTF-8), what the opening said of the session's file, stands again, as it
// does when nothing is asked. A recovery file that cannot be read is named
// on the message line and left. When another program keeps the recovery
// file (the user answered Yes to mayOpenSession), nothing is asked: the
// message line says that this run keeps none.
void openKeptWork(Program& program, ColourRole role, std::string_view standing = {});

}  // namespace sumtrail
