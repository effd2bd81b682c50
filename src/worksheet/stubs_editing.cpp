// Placeholders until the cell editor, cursor movement, line operations and main loop land.
#include "core/main_loop.h"
#include "worksheet/answer_field.h"
#include "worksheet/cell_editor.h"
#include "worksheet/line_ops.h"
#include "worksheet/main_screen.h"
#include "worksheet/messages.h"
#include "worksheet/movement.h"
#include "worksheet/windows.h"

namespace sumtrail {

void editField(Program&, int, bool, Alignment) {}
void editOperator(Program&) {}
void editNumber(Program&) {}
void editLabel(Program&) {}
int lineStatus(const Session&, std::int32_t, OperatorClass) { return 0; }
bool mayMove(const Program&) { return false; }
bool leavesLine(const Program&) { return false; }
void moveCursor(Program&) {}
void lineDown(Program&) {}
void lineUp(Program&) {}
void deleteLine(Program&) {}
void insertLine(Program&, InsertMode) {}
// Until the worksheet's loop exists the program ends after the start-up screens.
void runMainLoop(Program& p) { quitProgram(p); }
void waitOutOfMemory(Program&) {}
void statusStep(Program&) {}

}  // namespace sumtrail
