// The help viewer and the print set-up screen are not part of the program
// yet: ENTER on their lines does nothing until they are connected here.
#include "options/options_hooks.h"

namespace sumtrail {

void openHelpTopic(Program&, int) {}

void openPrintSetup(Program&) {}

}  // namespace sumtrail
