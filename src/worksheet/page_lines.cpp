// The 26 line rows of a page and the mark of the current cell.
#include "ui/palette.h"
#include "worksheet/cell_layout.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

void drawPageLines(Program& program, std::int32_t firstLine) {
  TextScreen& screen = program.screen;
  const Session& s = program.session;
  ColourSaver colours(screen);
  useColours(screen, ColourRole::CellText);
  // The divider in columns 40-41 stays.
  screen.clearArea(4, 1, 16, 39);
  screen.clearArea(4, 42, 16, 80);
  for (int pos = 0; pos < kLinesPerPage; ++pos) {
    const std::int32_t line = firstLine + pos;
    if (line > s.lastLine) break;
    for (Column column : {Column::Operator, Column::Number, Column::Label})
      writeCellText(screen, cellPlace(pos, column), lineText(s.lines, line, column));
  }
}

void highlightCell(Program& program, bool on) {
  TextScreen& screen = program.screen;
  Cursor& cursor = program.session.cursor;
  const CellPlace place = cellPlace(cursor.rowInPage, cursor.column);
  cursor.screenRow = static_cast<std::int16_t>(place.row);
  cursor.screenColumn = static_cast<std::int16_t>(place.column);
  // The colours stay set: the cell editor echoes in them.
  useColours(screen, on ? ColourRole::MarkedCell : ColourRole::CellText);
  screen.clearArea(place.row, place.column, place.row, place.column + place.width - 1);
  writeCellText(screen, place, lineText(program.session.lines, cursor.line, cursor.column));
}

}  // namespace sumtrail
