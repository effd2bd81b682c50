#include "help/help_viewer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "help/help_text.h"
#include "ui/key_press.h"
#include "ui/palette.h"

namespace sumtrail {

namespace {

constexpr int kHelpDisplayPage = 3;

// The screen's colours are the page's blue on blue here.
void drawHelpPage(TextScreen& screen, int number) {
  const HelpPage& page = helpPage(number);
  screen.clearPage();
  std::array<std::string_view, kHelpLineSlots> lines;
  std::copy_n(page.lines.begin(), std::min<std::size_t>(page.lines.size(), lines.size()), lines.begin());
  writeScreenLines(screen, lines, page.lineCount, attributeOf(ColourRole::HelpText), kHelpDisplayPage);
  // The cursor rests on a blue-on-blue dot in the corner, where it does not show.
  screen.setTextPosition(1, 1);
  screen.writeText(".");
  screen.setTextPosition(1, 1);
}

}  // namespace

void showHelp(TextScreen& screen, Keyboard& keyboard, int firstPage) {
  const int active = screen.activePage();
  screen.setActivePage(kHelpDisplayPage);
  useColours(screen, ColourRole::HelpPaper);
  const int visible = screen.visiblePage();
  screen.setVisiblePage(kHelpDisplayPage);

  int page = std::clamp(firstPage, 1, kHelpPageCount);
  drawHelpPage(screen, page);
  for (;;) {
    const KeyPress press = readKeyPress(keyboard);
    if (press.isKey(key::Esc)) break;
    // The wheel turns the pages as PgUp and PgDn do.
    const bool back =
        press.isScan(scan::PgUp) || (press.isWheel() && press.mouse.action == MouseReport::Action::WheelUp);
    const bool on =
        press.isScan(scan::PgDn) || (press.isWheel() && press.mouse.action == MouseReport::Action::WheelDown);
    if (back && page > 1) {
      drawHelpPage(screen, --page);
    } else if (on && page < kHelpPageCount) {
      drawHelpPage(screen, ++page);
    }
  }

  screen.setActivePage(active);
  useColours(screen, ColourRole::Cleared);
  screen.clearArea(kScreenRows, 1, kScreenRows, kScreenColumns);  // the options screen's message line
  screen.setVisiblePage(visible);
}

}  // namespace sumtrail
