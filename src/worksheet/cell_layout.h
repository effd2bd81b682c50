// Where the lines of a page sit on the worksheet: rows, cell columns and the
// alignment of each column's text.
#pragma once

#include <cstdint>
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

// The text kept in a line's slot for a column, up to its terminating zero.
std::string_view lineText(const LineStore& lines, std::int32_t line, Column column);

// Writes a cell's text at its place in the current colours, aligned as the
// column wants; the cell itself is not cleared.
void writeCellText(TextScreen& screen, const CellPlace& place, std::string_view text);

}  // namespace sumtrail
