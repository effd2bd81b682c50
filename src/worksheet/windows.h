// The result, memory and intermediate-result windows on page 0.
#pragma once

#include "engine/recalc.h"
#include "ui/program.h"

namespace sumtrail {

void showResult(Program& program);
void showMemories(Program& program);
void showStoredMemory(Program& program, int memory, double value);
void showIntermediate(Program& program);
void hideIntermediate(Program& program);

// Redraws on page 0 (whatever page is active) what an evaluation changed,
// including the page, counters and name after ZAP.
void showRecalcOutcome(Program& program, const RecalcOutcome& outcome);
// A session that replaced the last one (ZAP, a resume): page 0 shows its first
// page, the title row and the windows, and the intermediate result is hidden.
void showWholeSession(Program& program);
// For changes that can reach every line (an angle unit, a deleted or
// undeleted line): the whole session is evaluated again and redrawn.
void recalculateAndShow(Program& program);

}  // namespace sumtrail
