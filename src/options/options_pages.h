// Drawing helpers shared by the options pages and the loop that runs them.
#pragma once

#include "ui/program.h"

namespace sumtrail {

// Rewrites the text of one line of an options page on the active page: on
// light grey, or on cyan for the highlighted line. Colours and the text
// position are restored.
void drawOptionLine(Program& program, int page, int line, bool highlighted);

// Rows 24 and 25 of the active page: both black, with the double dividing
// line on row 24. Leaves the colours as they were.
void drawDividerRows(TextScreen& screen);

// Clears row 25 of the active page in black.
void clearOptionsMessageRow(Program& program);

// The line of a group of choices that is in force, for its "<" pointer.
int angleLine(const Settings& settings);
int formatLine(const Settings& settings);
int labelsLine(const Settings& settings);

}  // namespace sumtrail
