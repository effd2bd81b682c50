// Redrawing page 0 after the tape was evaluated or replaced.
#pragma once

#include "engine/recalc.h"
#include "ui/program.h"

namespace sumtrail {

// Redraws on page 0 (whatever page is active) what an evaluation changed;
// after a ZAP cleared the tape, the whole session.
void showRecalcOutcome(Program& program, const RecalcOutcome& outcome, bool tapeCleared);
// After lines went in or out: page 0 shows the page of lines at the cursor,
// the line and page counters and the session's name with its modified mark.
void showChangedLines(Program& program);
// The same, with the windows too and the intermediate result hidden, for a
// session that replaced the last one (ZAP, a resume: the cursor is on its
// first page) and for a step of the history.
void showWholeSession(Program& program);
// For a change that reaches every line (an angle unit): the whole tape is
// evaluated again and redrawn. True when the evaluation reached a ZAP line
// and the tape was cleared, which the history holds with the change before.
bool recalculateAndShow(Program& program);
// The same after lines were put in or taken out (a deleted or undeleted
// line, a paste), from the first line changed on.
bool recalculateChangesAndShow(Program& program);

}  // namespace sumtrail
