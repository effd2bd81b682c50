/*
 * Draws the blank form in layers, each over the last: 23 prepared lines in one colour, then a
 * cleared strip beneath them with a divider, then the key hints in the top right corner. Boxes and
 * brackets are left empty, and every box line is 80 characters wide, the full row.
 */
#include "print/setup_page.h"

#include <array>
#include <string>

#include "ui/palette.h"

namespace sumtrail {

namespace {

constexpr int kSetupPage = 3;

// A box line of code page 437: the corner or side characters around 78 fills.
std::string boxLine(char left, char fill, char right) { return left + std::string(78, fill) + right; }

}  // namespace

void drawSetupPage(TextScreen& screen) {
  ActivePageSaver active(screen, kSetupPage);
  ColourSaver colours(screen);
  PositionSaver position(screen);
  useColours(screen, ColourRole::PrintSetupPage);
  screen.clearPage();

  const std::string top = boxLine('\xDA', '\xC4', '\xBF');
  const std::string side = boxLine('\xB3', ' ', '\xB3');
  const std::string bottom = boxLine('\xC0', '\xC4', '\xD9');
  // The fills and the nine characters of the caption add up to 34 + 9 + 35 = 78, as between the
  // corners of boxLine; a longer caption needs shorter fills.
  const std::string previewTop = "\xDA" + std::string(34, '\xC4') + " PREVIEW " + std::string(35, '\xC4') + "\xBF";
  const std::array<std::string_view, 23> printSetupLines = {
      "                                  PRINT SET-UP",
      "",
      "",
      " TITLE (UP TO 2 LINES):",
      top,
      side,
      side,
      bottom,
      "",
      " COLUMN HEADER (UP TO 2 LINES):",
      top,
      side,
      side,
      bottom,
      "",
      previewTop,
      side,
      side,
      bottom,
      "",
      " DESTINATION: [ ]                   LABELS COLUMN: [ ]",
      " SUBTOTALS COLUMN: [ ]              SPACES BETWEEN COLUMNS: [  ]",
      " LINES PER PAGE: [   ]",
  };
  writeScreenLines(screen, printSetupLines, static_cast<int>(printSetupLines.size()),
                   attributeOf(ColourRole::PrintSetupPage), kSetupPage);

  screen.setBackground(0);
  // Rows 24 and 25 lie below the 23 lines; the divider then takes row 24 and leaves 25 blank.
  screen.clearArea(24, 1, 25, 80);
  useColours(screen, ColourRole::Divider);
  screen.setTextPosition(24, 1);
  screen.writeText(std::string(80, '\xCD'));

  useColours(screen, ColourRole::PrintSetupKeys);
  // Eight characters from column 73 end in column 80, so a longer hint must start further left.
  // The hints come after the page lines, which cover these rows too.
  screen.setTextPosition(1, 73);
  screen.writeText("F3=PRINT");
  screen.setTextPosition(2, 73);
  screen.writeText("ESC=EXIT");
}

}  // namespace sumtrail
