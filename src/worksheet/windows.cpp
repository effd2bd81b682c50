// The result, memory and intermediate-result windows on page 0.
#include "worksheet/windows.h"

#include "engine/number_format.h"
#include "engine/recalc.h"
#include "ui/palette.h"

namespace sumtrail {

namespace {

// Formats session values and writes them at fixed screen places. The show functions each take a
// colour saver and a position saver first, because the helpers below change both colours and text
// position without putting them back. Showing and hiding the intermediate result are tied together
// by a flag in the worksheet state.
struct WindowPlace {
  int row, column;
};

// M1 .. M10
constexpr WindowPlace kMemoryWindows[10] = {
    {18, 1}, {20, 1}, {22, 1}, {24, 1}, {22, 34}, {24, 34}, {18, 63}, {20, 63}, {22, 63}, {24, 63},
};
constexpr WindowPlace kResultWindow{18, 34};
constexpr WindowPlace kIntermediateWindow{20, 34};

// Writes a value, formatted to its 14 characters, in the current colours.
NumberText writeNumber(Program& program, WindowPlace place, double value) {
  const NumberText text = formatNumber(value, program.settings.numberFormat, program.settings.places);
  program.screen.setTextPosition(place.row, place.column);
  program.screen.writeText(fixedView(text));
  return text;
}

// Memories count from 1 and the table from 0, so memory 5 takes entry 4, at row 22, column 34. The
// number is not checked here; callers must keep it within 1 to 10.
void writeMemory(Program& program, int memory, double value) {
  useColours(program.screen, ColourRole::MemoryWindow);
  writeNumber(program, kMemoryWindows[memory - 1], value);
}

}  // namespace

void showResult(Program& program) {
  TextScreen& screen = program.screen;
  const Session& s = program.session;
  ColourSaver colours(screen);
  PositionSaver position(screen);
  useColours(screen, ColourRole::ResultWindow);
  // The text as written is also kept in the worksheet state, so it matches the window's rounding
  // and format.
  program.worksheet.resultText = writeNumber(program, kResultWindow, finalResult(s));
}

void showMemories(Program& program) {
  ColourSaver colours(program.screen);
  PositionSaver position(program.screen);
  for (int m = 1; m <= 10; ++m) writeMemory(program, m, program.session.memories[m - 1]);
}

// Draws the value passed in and does not read the session's memories; a number outside 1 to 10
// draws nothing.
void showStoredMemory(Program& program, int memory, double value) {
  if (memory < 1 || memory > 10) return;
  ColourSaver colours(program.screen);
  PositionSaver position(program.screen);
  writeMemory(program, memory, value);
}

void showIntermediate(Program& program) {
  TextScreen& screen = program.screen;
  const Session& s = program.session;
  ColourSaver colours(screen);
  PositionSaver position(screen);
  useColours(screen, ColourRole::IntermediateWindow);
  // The result as far as the cursor's line, so it goes stale when the cursor moves until this is
  // called again.
  writeNumber(program, kIntermediateWindow, resultAfter(s, s.cursor.line));
  program.worksheet.intermediateShown = true;
}

void hideIntermediate(Program& program) {
  if (!program.worksheet.intermediateShown) return;
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  PositionSaver position(screen);
  screen.setBackground(0);
  // Both end columns count: 34 to 47 are the 14 characters of a formatted number.
  screen.clearArea(kIntermediateWindow.row, kIntermediateWindow.column, kIntermediateWindow.row,
                   kIntermediateWindow.column + 13);
  program.worksheet.intermediateShown = false;
}

}  // namespace sumtrail
