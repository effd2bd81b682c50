// The title, welcome and sample-session screens shown before the worksheet.
#pragma once

#include "core/program.h"

namespace sumtrail {

void showStartupScreens(Program& program);

}  // namespace sumtrail
