#include "platform/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/terminal_probe.h"

namespace sumtrail {

namespace {

struct TerminfoKey {
  const char* name;
  int scanCode;  // -1: Enter
};

constexpr TerminfoKey kTerminfoKeys[] = {
    {"kf1", scan::F1},        {"kf2", scan::F1 + 1},  {"kf3", scan::F1 + 2},     {"kf4", scan::F1 + 3},
    {"kf5", scan::F1 + 4},    {"kf6", scan::F1 + 5},  {"kf7", scan::F1 + 6},     {"kf8", scan::F1 + 7},
    {"kf9", scan::F1 + 8},    {"kf10", scan::F10},    {"kcuu1", scan::Up},       {"kcud1", scan::Down},
    {"kcub1", scan::Left},    {"kcuf1", scan::Right}, {"khome", scan::Home},     {"kend", scan::End},
    {"kpp", scan::PgUp},      {"knp", scan::PgDn},    {"kich1", scan::Ins},      {"kdch1", scan::Del},
    {"kcbt", scan::ShiftTab}, {"kent", -1},           {"kHOM5", scan::CtrlHome}, {"kEND5", scan::CtrlEnd},
};

// Every key byte as it is struck: no echo, no line editing, no signals from
// Ctrl-C or Ctrl-Z, no flow control, Enter as a carriage return; and a line
// feed sent is only a line feed.
termios keyModes(termios t) {
  t.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
  t.c_oflag &= static_cast<tcflag_t>(~ONLCR);
  t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | ISIG | IEXTEN));
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

}  // namespace

Terminal::~Terminal() { close(); }

bool Terminal::open(std::string& why) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    why = "standard input and output must be a terminal";
    return false;
  }
  if (!terminalUsable(why)) return false;
  tcgetattr(STDIN_FILENO, &original_);
  programModes_ = keyModes(original_);
  const char* codeset = nl_langinfo(CODESET);
  utf8_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  writer_.load(utf8_, monochrome_);
  open_ = true;
  enterTextMode();
  return true;
}

void Terminal::close() {
  if (!open_) return;
  restoreMode();
  releaseTerminalDescription();
  open_ = false;
}

void Terminal::enterTextMode() {
  if (!open_) return;
  if (!active_) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
    writer_.forget();
    writer_.send(writer_.enterSequence());
    takeSize();
    active_ = true;
  }
  redrawAll_ = true;
  noticeShown_ = false;
}

void Terminal::restoreMode() {
  if (!open_ || !active_) return;
  writer_.send(writer_.resetSequence());
  flush();
  writer_.forget();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &original_);
  active_ = false;
}

void Terminal::continued() {
  if (!open_ || !active_) return;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
  writer_.forget();
  writer_.send(writer_.enterSequence());
  resized();
}

bool Terminal::tooSmall() const {
  // Once the terminal has been given back its size no longer matters.
  if (!open_ || !active_) return false;
  return !fitsScreen(rows_, columns_);
}

void Terminal::takeSize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    columns_ = ws.ws_col;
  } else if (rows_ == 0) {
    rows_ = kScreenRows;
    columns_ = kScreenColumns;
  }
  writer_.setSize(rows_, columns_);
}

void Terminal::resized() {
  if (!open_) return;
  takeSize();
  redrawAll_ = true;
  noticeShown_ = false;
}

void Terminal::present(const TextScreen& screen) {
  if (!open_ || !active_) return;
  if (tooSmall()) {
    if (!noticeShown_) drawNotice();
    flush();
    return;
  }
  // A whole repaint starts from a blank terminal, so whatever it showed
  // before (the notice, cells a resize kept) cannot stay behind; a larger
  // terminal shows blanks outside the 80 x 25 cells.
  if (redrawAll_) writer_.clearScreen();
  const Page& page = screen.page(screen.visiblePage());
  for (int r = 0; r < kScreenRows; ++r) {
    writer_.row(r, page[r], shown_[r], redrawAll_);
    shown_[r] = page[r];
  }
  redrawAll_ = false;
  showCursor(screen);
  flush();
}

void Terminal::drawNotice() {
  writer_.clearScreen();
  const auto lines = sizeNotice(rows_, columns_);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) writer_.plainText(i, 0, lines[static_cast<std::size_t>(i)]);
  writer_.showCursor(false);
  writer_.moveTo(0, 0);
  noticeShown_ = true;
  redrawAll_ = true;
}

void Terminal::showCursor(const TextScreen& screen) {
  const TextPosition pos = screen.getTextPosition();
  const Cell under = screen.cell(screen.visiblePage(), pos.row, pos.column);
  writer_.showCursor(!cursorHides(under.attr));
  writer_.moveTo(pos.row - 1, pos.column - 1);
}

void Terminal::flush() {
  // What did not reach the terminal is not known to be shown.
  if (!writer_.flush(STDOUT_FILENO)) redrawAll_ = true;
}

std::string Terminal::resetSequence() const {
  if (!open_) return {};
  return writer_.resetSequence();
}

void Terminal::addTerminfoKeys(KeyDecoder& decoder) const {
  if (!open_) return;
  for (const TerminfoKey& k : kTerminfoKeys) {
    const std::string seq = terminalCapability(k.name);
    if (k.scanCode < 0)
      decoder.addSequence(seq, {key::Enter});
    else
      decoder.addExtended(seq, k.scanCode);
  }
}

}  // namespace sumtrail
