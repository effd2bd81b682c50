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
#include "worksheet/main_screen.h"
#include "worksheet/movement.h"
#include "worksheet/status_step.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

// Keeps at least three free lines after the last line in use, so that a pass
// (which adds at most one line) never reaches past the store. While the store
// cannot grow only the options screen and quitting are possible; a session
// resumed there is checked again before any cell opens.
void keepRoom(Program& p) {
  Session& s = p.session;
  while (freeLines(s) < 3 && !growStore(s.lines, 10)) waitOutOfMemory(p);
}

// Edits the cell of the current column and evaluates the change. Returns the
// key that ended the edit, or KeyName::None when the pass is to be abandoned
// because the worksheet itself was changed.
KeyName editAndEvaluate(Program& p) {
  Session& s = p.session;
  switch (s.cursor.column) {
    case Column::Operator: {
      const CellEdit edit = editOperator(p);
      statusStep(p);
      if (s.restart) return KeyName::None;
      if (edit.changed && s.messageNumber == 0)
        showRecalcOutcome(p, recalcAfterOperatorEdit(s, p.settings, p.printSetup));
      return s.restart ? KeyName::None : edit.exitKey;  // restart is set when the line was "ZAP"
    }
    case Column::Number: {
      const CellEdit edit = editNumber(p);
      statusStep(p);
      if (s.restart) return KeyName::None;
      if (edit.changed && s.messageNumber == 0)
        showRecalcOutcome(p, recalcAfterNumberEdit(s, p.settings, p.printSetup));
      return edit.exitKey;
    }
    case Column::Label: {
      // A label never causes an evaluation.
      const CellEdit edit = editLabel(p);
      statusStep(p);
      return s.restart ? KeyName::None : edit.exitKey;
    }
  }
  return KeyName::None;
}

void onePass(Program& p) {
  Session& s = p.session;
  keepRoom(p);
  if (s.highlightPending) highlightCell(p, true);
  const KeyName exitKey = editAndEvaluate(p);
  if (exitKey == KeyName::None) return;
  // A refused move leaves the cell marked and opens its editor again.
  s.highlightPending = mayMove(p, exitKey);
  if (!s.highlightPending) return;
  // While a status message stands the cursor may move within the line only.
  if (s.messageNumber != 0 && leavesLine(p, exitKey)) {
    s.highlightPending = false;
    return;
  }
  highlightCell(p, false);
  moveCursor(p, exitKey);
}

}  // namespace

void runMainLoop(Program& p) {
  for (;;) onePass(p);
}

void waitOutOfMemory(Program& p) {
  Session& s = p.session;
  showMessage(p, MessageTable[16], ColourRole::WorksheetMessage);
  s.restart = false;
  for (;;) {
    const KeyPress key = readKeyPress(p.keyboard);
    if (key.isKey(key::Esc)) {
      confirmQuit(p, ColourRole::WorksheetMessage);
      p.screen.setTextPosition(s.cursor.screenRow, s.cursor.screenColumn);
    } else if (key.isScan(scan::F1)) {
      openOptionsScreen(p);
      p.screen.setActivePage(0);
      if (s.restart) return;
    }
  }
}

}  // namespace sumtrail
