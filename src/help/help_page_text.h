// The wording of the help pages, as the help text is built from it.
#pragma once

#include <array>
#include <string_view>

#include "help/help_text.h"

namespace sumtrail {

// Page n's lines from line 2 on, one per text line, in UTF-8: the characters
// are those of code page 437 (box lines, "■", "∙", "÷"). The "Pg N" line is
// added when the help text is built.
extern const std::array<std::string_view, kHelpPageCount> kHelpPageSources;

}  // namespace sumtrail
