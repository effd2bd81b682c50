#include "platform/terminal.h"

// Before curses.h, whose timeout() macro would clash with KeyDecoder::timeout.
#include "platform/key_decoder.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/terminal_probe.h"

namespace sumtrail {

namespace {

SCREEN* asScreen(void* s) { return static_cast<SCREEN*>(s); }

chtype lineCharacter(LineGlyph g) {
  switch (g) {
    case LineGlyph::None: return 0;
    case LineGlyph::Horizontal: return ACS_HLINE;
    case LineGlyph::Vertical: return ACS_VLINE;
    case LineGlyph::UpperLeft: return ACS_ULCORNER;
    case LineGlyph::UpperRight: return ACS_URCORNER;
    case LineGlyph::LowerLeft: return ACS_LLCORNER;
    case LineGlyph::LowerRight: return ACS_LRCORNER;
    case LineGlyph::LeftTee: return ACS_LTEE;
    case LineGlyph::RightTee: return ACS_RTEE;
    case LineGlyph::TopTee: return ACS_TTEE;
    case LineGlyph::BottomTee: return ACS_BTEE;
    case LineGlyph::Cross: return ACS_PLUS;
    case LineGlyph::Board: return ACS_CKBOARD;
    case LineGlyph::Bullet: return ACS_BULLET;
    case LineGlyph::Diamond: return ACS_DIAMOND;
    case LineGlyph::Degree: return ACS_DEGREE;
    case LineGlyph::PlusMinus: return ACS_PLMINUS;
    case LineGlyph::LessEqual: return ACS_LEQUAL;
    case LineGlyph::GreaterEqual: return ACS_GEQUAL;
    case LineGlyph::Pi: return ACS_PI;
    case LineGlyph::NotEqual: return ACS_NEQUAL;
    case LineGlyph::Sterling: return ACS_STERLING;
    case LineGlyph::ArrowUp: return ACS_UARROW;
    case LineGlyph::ArrowDown: return ACS_DARROW;
    case LineGlyph::ArrowLeft: return ACS_LARROW;
    case LineGlyph::ArrowRight: return ACS_RARROW;
  }
  return 0;
}

attr_t videoAttributes(const CellStyle& style) {
  attr_t a = A_NORMAL;
  if (style.bold) a |= A_BOLD;
  if (style.blink) a |= A_BLINK;
  if (style.reverse) a |= A_REVERSE;
  return a;
}

std::string capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

struct TerminfoKey {
  const char* name;
  int scanCode;  // -1: Enter
};

constexpr TerminfoKey kTerminfoKeys[] = {
    {"kf1", scan::F1},       {"kf2", scan::F1 + 1},  {"kf3", scan::F1 + 2},  {"kf4", scan::F1 + 3},
    {"kf5", scan::F1 + 4},   {"kf6", scan::F1 + 5},  {"kf7", scan::F1 + 6},  {"kf8", scan::F1 + 7},
    {"kf9", scan::F1 + 8},   {"kf10", scan::F10},    {"kcuu1", scan::Up},    {"kcud1", scan::Down},
    {"kcub1", scan::Left},   {"kcuf1", scan::Right}, {"khome", scan::Home},  {"kend", scan::End},
    {"kpp", scan::PgUp},     {"knp", scan::PgDn},    {"kich1", scan::Ins},   {"kdch1", scan::Del},
    {"kcbt", scan::ShiftTab}, {"kent", -1},
};

}  // namespace

Terminal::~Terminal() { close(); }

bool Terminal::open(std::string& why) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    why = "standard input and output must be a terminal";
    return false;
  }
  if (!terminalUsable(why)) return false;
  tcgetattr(STDIN_FILENO, &original_);
  const char* codeset = nl_langinfo(CODESET);
  utf8_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    why = "ncurses cannot drive this terminal";
    return false;
  }
  screen_ = screen;
  set_term(screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // the key decoder reads the raw bytes
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // draw the whole screen even while keys are waiting
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  setUpColours();
  active_ = true;
  redrawAll_ = true;
  return true;
}

void Terminal::setUpColours() {
  depth_ = ColourDepth::Mono;
  if (!has_colors() || start_color() != OK) return;
  depth_ = chooseColourDepth(true, COLORS, COLOR_PAIRS);
  if (depth_ == ColourDepth::Mono) return;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int p = 1; p < pairCount(depth_); ++p)
    init_pair(static_cast<short>(p), static_cast<short>(pairForeground(p, depth_)),
              static_cast<short>(pairBackground(p, depth_)));
}

void Terminal::close() {
  if (screen_ == nullptr) return;
  restoreMode();
  delscreen(asScreen(screen_));
  screen_ = nullptr;
}

void Terminal::enterTextMode() {
  if (screen_ == nullptr) return;
  if (!active_) {
    // Coming back after the terminal was given back: take its present size
    // and repaint everything on the next present.
    reset_prog_mode();
    resized();
  }
  active_ = true;
  redrawAll_ = true;
  noticeShown_ = false;
}

void Terminal::restoreMode() {
  if (screen_ == nullptr || !active_) return;
  if (cursorState_ != 1) curs_set(1);
  cursorState_ = -1;
  endwin();
  std::fflush(stdout);
  active_ = false;
}

bool Terminal::tooSmall() const {
  // Once the terminal has been given back its size no longer matters.
  if (screen_ == nullptr || !active_) return false;
  return !fitsScreen(LINES, COLS);
}

void Terminal::resized() {
  if (screen_ == nullptr) return;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resize_term(ws.ws_row, ws.ws_col);
  redrawAll_ = true;
  noticeShown_ = false;
}

void Terminal::present(const TextScreen& screen) {
  if (screen_ == nullptr || !active_) return;
  if (tooSmall()) {
    if (!noticeShown_) drawNotice();
    refresh();
    return;
  }
  if (redrawAll_) {
    erase();  // a larger terminal shows blanks outside the 80 x 25 cells
  }
  const Page& page = screen.page(screen.visiblePage());
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenColumns; ++c)
      if (redrawAll_ || page[r][c] != shown_[r][c]) {
        drawCell(r, c, page[r][c]);
        shown_[r][c] = page[r][c];
      }
  redrawAll_ = false;
  showCursor(screen);
  refresh();
}

void Terminal::drawCell(int row, int column, Cell cell) {
  const CellStyle style = cellStyle(cell.attr, depth_);
  const std::uint8_t byte = style.blank ? ' ' : cell.ch;
  const attr_t attrs = videoAttributes(style);
  if (utf8_) {
    wchar_t wide[2] = {static_cast<wchar_t>(cp437ToUnicode(byte)), L'\0'};
    if (wcwidth(wide[0]) != 1) wide[0] = static_cast<wchar_t>(fallbackGlyph(byte).ascii);
    cchar_t cc;
    setcchar(&cc, wide, attrs, style.pair, nullptr);
    // The bottom-right cell cannot move the cursor on and reports an
    // error; it is written all the same.
    mvadd_wch(row, column, &cc);
    return;
  }
  const FallbackGlyph glyph = fallbackGlyph(byte);
  chtype ch = lineCharacter(glyph.line);
  if (ch == 0) ch = static_cast<unsigned char>(glyph.ascii);
  mvaddch(row, column, ch | attrs | COLOR_PAIR(style.pair));
}

void Terminal::drawNotice() {
  erase();
  const auto lines = sizeNotice(LINES, COLS);
  for (int i = 0; i < static_cast<int>(lines.size()) && i < LINES; ++i)
    mvaddnstr(i, 0, lines[static_cast<std::size_t>(i)].c_str(), COLS);
  if (cursorState_ != 0 && curs_set(0) != ERR) cursorState_ = 0;
  move(0, 0);
  noticeShown_ = true;
  redrawAll_ = true;
}

void Terminal::showCursor(const TextScreen& screen) {
  const TextPosition pos = screen.getTextPosition();
  const Cell under = screen.cell(screen.visiblePage(), pos.row, pos.column);
  const int wanted = cursorHides(under.attr) ? 0 : 1;
  // Terminals that cannot hide the cursor keep it where it is told; it then
  // shows on the parked cell, which does no harm.
  if (wanted != cursorState_ && curs_set(wanted) != ERR) cursorState_ = wanted;
  move(pos.row - 1, pos.column - 1);
}

std::string Terminal::resetSequence() const {
  if (screen_ == nullptr) return {};
  return capability("sgr0") + capability("cnorm") + capability("rmcup");
}

void Terminal::addTerminfoKeys(KeyDecoder& decoder) const {
  if (screen_ == nullptr) return;
  for (const TerminfoKey& k : kTerminfoKeys) {
    const std::string seq = capability(k.name);
    if (k.scanCode < 0)
      decoder.addSequence(seq, {key::Enter});
    else
      decoder.addExtended(seq, k.scanCode);
  }
}

}  // namespace sumtrail
