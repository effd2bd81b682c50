// Where the options screen hands over to the help viewer and to the print
// set-up screen. Both return with the options page active and visible again.
#pragma once

#include "ui/program.h"

namespace sumtrail {

void openHelpTopic(Program& program, int helpPage);
void openPrintSetup(Program& program);

}  // namespace sumtrail
