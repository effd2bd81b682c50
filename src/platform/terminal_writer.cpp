#include "platform/terminal_writer.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/terminal_probe.h"

namespace sumtrail {

namespace {

// The VT100 character that stands for each line glyph in the alternate
// character set, in the order of LineGlyph.
constexpr std::string_view kVt100Line = " qxlkmjtuwvna~`fgyz{|}-.,+";

std::string withNumber(const std::string& capability, int n) {
  if (capability.empty()) return {};
  const char* s = tiparm(capability.c_str(), n);
  return s != nullptr ? s : std::string();
}

std::string withNumbers(const std::string& capability, int a, int b) {
  if (capability.empty()) return {};
  const char* s = tiparm(capability.c_str(), a, b);
  return s != nullptr ? s : std::string();
}

}  // namespace

std::string TerminalWriter::resetSequence() const {
  // A terminal without a screen of its own for full-screen programs (the
  // Linux console, vt100) keeps what was drawn. The shell goes on from the
  // bottom row, emptied first, rather than from wherever the cursor was
  // parked; a row past the bottom is taken as the bottom row.
  std::string bottom;
  if (rmcup_.empty()) bottom = withNumbers(cup_, 998, 0) + el_;
  return sgr0_ + bottom + cnorm_ + rmcup_;
}

void TerminalWriter::load(bool utf8, bool monochrome) {
  utf8_ = utf8;
  cup_ = terminalCapability("cup");
  hpa_ = terminalCapability("hpa");
  cr_ = terminalCapability("cr");
  cuu1_ = terminalCapability("cuu1");
  cuu_ = terminalCapability("cuu");
  cud1_ = terminalCapability("cud1");
  cud_ = terminalCapability("cud");
  ech_ = terminalCapability("ech");
  cub1_ = terminalCapability("cub1");
  cuf1_ = terminalCapability("cuf1");
  cub_ = terminalCapability("cub");
  cuf_ = terminalCapability("cuf");
  sgr0_ = terminalCapability("sgr0");
  bold_ = terminalCapability("bold");
  blink_ = terminalCapability("blink");
  rev_ = terminalCapability("rev");
  setaf_ = terminalCapability("setaf");
  setab_ = terminalCapability("setab");
  smacs_ = terminalCapability("smacs");
  rmacs_ = terminalCapability("rmacs");
  civis_ = terminalCapability("civis");
  cnorm_ = terminalCapability("cnorm");
  smcup_ = terminalCapability("smcup");
  rmcup_ = terminalCapability("rmcup");
  enacs_ = terminalCapability("enacs");
  clear_ = terminalCapability("clear");
  ed_ = terminalCapability("ed");
  el_ = terminalCapability("el");
  // A terminal that wraps at once would scroll when the last cell is written.
  bottomRightScrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  moveWithAttributes_ = tigetflag("msgr") > 0;
  eraseInColour_ = tigetflag("bce") > 0;
  const bool colours = !monochrome && !setaf_.empty() && !setab_.empty();
  depth_ = chooseColourDepth(colours, tigetnum("colors"), tigetnum("pairs"));

  lineDrawing_.fill(0);
  const std::string acsc = smacs_.empty() ? std::string() : terminalCapability("acsc");
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto vt100 = static_cast<unsigned char>(acsc[i]);
    if (vt100 < lineDrawing_.size()) lineDrawing_[vt100] = acsc[i + 1];
  }
  forget();
}

void TerminalWriter::setSize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
}

void TerminalWriter::forget() {
  pen_ = Pen{};
  cursorRow_ = cursorColumn_ = -1;
  cursorVisible_ = -1;
}

void TerminalWriter::clearScreen() {
  out_ += sgr0_;
  pen_ = Pen{};
  pen_.known = true;
  if (!clear_.empty()) {
    out_ += clear_;
    cursorRow_ = cursorColumn_ = 0;
    return;
  }
  moveTo(0, 0);
  out_ += ed_;
}

void TerminalWriter::setPen(const Pen& wanted) {
  const bool dropsSome = (pen_.bold && !wanted.bold) || (pen_.blink && !wanted.blink) ||
                         (pen_.reverse && !wanted.reverse) ||
                         (pen_.lineDrawing && !wanted.lineDrawing && rmacs_.empty());
  if (!pen_.known || dropsSome) {
    out_ += sgr0_;
    pen_ = Pen{};
    pen_.known = true;
  }
  if (wanted.lineDrawing != pen_.lineDrawing) out_ += wanted.lineDrawing ? smacs_ : rmacs_;
  if (wanted.bold && !pen_.bold) out_ += bold_;
  if (wanted.blink && !pen_.blink) out_ += blink_;
  if (wanted.reverse && !pen_.reverse) out_ += rev_;
  if (depth_ != ColourDepth::Mono)
    out_ += colours(wanted.foreground != pen_.foreground ? wanted.foreground : -1,
                    wanted.background != pen_.background ? wanted.background : -1);
  pen_ = wanted;
  pen_.known = true;
}

std::string TerminalWriter::colours(int foreground, int background) const {
  const std::string fg = foreground >= 0 ? withNumber(setaf_, foreground) : std::string();
  const std::string bg = background >= 0 ? withNumber(setab_, background) : std::string();
  // Two select-graphic-rendition sequences go as one: ESC [ 30 ; 47 m.
  const auto sgr = [](const std::string& s) {
    return s.size() > 3 && s.compare(0, 2, "\x1b[") == 0 && s.back() == 'm';
  };
  if (sgr(fg) && sgr(bg)) return fg.substr(0, fg.size() - 1) + ";" + bg.substr(2);
  return fg + bg;
}

TerminalWriter::Look TerminalWriter::lookOf(Cell cell) const {
  const CellStyle style = cellStyle(cell.attr, depth_);
  const std::uint8_t byte = style.blank ? ' ' : cell.ch;
  Look look;
  look.pen.known = true;
  look.pen.bold = style.bold;
  look.pen.blink = style.blink;
  look.pen.reverse = style.reverse;
  if (depth_ != ColourDepth::Mono) {
    look.pen.foreground = pairForeground(style.pair, depth_);
    look.pen.background = pairBackground(style.pair, depth_);
  }
  look.blank = byte == ' ' || byte == 0;
  // A character outside code page 437 shows as itself where it takes one
  // column of a UTF-8 terminal, and as its stand-in byte elsewhere.
  if (cell.unicode != 0 && !style.blank && utf8_ && wcwidth(static_cast<wchar_t>(cell.unicode)) == 1) {
    appendUtf8(look.bytes, cell.unicode);
    return look;
  }
  if (!utf8_ && !look.blank && (byte < 0x20 || byte >= 0x7F)) {
    const FallbackGlyph glyph = fallbackGlyph(byte);
    const char line = glyph.line == LineGlyph::None
                          ? 0
                          : lineDrawing_[static_cast<unsigned char>(kVt100Line[static_cast<std::size_t>(glyph.line)])];
    if (line != 0) {
      look.pen.lineDrawing = true;
      look.bytes.assign(1, line);
      return look;
    }
  }
  if (utf8_) {
    char32_t ch = cp437ToUnicode(byte);
    if (wcwidth(static_cast<wchar_t>(ch)) != 1) ch = static_cast<unsigned char>(fallbackGlyph(byte).ascii);
    appendUtf8(look.bytes, ch);
  } else {
    look.bytes.assign(1, fallbackGlyph(byte).ascii);
  }
  return look;
}

bool TerminalWriter::samePen(const Pen& a, const Pen& b) {
  return a.known == b.known && a.foreground == b.foreground && a.background == b.background && a.bold == b.bold &&
         a.blink == b.blink && a.reverse == b.reverse && a.lineDrawing == b.lineDrawing;
}

void TerminalWriter::put(const Look& look) {
  setPen(look.pen);
  out_ += look.bytes;
  // Past the last column the cursor's place differs between terminals.
  if (++cursorColumn_ >= columns_) cursorRow_ = cursorColumn_ = -1;
}

bool TerminalWriter::drawable(int row, int column) const {
  if (row >= rows_ || column >= columns_) return false;
  // A terminal that wraps at once would scroll when the last cell is written.
  return !(bottomRightScrolls_ && row == rows_ - 1 && column == columns_ - 1);
}

bool TerminalWriter::erase(int row, int column, int count, const Pen& pen) {
  // Erasing fills with the background colour only on terminals that say so,
  // and shows no video attributes.
  if (ech_.empty() || !eraseInColour_ || pen.bold || pen.blink || pen.reverse || pen.lineDrawing) return false;
  if (column + count >= columns_) return false;
  const std::string sequence = withNumber(ech_, count);
  const std::string over = withNumber(cuf_, count);
  if (sequence.empty() || sequence.size() + over.size() >= static_cast<std::size_t>(count)) return false;
  moveTo(row, column);
  setPen(pen);
  out_ += sequence;
  return true;
}

void TerminalWriter::row(int row, std::span<const Cell> cells, std::span<const Cell> before, bool all) {
  const std::size_t n = cells.size();
  const auto changed = [&](std::size_t c) { return all || cells[c] != before[c]; };
  std::size_t c = 0;
  while (c < n) {
    if (!changed(c)) {
      ++c;
      continue;
    }
    const int column = static_cast<int>(c);
    if (!drawable(row, column)) return;
    const Look look = lookOf(cells[c]);
    if (look.blank) {
      std::size_t run = 1;
      while (c + run < n && cells[c + run] == cells[c]) ++run;
      if (erase(row, column, static_cast<int>(run), look.pen)) {
        c += run;
        continue;
      }
    }
    moveTo(row, column);
    put(look);
    ++c;
    // Unchanged cells before the next change are written again when they
    // take fewer bytes than the move over them and need no other pen.
    std::size_t next = c;
    while (next < n && !changed(next)) ++next;
    if (next == n || next == c || cursorRow_ != row) continue;
    std::string gap;
    bool fits = true;
    for (std::size_t g = c; g < next && fits && gap.size() < 8; ++g) {
      const Look l = lookOf(cells[g]);
      fits = samePen(l.pen, pen_);
      gap += l.bytes;
    }
    const std::string move = moveSequence(row, static_cast<int>(next));
    if (fits && next - c <= 8 && gap.size() < move.size()) {
      out_ += gap;
      cursorColumn_ = static_cast<int>(next);
      c = next;
    }
  }
}

void TerminalWriter::plainText(int row, int column, std::string_view ascii) {
  if (row >= rows_) return;
  Pen plain;
  plain.foreground = pairForeground(0, depth_);
  plain.background = pairBackground(0, depth_);
  moveTo(row, column);
  setPen(plain);
  for (char ch : ascii) {
    if (cursorColumn_ < 0 || cursorColumn_ >= columns_) break;
    out_ += ch;
    if (++cursorColumn_ >= columns_) cursorRow_ = cursorColumn_ = -1;
  }
}

std::string TerminalWriter::shortest(std::initializer_list<std::string> moves) {
  std::string best;
  for (const std::string& m : moves)
    if (!m.empty() && (best.empty() || m.size() < best.size())) best = m;
  return best;
}

std::string TerminalWriter::moveSequence(int row, int column) const {
  if (row == cursorRow_ && column == cursorColumn_) return {};
  const std::string cup = withNumbers(cup_, row, column);
  if (cursorRow_ < 0 || cursorColumn_ < 0) return cup;
  std::string vertical;
  if (row < cursorRow_)
    vertical = shortest({row + 1 == cursorRow_ ? cuu1_ : std::string(), withNumber(cuu_, cursorRow_ - row)});
  if (row > cursorRow_) vertical = withNumber(cud_, row - cursorRow_);
  if (row != cursorRow_ && vertical.empty()) return cup;
  std::string horizontal;
  const int by = column - cursorColumn_;
  if (by != 0) {
    const std::string home = column == 0 ? cr_ : std::string();
    const std::string step = by == 1 ? cuf1_ : by == -1 ? cub1_ : std::string();
    horizontal =
        shortest({home, step, by > 0 ? withNumber(cuf_, by) : withNumber(cub_, -by), withNumber(hpa_, column)});
    if (horizontal.empty()) return cup;
  }
  // Carriage return and line feed reach the start of the next row however
  // the terminal is set to treat a line feed.
  const std::string nextRow = column == 0 && row == cursorRow_ + 1 && !cr_.empty() && cud1_ == "\n" ? "\r\n" : "";
  return shortest({cup, vertical + horizontal, nextRow});
}

void TerminalWriter::moveTo(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  // Some terminals leave a trail of the attributes when the cursor moves in them.
  if (!moveWithAttributes_ && (pen_.bold || pen_.blink || pen_.reverse || !pen_.known)) {
    out_ += sgr0_;
    pen_ = Pen{};
    pen_.known = true;
  }
  out_ += moveSequence(row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
}

void TerminalWriter::showCursor(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (wanted == cursorVisible_) return;
  const std::string& s = visible ? cnorm_ : civis_;
  // Terminals that cannot hide the cursor keep it where it is told; it then
  // shows on the parked cell, which does no harm.
  if (s.empty()) return;
  out_ += s;
  cursorVisible_ = wanted;
}

bool TerminalWriter::flush(int fd) {
  std::size_t done = 0;
  bool whole = true;
  while (done < out_.size()) {
    const ssize_t n = ::write(fd, out_.data() + done, out_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A terminal an earlier program left non-blocking, whose reader has
      // fallen behind: the rest goes once it takes more.
      pollfd writable{fd, POLLOUT, 0};
      ::poll(&writable, 1, -1);
    } else {
      // The terminal is gone (EIO, EPIPE, ENXIO); the key wait finds out
      // and ends the run.
      forget();
      whole = false;
      break;
    }
  }
  out_.clear();
  return whole;
}

}  // namespace sumtrail
