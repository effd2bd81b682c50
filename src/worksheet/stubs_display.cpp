// Placeholders until the worksheet's drawing, windows, messages and answer field land.
#include "core/main_loop.h"
#include "worksheet/answer_field.h"
#include "worksheet/cell_editor.h"
#include "worksheet/line_ops.h"
#include "worksheet/main_screen.h"
#include "worksheet/messages.h"
#include "worksheet/movement.h"
#include "worksheet/windows.h"

namespace sumtrail {

// The empty bodies here touch neither screen nor session, so callers can go through their whole
// order of drawing calls without effect.
void setUpScreens(Program&) {}
void drawMainScreen(Program&) {}
void drawPageLines(Program&, std::int32_t) {}
void showLineCounter(Program&) {}
void showPageCounter(Program&) {}
void showSessionName(Program&) {}
void highlightCell(Program&, bool) {}
void showResult(Program&) {}
void showMemories(Program&) {}
void showStoredMemory(Program&, int, double) {}
void showIntermediate(Program&) {}
void hideIntermediate(Program&) {}
void showRecalcOutcome(Program&, const RecalcOutcome&) {}
void recalculateAndShow(Program&) {}
// Value-initialised: all 25 entries are empty views, so a lookup within the table gives no text.
const std::array<std::string_view, 25> MessageTable{};
void showMessage(Program&, std::string_view, int) {}
// Quits at once, with no question asked.
void confirmQuit(Program& p) { quitProgram(p); }
// Returns 1 without waiting for a key and leaves the caller's string as it was.
int readAnswer(Program&, std::string&, int, std::string_view, int) { return 1; }
void toggleInsertMode(Program&) {}

}  // namespace sumtrail
