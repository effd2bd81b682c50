// The help viewer is not part of the program yet: ENTER on its lines does
// nothing until it is connected here.
#include "options/options_hooks.h"

#include "print/print_setup.h"

namespace sumtrail {

void openHelpTopic(Program&, int) {}

void openPrintSetup(Program& program) { runPrintSetup(program); }

}  // namespace sumtrail
