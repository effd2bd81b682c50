// Where the lines of a page sit on the worksheet: rows, cell columns and the
// alignment of each column's text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/program.h"

namespace sumtrail {

struct CellPlace {
  int row = 0;
  int column = 0;  // first column of the cell
  int width = 0;
  bool rightAligned = false;
};

// The cell of a column for the line at position rowInPage (0-25) of its page.
CellPlace cellPlace(int rowInPage, Column column);

// The cell at a place of the screen (a mouse click): its line's position on
// the page and its column; nothing between and outside the cells.
struct CellAtPlace {
  int rowInPage = 0;
  Column column = Column::Operator;
};
std::optional<CellAtPlace> cellAt(int row, int column);

// The text kept in a line's slot for a column, up to its terminating zero.
std::string_view lineText(const LineStore& lines, std::int32_t line, Column column);

// Writes a cell's text at its place in the current colours, aligned as the
// column wants; the cell itself is not cleared.
void writeCellText(TextScreen& screen, const CellPlace& place, std::string_view text);

}  // namespace sumtrail
