/*
 * Ties each field of the print set-up screen to its place, its prompt and its characters in the
 * print record. The field id is the key to all of them: it indexes the table, selects the storage
 * and, taken modulo the field count, gives the next field. Drawing reads the storage afresh each
 * time, so a changed field shows only once it is drawn again.
 */
#include "print/print_fields.h"

#include "ui/palette.h"

namespace sumtrail {

namespace {

constexpr std::string_view kTextPrompt = "Enter text";

// In the order of PrintFieldId.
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

}  // namespace

// The id is used as an index unchecked, so the table and the enum must be reordered together.
const PrintField& printField(PrintFieldId id) { return kPrintFields[static_cast<int>(id)]; }

std::span<char> fieldStorage(PrintSetup& print, PrintFieldId id) {
  // Leaves out the last element of the array, so edits made through the span cannot overwrite it.
  auto text = [](auto& slot) { return std::span<char>(slot.data(), slot.size() - 1); };
  switch (id) {
    case PrintFieldId::Title1:
      return text(print.title1);
    case PrintFieldId::Title2:
      return text(print.title2);
    case PrintFieldId::Header1:
      return text(print.header1);
    case PrintFieldId::Header2:
      return text(print.header2);
    case PrintFieldId::Destination:
      return text(print.destination);
    case PrintFieldId::LabelsColumn:
      return text(print.labelsColumn);
    case PrintFieldId::SubtotalsColumn:
      return text(print.subtotalsColumn);
    case PrintFieldId::Spacing:
      return text(print.columnSpacing);
    case PrintFieldId::LinesPerPage:
      // Leaves the switch for the return below, so that the function ends in a return on every
      // path.
      break;
  }
  return text(print.linesPerPage);
}

void drawPrintField(Program& program, PrintFieldId id, bool highlighted) {
  drawPrintField(program, id, fieldStorage(program.printSetup, id), highlighted);
}

void drawPrintField(Program& program, PrintFieldId id, std::span<const char> text, bool highlighted) {
  TextScreen& screen = program.screen;
  const PrintField& field = printField(id);
  const std::uint8_t attr = attributeOf(highlighted ? ColourRole::PrintFieldMarked : ColourRole::PrintField);
  // Cell by cell, so that the field keeps its width whatever it holds.
  for (int i = 0; i < field.width; ++i) {
    // A text shorter than the field is filled up with blanks, which also wipes what stood there
    // before; anything beyond the width is ignored.
    const char ch = static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : ' ';
    const Cell cell{static_cast<std::uint8_t>(ch == 0 ? ' ' : ch), attr};
    screen.writeCells(screen.activePage(), field.row, field.column + i, {&cell, 1});
  }
}

PrintFieldId moveToField(Program& program, int direction, PrintFieldId current) {
  // Draws from the record, so a spacing still being edited must be stored before this call, as
  // PrintSetupVisit::move() does through acceptCurrent().
  drawPrintField(program, current, false);
  // The count is added because % keeps the sign of a negative number: back from field 0 gives (0 -
  // 1 + 9) % 9 = 8, and on from field 8 gives 18 % 9 = 0.
  const auto next =
      static_cast<PrintFieldId>((static_cast<int>(current) + direction + kPrintFieldCount) % kPrintFieldCount);
  drawPrintField(program, next, true);
  return next;
}

}  // namespace sumtrail
