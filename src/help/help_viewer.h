// The help viewer: the 22 help pages on display page 3, one at a time.
#pragma once

#include "platform/keyboard.h"
#include "platform/text_screen.h"

namespace sumtrail {

// Shows help page firstPage (1-22) and turns the pages with PgUp and PgDn
// until Esc; then gives back the active and visible pages it found, with row
// 25 of the page it returns to cleared.
void showHelp(TextScreen& screen, Keyboard& keyboard, int firstPage);

}  // namespace sumtrail
