/*
 * Sets a run's records to their start-up values, forwards requests to screens through optional
 * function pointers, and ends the run by exception.
 */
#include "ui/program.h"

namespace sumtrail {

Program::Program(Keyboard& kb, std::ostream& out) : keyboard(kb), standardOutput(out) { initProgram(*this); }

// Leaves recovery, screens and screen alone, so bindings already filled in survive another call.
void initProgram(Program& p) {
  initSession(p.session);
  initSettings(p.settings);
  initPrintSetup(p.printSetup);
  p.options = OptionsState{};
  p.worksheet = WorksheetState{};
}

bool openOptionsScreen(Program& p) { return p.screens.openOptions != nullptr && p.screens.openOptions(p); }

void saveFromScreen(Program& p) {
  if (p.screens.saveSession != nullptr) p.screens.saveSession(p);
}

void quitProgram(Program& p) {
  p.screen.restoreMode();
  throw ProgramExit{};
}

}  // namespace sumtrail
