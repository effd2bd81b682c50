// The title, welcome and sample-session screens shown before the worksheet.
#pragma once

#include "ui/program.h"

namespace sumtrail {

void showStartupScreens(Program& program);

}  // namespace sumtrail
