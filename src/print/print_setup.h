// The print set-up screen on display page 3: two title lines, two column
// header lines, where the output goes, the label and subtotals columns, the
// spacing and the lines per page, with a preview of the first two lines.
#pragma once

#include "ui/program.h"

namespace sumtrail {

// Opened from options page 2 with that page visible; returns with it visible
// and active again, after Esc or after the output (F3).
void runPrintSetup(Program& program);

}  // namespace sumtrail
