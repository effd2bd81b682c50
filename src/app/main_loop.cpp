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
#include "worksheet/undo.h"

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

// How the next pass opens its cell.
enum class NextPass {
  MarkCell,    // the cursor moved, or the tape changed: the cell is marked afresh
  CellMarked,  // the cursor stayed in its marked cell (a refused move)
  GoOnTyping,  // the cursor stayed after a save of what was typed: typing goes on
};

CellEdit editCurrentCell(Program& p, OpenText open) {
  switch (p.session.cursor.column) {
    case Column::Operator:
      return editOperator(p, open);
    case Column::Number:
      return editNumber(p, open);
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

// One pass; returns how the next pass opens its cell.
NextPass onePass(Program& p, NextPass next) {
  Session& s = p.session;
  if (keepRoom(p) || next == NextPass::MarkCell) highlightCell(p, true);
  // The name's modified mark follows whatever the last pass changed: a cell
  // stored, lines put in or taken out, a ZAP, a resume, a save.
  showSessionName(p);
  // A stored operator or number opens marked, to be typed over.
  const CellEdit edit = editCurrentCell(p, next == NextPass::GoOnTyping ? OpenText::Edited : OpenText::Marked);
  // The status is taken on the changed worksheet too: a blank line just
  // inserted asks at once to be filled in.
  const LineStatus status = statusStep(p);
  if (edit.end == EditEnd::WorksheetChanged) return NextPass::MarkCell;
  // The move goes by the class of the line's operator; after an evaluation,
  // by the class of the last line it visited, which after an edit within the
  // filled part is the line where the whole tape's evaluation ended.
  OperatorClass moveClass = status.operatorClass;
  // A label never causes an evaluation, nor a line with a status message.
  if (edit.changed && status.message == MessageId::None && s.cursor.column != Column::Label) {
    const RecalcOutcome outcome = evaluateEdit(p, edit, status.operatorClass);
    // A stored "ZAP" and the clearing it reached are one step of the history.
    const bool cleared = recordWithLastChange(p, clearIfZapReached(s, p.printSetup, outcome));
    showRecalcOutcome(p, outcome, cleared);
    if (cleared) return NextPass::MarkCell;
    moveClass = outcome.lastClass;
  }
  // Ctrl-S saves once the cell is stored and evaluated. The cursor stays: in
  // a text being typed the typing goes on, an untouched one stays marked.
  if (edit.end == EditEnd::SaveAsked) {
    saveFromScreen(p);
    return edit.changed ? NextPass::GoOnTyping : NextPass::CellMarked;
  }
  const Move move{edit.exitKey, moveClass, edit.page, edit.target, edit.lines};
  // A refused move leaves the cell marked and opens its editor again.
  if (!mayMove(p, move)) return NextPass::CellMarked;
  // While a status message stands the cursor may move within the line only.
  if (status.message != MessageId::None && leavesLine(p, move)) return NextPass::CellMarked;
  highlightCell(p, false);
  moveCursor(p, move);
  return NextPass::MarkCell;
}

}  // namespace

void runMainLoop(Program& p) {
  NextPass next = NextPass::MarkCell;
  for (;;) next = onePass(p, next);
}

void waitOutOfMemory(Program& p) {
  Session& s = p.session;
  bool remind = true;
  bool reported = false;  // an undo or redo said what it did
  for (;;) {
    // The message stands as long as the store is full, whatever the options
    // screen or a question did to the message line meanwhile; only the
    // report of a save stands until the next key.
    if (remind) showMessage(p, MessageId::OutOfMemory);
    remind = true;
    p.screen.setTextPosition(s.cursor.screenRow, s.cursor.screenColumn);
    const KeyPress key = readKeyPress(p.keyboard);
    if (key.isKey(key::CtrlS)) {
      saveFromScreen(p);
      remind = false;
    } else if (key.isKey(key::Esc)) {
      confirmQuit(p, ColourRole::WorksheetMessage);
    } else if (key.isKey(key::CtrlD)) {
      // Deleting lines is the way back under the limit without a resume.
      if (deleteCurrentLine(p) && freeLines(s) >= 3) break;
    } else if (key.isKey(key::CtrlZ) || key.isKey(key::CtrlY)) {
      // Undoing what filled the store is the other way back.
      const HistoryMove move = key.isKey(key::CtrlZ) ? HistoryMove::Undo : HistoryMove::Redo;
      if (stepHistory(p, move) && freeLines(s) >= 3) {
        reported = true;
        break;
      }
      // What it did, or that it could not, stands until the next key.
      remind = false;
    } else if (key.isScan(scan::F1)) {
      const bool replaced = openOptionsScreen(p);
      p.screen.setActivePage(0);
      if (replaced) break;
    }
  }
  // Out of the wait: the line's own status message, if any, stands again.
  if (!reported) showMessage(p, p.worksheet.message);
}

}  // namespace sumtrail
