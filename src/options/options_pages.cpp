// Drawing the two options pages (display pages 1 and 2) and their pointers.
#include "options/options_pages.h"

#include <string>

#include "options/options_menu.h"
#include "options/options_screen.h"
#include "ui/answer_field.h"
#include "ui/palette.h"

namespace sumtrail {

namespace {

// Leaves its page active, which drawOptionsPages relies on when it marks the choices straight
// afterwards.
void drawPage(Program& program, int page) {
  TextScreen& screen = program.screen;
  screen.setActivePage(page);
  useColours(screen, ColourRole::OptionsPage);
  screen.clearPage();
  screen.setTextPosition(1, 37);
  screen.writeText("OPTIONS                                   " + std::to_string(page));

  drawDividerRows(screen);
  showInsertIndicator(program, page);

  // Pages count from 1 and the highlight array from 0; each element holds a line index of its
  // page.
  const int highlighted = program.options.highlight[page - 1];
  for (int line = 0; line < optionLineCount(page); ++line) drawOptionLine(program, page, line, line == highlighted);
}

}  // namespace

void drawDividerRows(TextScreen& screen) {
  ColourSaver colours(screen);
  screen.setBackground(0);
  // Both bottom rows are cleared, but only row 24 gets the double line; row 25 stays empty for
  // messages.
  screen.clearArea(24, 1, 25, kScreenColumns);
  useColours(screen, ColourRole::Divider);
  screen.setTextPosition(24, 1);
  screen.writeText(std::string(kScreenColumns, '\xCD'));
}

// Draws on the active page; page only selects the text, so the caller must have made that page
// active. Colours and position are restored on return, which lets a highlight move without
// disturbing other output.
void drawOptionLine(Program& program, int page, int line, bool highlighted) {
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  PositionSaver position(screen);
  useColours(screen, highlighted ? ColourRole::OptionsHighlight : ColourRole::OptionsPage);
  screen.setTextPosition(line + kOptionsFirstRow, 1);
  screen.writeText(optionText(page, line));
}

// Clears the bottom row alone and leaves the divider above it standing.
void clearOptionsMessageRow(Program& program) {
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  useColours(screen, ColourRole::Cleared);
  screen.clearArea(kScreenRows, 1, kScreenRows, kScreenColumns);
}

int angleLine(const Settings& settings) {
  return settings.angleUnit == AngleUnit::Degrees ? choiceLine::Degrees : choiceLine::Radians;
}

int formatLine(const Settings& settings) {
  switch (settings.numberFormat) {
    case NumberFormat::Decimal:
      return choiceLine::Decimal;
    case NumberFormat::Scientific:
      return choiceLine::Scientific;
    case NumberFormat::Automatic:
      break;
  }
  // Reached for Automatic, which leaves the switch by its break.
  return choiceLine::Automatic;
}

int labelsLine(const Settings& settings) { return settings.labelsOn ? choiceLine::LabelsOn : choiceLine::LabelsOff; }

void drawOptionsPages(Program& program) {
  TextScreen& screen = program.screen;
  {
    ColourSaver colours(screen);
    PositionSaver position(screen);
    drawPage(program, 1);
    // The choices in force: the start-up settings when called at start.
    markOption(program, 1, 0, angleLine(program.settings), MarkMode::On);
    markOption(program, 1, 0, formatLine(program.settings), MarkMode::On);
    markOption(program, 1, 0, labelsLine(program.settings), MarkMode::On);
    drawPage(program, 2);
  }
  // Page 0 is made active whatever page was active before the call.
  screen.setActivePage(0);
}

// Writes on the active page; page serves only to find the column. Off ignores newLine and On
// ignores oldLine.
void markOption(Program& program, int page, int oldLine, int newLine, MarkMode mode) {
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  PositionSaver position(screen);
  useColours(screen, ColourRole::OptionsPage);
  // The blank is written before the "<", so a Switch with the same old and new line still ends
  // with the pointer showing. From Degrees to Radians, the "<" at row 4 goes and one appears on
  // row 5.
  if (mode == MarkMode::Off || mode == MarkMode::Switch) {
    screen.setTextPosition(oldLine + kOptionsFirstRow, pointerColumn(page, oldLine));
    screen.writeText(" ");
  }
  if (mode == MarkMode::On || mode == MarkMode::Switch) {
    screen.setTextPosition(newLine + kOptionsFirstRow, pointerColumn(page, newLine));
    screen.writeText("<");
  }
}

}  // namespace sumtrail
