// Placeholders until the options screen is built.
#include "options/options_screen.h"

namespace sumtrail {

void drawOptionsPages(Program&) {}
void markOption(Program&, int, int, int, MarkMode) {}
void runOptionsScreen(Program&) {}

}  // namespace sumtrail
