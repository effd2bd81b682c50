// Pages printed as text for comparison in tests.
//
// A snapshot is 25 rows, one a line, followed by a line "cursor R,C" (or
// "cursor R,C hidden" when the cell there has the same foreground and
// background colour). Trailing blanks in the default attribute are dropped.
// A run of cells in another attribute is written {F,B:text}: F is the text
// colour (16 + n when it blinks) and B the background. Braces in the text are
// doubled. Characters outside ASCII appear as their Unicode equivalents.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text_screen.h"

namespace sumtrail::test {

std::string snapshot(const TextScreen& screen, int page, std::uint8_t defaultAttr = 0x07);
// One row of a page as plain text (no markup), trailing blanks kept.
std::string rowText(const TextScreen& screen, int page, int row);
// Columns c1..c2 of a row as plain text.
std::string cellsText(const TextScreen& screen, int page, int row, int c1, int c2);
// The message line (row 25, columns 1-78) of a page without its trailing blanks.
std::string messageText(const TextScreen& screen, int page);
// "F,B" of one cell, as in the markup.
std::string cellColours(const TextScreen& screen, int page, int row, int column);

}  // namespace sumtrail::test
