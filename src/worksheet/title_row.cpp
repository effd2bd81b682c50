// The line counter, the session name and the page counter on row 1, and
// the name in the terminal window's title.
#include <cstdio>
#include <string>

#include "files/session_file.h"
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
  const std::string& path = program.session.sessionPath;
  ColourSaver colours(screen);
  std::string name(fileNamePart(path));
  if (name.size() > 12) name.resize(12);  // room for an 8.3 name
  int n = static_cast<int>(name.size());
  if (n == 0) {
    name = "Untitled";
    n = 8;
  }
  // Centred on the divider, columns 40 and 41.
  const int start = 40 - (n + 1) / 2;
  clearTitleField(screen, 34, 47);
  screen.setTextPosition(1, start);
  screen.writeGlyphs("\"" + name + "\"");
}

}  // namespace sumtrail
