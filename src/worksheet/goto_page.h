// The go-to-page prompt of the cell editor (Ctrl-G).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/program.h"

namespace sumtrail {

// The page number an answer names: digits only, the empty answer is 0; values
// beyond any page count saturate at 65,535. Nothing for any other character.
std::optional<std::uint16_t> pageNumberOf(std::string_view answer);

// Asks for a page on the message line and returns the page when the edit is
// to end with a move to it: nothing for a cancelled or refused answer, the
// page already shown, 0 or a page past the last. The text cursor is put back
// where it was before the question.
std::optional<std::uint16_t> askGotoPage(Program& program);

}  // namespace sumtrail
