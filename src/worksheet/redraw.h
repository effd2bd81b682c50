// Redrawing page 0 after the tape was evaluated or replaced.
#pragma once

#include "engine/recalc.h"
#include "ui/program.h"

namespace sumtrail {

// Redraws on page 0 (whatever page is active) what an evaluation changed;
// after a ZAP cleared the tape, the whole session.
void showRecalcOutcome(Program& program, const RecalcOutcome& outcome, bool tapeCleared);
// A session that replaced the last one (ZAP, a resume): page 0 shows its first
// page, the title row and the windows, and the intermediate result is hidden.
void showWholeSession(Program& program);
// For a change that reaches every line (an angle unit): the whole tape is
// evaluated again and redrawn. True when the evaluation reached a ZAP line
// and the tape was cleared, which the history holds with the change before.
bool recalculateAndShow(Program& program);
// The same after lines were put in or taken out (a deleted or undeleted
// line, a paste), from the first line changed on.
bool recalculateChangesAndShow(Program& program);

}  // namespace sumtrail
