// The nine fields of the print set-up screen in tab order: where each stands
// on display page 3, how wide it is, and the prompt shown while it is current.
#pragma once

#include <span>
#include <string_view>

#include "ui/program.h"

namespace sumtrail {

inline constexpr int kPrintFieldCount = 9;
inline constexpr int kSpacingField = 7;
inline constexpr int kLinesPerPageField = 8;

struct PrintField {
  int row;
  int column;  // of the field's first character
  int width;
  std::string_view prompt;
};

extern const PrintField kPrintFields[kPrintFieldCount];

inline bool isTextField(int index) { return index <= 3; }

// The storage of a field in the print set-up record (field 7 is the stored
// spacing, not the copy being edited).
std::span<char> fieldStorage(PrintSetup& print, int index);

// Writes a field's storage, or the text given (the spacing being edited), at
// the field's place, highlighted or not.
void drawPrintField(Program& program, int index, bool highlighted);
void drawPrintField(Program& program, int index, std::span<const char> text, bool highlighted);

// Redraws the current field unhighlighted, steps by direction (+1 or -1,
// wrapping from 8 to 0 and from 0 to 8), highlights the new field and
// returns its index.
int moveToField(Program& program, int direction, int current);

}  // namespace sumtrail
