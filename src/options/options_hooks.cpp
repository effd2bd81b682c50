// The options screen opens the help pages and the print set-up screen through
// these two, so its action table needs neither screen's header.
#include "options/options_hooks.h"

#include "help/help_viewer.h"
#include "print/print_setup.h"

namespace sumtrail {

void openHelpTopic(Program& program, int helpPage) { showHelp(program.screen, program.keyboard, helpPage); }

void openPrintSetup(Program& program) { runPrintSetup(program); }

}  // namespace sumtrail
