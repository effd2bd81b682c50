#include "print/print_fields.h"

#include "ui/palette.h"

namespace sumtrail {

namespace {

constexpr std::string_view kTextPrompt = "Enter text";

}  // namespace

const PrintField kPrintFields[kPrintFieldCount] = {
    {6, 2, kPrintLineWidth, kTextPrompt},
    {7, 2, kPrintLineWidth, kTextPrompt},
    {12, 2, kPrintLineWidth, kTextPrompt},
    {13, 2, kPrintLineWidth, kTextPrompt},
    {21, 16, 1, "Options: P (print), F (send to file), C (send to file - omit printer control)"},
    {21, 53, 1, "Options: L (left), R (right), N (don't show)"},
    {22, 21, 1, "Options: Y (show), N (don't show)"},
    {22, 62, 2, "Enter number of spaces to put between columns"},
    {23, 19, 3, "Enter number of lines to print on each page"},
};

std::span<char> fieldStorage(PrintSetup& print, int index) {
  auto text = [](auto& slot) { return std::span<char>(slot.data(), slot.size() - 1); };
  switch (index) {
    case 0:
      return text(print.title1);
    case 1:
      return text(print.title2);
    case 2:
      return text(print.header1);
    case 3:
      return text(print.header2);
    case 4:
      return text(print.destination);
    case 5:
      return text(print.labelsColumn);
    case 6:
      return text(print.subtotalsColumn);
    case 7:
      return text(print.columnSpacing);
    default:
      return text(print.linesPerPage);
  }
}

void drawPrintField(Program& program, int index, bool highlighted) {
  drawPrintField(program, index, fieldStorage(program.printSetup, index), highlighted);
}

void drawPrintField(Program& program, int index, std::span<const char> text, bool highlighted) {
  TextScreen& screen = program.screen;
  const PrintField& field = kPrintFields[index];
  const std::uint8_t attr = attributeOf(highlighted ? ColourRole::PrintFieldMarked : ColourRole::PrintField);
  // Cell by cell, so that the field keeps its width whatever it holds.
  for (int i = 0; i < field.width; ++i) {
    const char ch = static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : ' ';
    const Cell cell{static_cast<std::uint8_t>(ch == 0 ? ' ' : ch), attr};
    screen.writeCells(screen.activePage(), field.row, field.column + i, {&cell, 1});
  }
}

int moveToField(Program& program, int direction, int current) {
  drawPrintField(program, current, false);
  const int next = (current + direction + kPrintFieldCount) % kPrintFieldCount;
  drawPrintField(program, next, true);
  return next;
}

}  // namespace sumtrail
