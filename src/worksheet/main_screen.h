// The worksheet screen on display page 0: frame, title row, lines of a page
// and the mark of the current cell. The frame is drawn in main_screen.cpp,
// the title row in title_row.cpp, the lines and the mark in page_lines.cpp.
#pragma once

#include <cstdint>

#include "ui/program.h"

namespace sumtrail {

void drawMainScreen(Program& program);
// The fixed parts of the worksheet on the active page: the bars above and
// below the lines, the divider between the halves, the column headings, the
// memory labels and "RESULT". Colours are restored.
void drawWorksheetFrame(TextScreen& screen);
void drawPageLines(Program& program, std::int32_t firstLine);
void showLineCounter(Program& program);
void showPageCounter(Program& program);
// The session's name on the title row, and in the window title (see
// showWindowTitle).
void showSessionName(Program& program);
// "Sumtrail — budget.st", or "Sumtrail — Untitled", for the terminal window.
void showWindowTitle(Program& program);
// Marks (on) or unmarks (off) the current cell and records its screen place;
// leaves the cell's colours set for the editor's echo.
void highlightCell(Program& program, bool on);

}  // namespace sumtrail
