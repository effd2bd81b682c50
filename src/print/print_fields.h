// The nine fields of the print set-up screen in tab order: where each stands
// on display page 3, how wide it is, and the prompt shown while it is current.
#pragma once

#include <span>
#include <string_view>

#include "ui/program.h"

namespace sumtrail {

// In tab order.
enum class PrintFieldId {
  Title1,
  Title2,
  Header1,
  Header2,
  Destination,
  LabelsColumn,
  SubtotalsColumn,
  Spacing,
  LinesPerPage,
};
inline constexpr int kPrintFieldCount = static_cast<int>(PrintFieldId::LinesPerPage) + 1;

struct PrintField {
  int row;
  int column;  // of the field's first character
  int width;
  std::string_view prompt;
};

const PrintField& printField(PrintFieldId id);

// The four title and header lines, as against the one-letter and number fields.
inline bool isTextField(PrintFieldId id) { return id <= PrintFieldId::Header2; }

// The storage of a field in the print set-up record (for Spacing the stored
// spacing, not the copy being edited).
std::span<char> fieldStorage(PrintSetup& print, PrintFieldId id);

// Writes a field's storage, or the text given (the spacing being edited), at
// the field's place, highlighted or not.
void drawPrintField(Program& program, PrintFieldId id, bool highlighted);
void drawPrintField(Program& program, PrintFieldId id, std::span<const char> text, bool highlighted);

// Redraws the current field unhighlighted, steps by direction (+1 or -1,
// wrapping from the last field to the first and back), highlights the new
// field and returns it.
PrintFieldId moveToField(Program& program, int direction, PrintFieldId current);

}  // namespace sumtrail
