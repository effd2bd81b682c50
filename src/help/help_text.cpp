#include "help/help_text.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/cp437.h"
#include "help/help_page_text.h"

namespace sumtrail {

namespace {

int linesShown(int number) {
  switch (number) {
    case 1:
      return 23;
    case 11:
      return 22;
    case 21:
      return 16;
    default:
      return kHelpLineSlots;
  }
}

// "Pg N" ending in column 80.
std::string pageNumberLine(int number) {
  std::string tag = "Pg " + std::to_string(number);
  return std::string(80 - tag.size(), ' ') + tag;
}

HelpPage buildPage(int number, std::string_view source) {
  HelpPage page;
  page.lineCount = linesShown(number);
  page.lines.push_back(pageNumberLine(number));
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    std::string line;
    // The wording is checked by the tests; a character code page 437 lacks
    // would be a fault of the program, not of its user.
    if (!utf8ToCp437(source.substr(0, end), line))
      throw std::logic_error("help page " + std::to_string(number) + " has a character outside code page 437");
    page.lines.push_back(std::move(line));
    source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
  }
  // A page that overflows keeps its extra lines, so the tests can see them.
  if (page.lines.size() < kHelpLineSlots) page.lines.resize(kHelpLineSlots);
  return page;
}

HelpText buildHelpText() {
  HelpText text;
  for (int n = 1; n <= kHelpPageCount; ++n)
    text[static_cast<std::size_t>(n - 1)] = buildPage(n, kHelpPageSources[static_cast<std::size_t>(n - 1)]);
  return text;
}

}  // namespace

const HelpText& helpText() {
  // Built once from the wording and never changed afterwards.
  static const HelpText text = buildHelpText();
  return text;
}

const HelpPage& helpPage(int number) { return helpText().at(static_cast<std::size_t>(number - 1)); }

}  // namespace sumtrail
