/*
 * Maps positions on a page to screen cells in both directions and writes text into them. cellPlace
 * alone holds the geometry; cellAt searches through it instead of inverting it, so drawing and
 * mouse clicks agree on each cell's bounds. lineText supplies the stored text, which writeCellText
 * cuts and aligns to the cell.
 */
#include "worksheet/cell_layout.h"

#include <cstring>

namespace sumtrail {

CellPlace cellPlace(int rowInPage, Column column) {
  const bool left = rowInPage < kLinesPerHalf;
  CellPlace place;
  // Both halves fill rows 4 to 16: position 12 lands on row 16, position 13 is back on row 4.
  place.row = left ? rowInPage + 4 : rowInPage - 9;
  const int base = left ? 0 : 41;
  switch (column) {
    case Column::Operator:
      place = {place.row, base + 1, kOperatorWidth, true};
      break;
    case Column::Number:
      place = {place.row, base + 10, kNumberWidth, true};
      break;
    case Column::Label:
      place = {place.row, base + 25, kLabelWidth, false};
      break;
  }
  return place;
}

std::optional<CellAtPlace> cellAt(int row, int column) {
  // A screen row holds two lines, so row 5 tries positions 1 and 14. Row 17 also yields 13, which
  // the row comparison below rejects.
  for (int rowInPage : {row - 4, row - 4 + kLinesPerHalf}) {
    if (rowInPage < 0 || rowInPage >= kLinesPerPage) continue;
    for (Column c : {Column::Operator, Column::Number, Column::Label}) {
      const CellPlace place = cellPlace(rowInPage, c);
      if (place.row == row && column >= place.column && column < place.column + place.width)
        return CellAtPlace{rowInPage, c};
    }
  }
  return std::nullopt;
}

std::string_view lineText(const LineStore& lines, std::int32_t line, Column column) {
  if (line < 0 || line >= lines.capacity) return {};
  switch (column) {
    case Column::Operator:
      return lines.opText(line);
    case Column::Number:
      return lines.numText(line);
    case Column::Label:
      return lines.labelText(line);
  }
  return {};
}

void writeCellText(TextScreen& screen, const CellPlace& place, std::string_view text) {
  if (text.empty()) return;
  if (text.size() > static_cast<std::size_t>(place.width)) text = text.substr(0, place.width);
  const int n = static_cast<int>(text.size());
  screen.setTextPosition(place.row, place.rightAligned ? place.column + place.width - n : place.column);
  screen.writeGlyphs(text);
}

}  // namespace sumtrail
