// After every edit the current line's operator is classified and its status
// message worked out; the message line is rewritten only when that changes.
#pragma once

#include "ui/program.h"

namespace sumtrail {

void statusStep(Program& program);

}  // namespace sumtrail
