#include <ostream>

#include "core/main_loop.h"
#include "core/program.h"
#include "intro/startup_screens.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

void runProgram(Program& p) {
  initProgram(p);
  showStartupScreens(p);
  if (!growStore(p.session.lines, 20)) {
    // The message goes to standard output, so the terminal is given back first.
    p.screen.restoreMode();
    p.standardOutput << "Insufficient memory to start.  Strike any key to exit.\n";
    p.standardOutput.flush();
    p.keyboard.readKey();
    quitProgram(p);
  }
  p.screen.setTextMode();
  setUpScreens(p);
  runMainLoop(p);
}

}  // namespace sumtrail
