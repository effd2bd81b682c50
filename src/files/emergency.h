// Keeping unsaved work when the program is ended from outside (the terminal
// closed, a kill): called once the signal has been noted, before the terminal
// is restored, never from inside a signal handler.
#pragma once

#include "records/session.h"

namespace sumtrail {

void emergencySave(const Session& session);

}  // namespace sumtrail
