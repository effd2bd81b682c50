// The main loop: each pass keeps room in the store, marks the current cell,
// lets the user edit it, takes the line's status, evaluates what the edit
// changed and moves the cursor as the key that ended the edit asks.
#include "app/main_loop.h"

#include "engine/recalc.h"
#include "platform/keyboard.h"
#include "ui/key_press.h"
#include "ui/messages.h"
#include "ui/yes_no_question.h"
#include "worksheet/cell_editor.h"
#include "worksheet/line_ops.h"
#include "worksheet/main_screen.h"
#include "worksheet/movement.h"
#include "worksheet/redraw.h"
#include "worksheet/status_step.h"
#include "worksheet/tape_edits.h"

namespace sumtrail {

namespace {

// Keeps at least three free lines after the last line in use, so that a pass
// (which adds at most one line) never reaches past the store. While the store
// cannot grow only the options screen and quitting are possible; a session
// resumed there is checked again before any cell opens. True when the
// worksheet changed while waiting.
bool keepRoom(Program& p) {
  Session& s = p.session;
  bool waited = false;
  while (freeLines(s) < 3 && !growStore(s.lines, 10)) {
    waitOutOfMemory(p);
    waited = true;
  }
  return waited;
}

CellEdit editCurrentCell(Program& p) {
  switch (p.session.cursor.column) {
    case Column::Operator:
      return editOperator(p);
    case Column::Number:
      return editNumber(p);
    case Column::Label:
      break;
  }
  return editLabel(p);
}

RecalcOutcome evaluateEdit(Program& p, const CellEdit& edit, OperatorClass operatorClass) {
  Session& s = p.session;
  const EditedCell cell{s.cursor.line, edit.withinExtent};
  if (s.cursor.column == Column::Operator) return recalcAfterOperatorEdit(s, p.settings, cell, operatorClass);
  return recalcAfterNumberEdit(s, p.settings, cell);
}

// One pass; returns whether the next pass marks its cell afresh (false when
// the cursor stays in a cell that is still marked).
bool onePass(Program& p, bool markCell) {
  Session& s = p.session;
  if (keepRoom(p) || markCell) highlightCell(p, true);
  const CellEdit edit = editCurrentCell(p);
  // The status is taken on the changed worksheet too: a blank line just
  // inserted asks at once to be filled in.
  const LineStatus status = statusStep(p);
  if (edit.end == EditEnd::WorksheetChanged) return true;
  // The move goes by the class of the line's operator; after an evaluation,
  // by the class of the last line it visited, which after an edit within the
  // filled part is the line where the whole tape's evaluation ended.
  OperatorClass moveClass = status.operatorClass;
  // A label never causes an evaluation, nor a line with a status message.
  if (edit.changed && status.message == MessageId::None && s.cursor.column != Column::Label) {
    const RecalcOutcome outcome = evaluateEdit(p, edit, status.operatorClass);
    const bool cleared = clearIfZapReached(s, p.printSetup, outcome).has_value();
    showRecalcOutcome(p, outcome, cleared);
    if (cleared) return true;
    moveClass = outcome.lastClass;
  }
  const Move move{edit.exitKey, moveClass, edit.page, edit.target, edit.lines};
  // A refused move leaves the cell marked and opens its editor again.
  if (!mayMove(p, move)) return false;
  // While a status message stands the cursor may move within the line only.
  if (status.message != MessageId::None && leavesLine(p, move)) return false;
  highlightCell(p, false);
  moveCursor(p, move);
  return true;
}

}  // namespace

void runMainLoop(Program& p) {
  bool markCell = true;
  for (;;) markCell = onePass(p, markCell);
}

void waitOutOfMemory(Program& p) {
  Session& s = p.session;
  for (;;) {
    // The message stands as long as the store is full, whatever the options
    // screen or a question did to the message line meanwhile.
    showMessage(p, MessageId::OutOfMemory);
    p.screen.setTextPosition(s.cursor.screenRow, s.cursor.screenColumn);
    const KeyPress key = readKeyPress(p.keyboard);
    if (key.isKey(key::Esc)) {
      confirmQuit(p, ColourRole::WorksheetMessage);
    } else if (key.isKey(key::CtrlD)) {
      // Deleting lines is the way back under the limit without a resume.
      if (deleteCurrentLine(p) && freeLines(s) >= 3) break;
    } else if (key.isScan(scan::F1)) {
      const bool replaced = openOptionsScreen(p);
      p.screen.setActivePage(0);
      if (replaced) break;
    }
  }
  // Out of the wait: the line's own status message, if any, stands again.
  showMessage(p, p.worksheet.message);
}

}  // namespace sumtrail
