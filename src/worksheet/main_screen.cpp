// The whole worksheet page, drawn at start-up and after printing.
#include "worksheet/main_screen.h"

#include <string>

#include "ui/palette.h"
#include "ui/answer_field.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

struct FixedLabel {
  int row, column;
  const char* text;
};

// M10 starts one column before M7 to M9, so that all four labels end in column 80.
constexpr FixedLabel kMemoryLabels[] = {
    {18, 17, "M1"}, {20, 17, "M2"}, {22, 17, "M3"}, {24, 17, "M4"}, {22, 50, "M5"},
    {24, 50, "M6"}, {18, 79, "M7"}, {20, 79, "M8"}, {22, 79, "M9"}, {24, 78, "M10"},
};

// The right half repeats the left 41 columns further on, the shift cellPlace also applies, and
// each heading starts where its cells do. A change to the cell columns there has to be matched
// here.
constexpr FixedLabel kHeadings[] = {
    {3, 1, "OPERATOR"},  {3, 10, "    NUMBER    "}, {3, 25, "     LABEL     "},
    {3, 42, "OPERATOR"}, {3, 51, "    NUMBER    "}, {3, 66, "     LABEL     "},
};

void writeAt(TextScreen& screen, int row, int column, std::string_view text) {
  screen.setTextPosition(row, column);
  screen.writeText(text);
}

}  // namespace

void drawWorksheetFrame(TextScreen& screen) {
  ColourSaver colours(screen);
  useColours(screen, ColourRole::Frame);
  // In code page 437 these are the lower and upper half blocks, so the bars in rows 2 and 17 lie
  // against the area between them.
  writeAt(screen, 2, 1, std::string(kScreenColumns, '\xDC'));
  writeAt(screen, 17, 1, std::string(kScreenColumns, '\xDF'));
  // A right and a left half block meet to form one bar across columns 40 and 41, just before the
  // right half's first cell at column 42.
  for (int row = 3; row <= 16; ++row) writeAt(screen, row, 40, "\xDE\xDD");

  useColours(screen, ColourRole::CellText);
  for (const FixedLabel& label : kMemoryLabels) writeAt(screen, label.row, label.column, label.text);
  useColours(screen, ColourRole::ResultLabel);
  writeAt(screen, 19, 38, "RESULT");

  useColours(screen, ColourRole::ColumnHeadings);
  for (const FixedLabel& heading : kHeadings) writeAt(screen, heading.row, heading.column, heading.text);
}

// Rebuilds display page 0 from the session. The clear has to come before all other drawing, and
// the lines are drawn from the cursor's own page, so the user returns to the same part of the
// tape.
void drawMainScreen(Program& program) {
  TextScreen& screen = program.screen;
  Session& s = program.session;
  screen.setActivePage(0);
  ColourSaver colours(screen);
  useColours(screen, ColourRole::Frame);
  screen.setTextWindow(1, 1, kScreenRows, kScreenColumns);
  screen.clearPage();

  drawWorksheetFrame(screen);

  // drawWorksheetFrame restores the colours it found, so the title row's colours are chosen after
  // it.
  useColours(screen, ColourRole::TitleRow);
  writeAt(screen, 1, 1, "Line");
  showSessionName(program);
  showLineCounter(program);
  writeAt(screen, 1, 61, "Pg");
  showPageCounter(program);

  showMemories(program);
  useColours(screen, ColourRole::Hint);
  writeAt(screen, 25, 1, "Press F1 for options menu");

  drawPageLines(program, s.cursor.pageFirstLine);
  showResult(program);
  // The window was on screen before the page was cleared; the cursor is still
  // in its cell, so it comes back rather than leaving the flag out of step.
  if (program.worksheet.intermediateShown) showIntermediate(program);

  showInsertIndicator(program, 0);
}

}  // namespace sumtrail
