// The print set-up screen is not part of the program yet: ENTER on its line
// does nothing until it is connected here.
#include "options/options_hooks.h"

#include "help/help_viewer.h"

namespace sumtrail {

void openHelpTopic(Program& program, int helpPage) { showHelp(program.screen, program.keyboard, helpPage); }

void openPrintSetup(Program&) {}

}  // namespace sumtrail
