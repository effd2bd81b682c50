// The two options pages (display pages 1 and 2).
#pragma once

#include "ui/program.h"

namespace sumtrail {

enum class MarkMode { On, Off, Switch };

void drawOptionsPages(Program& program);
// page is 1 or 2.
void markOption(Program& program, int page, int oldLine, int newLine, MarkMode mode);
// Returns on Esc: true when a resumed session replaced the one being edited.
// May end the program (Exit).
bool runOptionsScreen(Program& program);

}  // namespace sumtrail
