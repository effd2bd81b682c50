// The fixed face of the print set-up screen on display page 3: the heading,
// the title, header and preview boxes, the field labels with their brackets,
// the dividing line and the two key hints.
#pragma once

#include "platform/text_screen.h"

namespace sumtrail {

// Clears page 3 and draws it; the message line stays empty.
void drawSetupPage(TextScreen& screen);

}  // namespace sumtrail
