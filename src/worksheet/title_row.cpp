// The line counter, the session name and the page counter on row 1, and
// the name in the terminal window's title.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "files/paths.h"
#include "files/typed_names.h"
#include "platform/cp437.h"
#include "ui/palette.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

namespace {

// Clears row 1 from column c1 to c2 and leaves the title row's colours set.
void clearTitleField(TextScreen& screen, int c1, int c2) {
  useColours(screen, ColourRole::TitleRow);
  screen.clearArea(1, c1, 1, c2);
}

// The session name's field: the room between the line counter (columns 6 to
// 23) and "Pg" (61), a blank kept on either side.
constexpr int kNameFirst = 25;
constexpr int kNameLast = 59;
// The name's own room, without its two quotes and the modified mark.
constexpr std::size_t kNameRoom = kNameLast - kNameFirst + 1 - 3;

}  // namespace

void showLineCounter(Program& program) {
  TextScreen& screen = program.screen;
  const Session& s = program.session;
  ColourSaver colours(screen);
  clearTitleField(screen, 6, 23);
  // A line being entered after the last one counts itself as the last.
  const std::int32_t last = s.cursor.line <= s.lastLine ? s.lastLine : s.cursor.line;
  char text[32];
  std::snprintf(text, sizeof text, "%lu of %lu", static_cast<unsigned long>(s.cursor.line) + 1,
                static_cast<unsigned long>(last) + 1);
  screen.setTextPosition(1, 6);
  screen.writeText(text);
}

void showPageCounter(Program& program) {
  TextScreen& screen = program.screen;
  const Session& s = program.session;
  ColourSaver colours(screen);
  clearTitleField(screen, 64, 80);
  const unsigned page = s.cursor.page;
  const unsigned count = page <= s.pageCount ? s.pageCount : page;
  char text[32];
  std::snprintf(text, sizeof text, "%u of %u", page, count);
  screen.setTextPosition(1, 64);
  screen.writeText(text);
}

void showWindowTitle(Program& program) {
  const std::string name(fileNamePart(program.session.sessionPath));
  program.screen.setWindowTitle("Sumtrail \u2014 " + (name.empty() ? std::string("Untitled") : cp437ToUtf8(name)));
}

void showSessionName(Program& program) {
  showWindowTitle(program);
  TextScreen& screen = program.screen;
  const Session& s = program.session;
  ColourSaver colours(screen);
  PositionSaver position(screen);
  const std::string_view file = fileNamePart(s.sessionPath);
  const MiddleCut name = cutInMiddle(file.empty() ? std::string_view("Untitled") : file, kNameRoom);
  const int n = static_cast<int>(name.length());
  // Centred on the divider, columns 40 and 41, as far as the field allows;
  // the mark after the closing quote does not move the name.
  const int start = std::clamp(40 - (n + 1) / 2, kNameFirst, kNameLast - 2 - n);
  clearTitleField(screen, kNameFirst, kNameLast);
  screen.setTextPosition(1, start);
  screen.writeGlyphs("\"");
  screen.writeGlyphs(name.head);
  if (name.cut) {
    screen.writeUtf8("\u2026");
    screen.writeGlyphs(name.tail);
  }
  screen.writeGlyphs(s.modified ? "\"*" : "\"");
}

}  // namespace sumtrail
