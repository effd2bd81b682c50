// The 22 help pages, compiled into the program: the manual a user reads from
// the options screen's "Instructions" lines.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace sumtrail {

inline constexpr int kHelpPageCount = 22;
inline constexpr int kHelpLineSlots = 25;

struct HelpPage {
  // Line k is shown on row k; only the first lineCount lines are shown, and
  // the slots after them are empty.
  int lineCount = 0;
  // kHelpLineSlots lines of code page 437 text, each at most 80 characters;
  // line 1 is the page's "Pg N" line.
  std::vector<std::string> lines;
};

// The 22 pages, page 1 first; built once from their wording.
using HelpText = std::array<HelpPage, kHelpPageCount>;
const HelpText& helpText();

// Help page number (1-22).
const HelpPage& helpPage(int number);

}  // namespace sumtrail
