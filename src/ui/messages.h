// The message line (row 25) and its numbered messages.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/palette.h"
#include "ui/program.h"

namespace sumtrail {

extern const std::array<std::string_view, 25> MessageTable;

// Clears columns 1-78 of row 25 on the active page and writes the text there
// in the role's colour; the text position is left just after it.
void showMessage(Program& program, std::string_view text, ColourRole role);

// A message cut to the 78 columns of the message line.
std::string fitToMessageLine(std::string text);

}  // namespace sumtrail
