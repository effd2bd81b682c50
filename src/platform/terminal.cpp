#include "platform/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// Bracketed paste: a paste comes between Esc [200~ and Esc [201~.
constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";
// Button presses, releases and the wheel (1000) in the SGR form (1006), which
// has no limit on the columns and tells a release from a press.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
// xterm sends Alt with a letter as Esc and the letter (Alt+C, Alt+T) only
// when told to (its mode 1036); the mode it had is saved and put back.
constexpr std::string_view kMetaEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kMetaEscapeBack = "\x1b[?1036r";
// The window title is kept on the terminal's title stack meanwhile.
constexpr std::string_view kPushTitle = "\x1b[22;0t";
constexpr std::string_view kPopTitle = "\x1b[23;0t";

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k) v = (v << 8) | (k < n ? static_cast<std::uint8_t>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// A title for a terminal that does not read UTF-8: Latin-1, with "?" for
// what Latin-1 has not.
std::string latin1Title(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<std::uint8_t>(utf8[i]);
    std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (length > utf8.size() - i) length = utf8.size() - i;
    if (length == 1) {
      out += static_cast<char>(b);
    } else if (length == 2 && b >= 0xC2 && b <= 0xC3) {
      out += static_cast<char>(((b & 0x1F) << 6) | (static_cast<std::uint8_t>(utf8[i + 1]) & 0x3F));
    } else if (utf8.substr(i, length) == "\u2014") {
      out += '-';
    } else {
      out += '?';
    }
    i += length;
  }
  return out;
}

// Control characters in a title or clipboard text could end the command early.
std::string withoutControls(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (static_cast<std::uint8_t>(c) >= 0x20 && c != 0x7F) out += c;
  return out;
}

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
  xtermLike_ = xtermLikeTerminal();
  xterm_ = xtermItself();
  writer_.load(utf8_, features_.monochrome);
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
    writer_.send(modesOn());
    titleKnown_ = false;
    takeSize();
    active_ = true;
  }
  redrawAll_ = true;
  noticeShown_ = false;
}

void Terminal::restoreMode() {
  if (!open_ || !active_) return;
  writer_.send(resetSequence());
  flush();
  writer_.forget();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &original_);
  active_ = false;
}

void Terminal::continued() {
  if (!open_ || !active_) return;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &programModes_);
  writer_.forget();
  // Whoever had the terminal meanwhile may have turned the modes off and
  // set a title of their own; pushing the title again keeps the stack even.
  writer_.send(modesOff());
  writer_.send(writer_.enterSequence());
  writer_.send(modesOn());
  titleKnown_ = false;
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
  sendTitleAndClipboard(screen);
  flush();
}

void Terminal::sendTitleAndClipboard(const TextScreen& screen) {
  if (!xtermLike_) return;
  // Until the program names its window, the terminal's title stands.
  const bool newTitle = !screen.windowTitle().empty() && (!titleKnown_ || screen.windowTitle() != titleSent_);
  if (features_.windowTitle && newTitle) {
    titleSent_ = screen.windowTitle();
    titleKnown_ = true;
    const std::string title = withoutControls(titleSent_);
    writer_.send("\x1b]2;" + (utf8_ ? title : latin1Title(title)) + "\x07");
  }
  if (screen.clipboardCopies() != clipboardSent_) {
    clipboardSent_ = screen.clipboardCopies();
    writer_.send("\x1b]52;c;" + base64(screen.clipboard()) + "\x07");
  }
}

std::string Terminal::modesOn() const {
  std::string on(kPasteOn);
  if (features_.mouse) on += kMouseOn;
  if (xterm_) on += kMetaEscapeOn;
  if (features_.windowTitle && xtermLike_) on += kPushTitle;
  return on;
}

std::string Terminal::modesOff() const {
  std::string off;
  if (features_.windowTitle && xtermLike_) off += kPopTitle;
  if (xterm_) off += kMetaEscapeBack;
  if (features_.mouse) off += kMouseOff;
  off += kPasteOff;
  return off;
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
  return modesOff() + writer_.resetSequence();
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
