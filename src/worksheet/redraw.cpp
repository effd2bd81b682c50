/*
 * Evaluates the tape, clears it if a ZAP line was reached, and only then redraws page 0, so that
 * the screen shows the session as the clearing left it.
 */
#include "worksheet/redraw.h"

#include "worksheet/main_screen.h"
#include "worksheet/tape_edits.h"
#include "worksheet/undo.h"
#include "worksheet/windows.h"

namespace sumtrail {

void showChangedLines(Program& program) {
  ActivePageSaver page(program.screen, 0);
  // The page is drawn from pageFirstLine as it stands, so the cursor must be settled before this
  // call.
  drawPageLines(program, program.session.cursor.pageFirstLine);
  showPageCounter(program);
  showLineCounter(program);
  showSessionName(program);
}

void showWholeSession(Program& program) {
  ActivePageSaver page(program.screen, 0);
  showChangedLines(program);
  showMemories(program);
  showResult(program);
  hideIntermediate(program);
}

void showRecalcOutcome(Program& program, const RecalcOutcome& outcome, bool tapeCleared) {
  ActivePageSaver page(program.screen, 0);
  const Session& s = program.session;
  // After a clearing the outcome describes lines that are gone, so its flags are passed over.
  if (tapeCleared) {
    showWholeSession(program);
    return;
  }
  if (outcome.memories) showMemories(program);
  if (outcome.result) showResult(program);
  // Memories count from 1 here but are stored from 0: storedMemory 3 shows s.memories[2].
  if (outcome.storedMemory >= 1 && outcome.storedMemory <= 10)
    showStoredMemory(program, outcome.storedMemory, s.memories[outcome.storedMemory - 1]);
}

namespace {

bool showEvaluation(Program& program, const RecalcOutcome& outcome) {
  // The clearing, with every line it took out, goes to the history as it is:
  // it belongs to the change that led to this evaluation.
  const bool cleared = recordWithLastChange(program, clearIfZapReached(program.session, program.printSetup, outcome));
  showRecalcOutcome(program, outcome, cleared);
  return cleared;
}

}  // namespace

bool recalculateAndShow(Program& program) {
  return showEvaluation(program, recalculateAll(program.session, program.settings));
}

// Relies on the store's note of changed lines; a new setting changes no line, so it needs
// recalculateAndShow.
bool recalculateChangesAndShow(Program& program) {
  return showEvaluation(program, recalcChangedLines(program.session, program.settings));
}

}  // namespace sumtrail
