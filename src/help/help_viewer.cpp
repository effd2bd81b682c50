#include "help/help_viewer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "help/help_text.h"

namespace sumtrail {

namespace {

constexpr int kHelpDisplayPage = 3;
constexpr int kBlue = 1;
constexpr std::uint8_t kHelpAttribute = 0x1E;  // yellow on blue

void drawHelpPage(TextScreen& screen, int number) {
  const HelpPage& page = helpPage(number);
  screen.clearPage();
  std::array<std::string_view, kHelpLineSlots> lines;
  std::copy_n(page.lines.begin(), std::min<std::size_t>(page.lines.size(), lines.size()), lines.begin());
  writeScreenLines(screen, lines, page.lineCount, kHelpAttribute, kHelpDisplayPage);
  // The cursor rests on a blue-on-blue dot in the corner, where it does not show.
  screen.setTextPosition(1, 1);
  screen.writeText(".");
  screen.setTextPosition(1, 1);
}

}  // namespace

void showHelp(TextScreen& screen, Keyboard& keyboard, int firstPage) {
  const int active = screen.activePage();
  screen.setActivePage(kHelpDisplayPage);
  screen.setTextColour(kBlue);
  screen.setBackground(kBlue);
  const int visible = screen.visiblePage();
  screen.setVisiblePage(kHelpDisplayPage);

  int page = std::clamp(firstPage, 1, kHelpPageCount);
  drawHelpPage(screen, page);
  for (;;) {
    const int k = keyboard.readKey();
    if (k == key::Esc) break;
    if (k != key::Extended) continue;
    const int sc = keyboard.readKey();
    if (sc == scan::PgUp && page > 1) {
      drawHelpPage(screen, --page);
    } else if (sc == scan::PgDn && page < kHelpPageCount) {
      drawHelpPage(screen, ++page);
    }
  }

  screen.setActivePage(active);
  screen.setBackground(0);
  screen.setTextColour(0);
  screen.clearArea(kScreenRows, 1, kScreenRows, kScreenColumns);  // the options screen's message line
  screen.setVisiblePage(visible);
}

}  // namespace sumtrail
