// Placeholder until session files exist.
#include "core/emergency.h"

namespace sumtrail {

void emergencySave(Program&) {}

}  // namespace sumtrail
