// Placeholders until session files exist.
#include "options/session_actions.h"

namespace sumtrail {

bool saveSession(Program&, SaveMode) { return false; }
bool resumeSession(Program&) { return false; }

}  // namespace sumtrail
