// Sends cells, cursor moves and mode changes to the terminal through the
// escape sequences of its description. It remembers where the cursor stands
// and which attributes were sent last, so a cell in the attributes already
// in force and a cursor already in place cost nothing; the terminal library's
// own screen update is not used, because it puts the attributes back to
// normal after every update and sends them again with the next one.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/terminal_style.h"
#include "platform/text_screen.h"

namespace sumtrail {

class TerminalWriter {
 public:
  // Reads the capabilities of the loaded terminal description.
  // A monochrome writer draws no colours even where the terminal has them.
  void load(bool utf8, bool monochrome = false);
  void setSize(int rows, int columns);

  // Attributes off and the whole screen blank, the cursor at the top left.
  void clearScreen();
  // Rows and columns from 0. Brings a row of the terminal from `before` to
  // `cells` (every cell when all is set): runs of blanks are erased in one
  // step where the terminal can, and a short stretch of unchanged cells is
  // written again when that is shorter than moving over it.
  void row(int row, std::span<const Cell> cells, std::span<const Cell> before, bool all);
  void plainText(int row, int column, std::string_view ascii);
  void moveTo(int row, int column);
  void showCursor(bool visible);
  void send(std::string_view bytes) { out_ += bytes; }

  // What taking over and giving back the terminal send.
  std::string enterSequence() const { return smcup_ + enacs_; }
  std::string resetSequence() const;

  // The terminal's state is no longer known (it was given back or someone
  // else wrote to it): the next writes set everything again.
  void forget();
  // Writes what has been collected to fd, waiting for a non-blocking one to
  // take it all. False when the terminal is gone and some of it was lost.
  bool flush(int fd);

 private:
  struct Pen {
    bool known = false;
    int foreground = -1, background = -1;  // terminal colours, -1 unknown
    bool bold = false, blink = false, reverse = false, lineDrawing = false;
  };
  // How a cell is drawn: its pen and its bytes.
  struct Look {
    Pen pen;
    std::string bytes;
    bool blank = false;
  };
  Look lookOf(Cell cell) const;
  static bool samePen(const Pen& a, const Pen& b);
  bool drawable(int row, int column) const;
  void setPen(const Pen& wanted);
  std::string colours(int foreground, int background) const;
  std::string moveSequence(int row, int column) const;
  // Erases count cells from the cursor on in the pen's colours, when the
  // terminal can and that is shorter; the cursor stays.
  bool erase(int row, int column, int count, const Pen& pen);
  void put(const Look& look);
  static std::string shortest(std::initializer_list<std::string> moves);

  ColourDepth depth_ = ColourDepth::Mono;
  bool utf8_ = false;
  bool bottomRightScrolls_ = false;
  bool moveWithAttributes_ = true;
  bool eraseInColour_ = false;
  int rows_ = 0, columns_ = 0;
  int cursorRow_ = -1, cursorColumn_ = -1;  // -1: not known
  int cursorVisible_ = -1;
  Pen pen_;
  std::string out_;
  std::string cup_, hpa_, cr_, cuu1_, cuu_, cud1_, cud_, cub1_, cuf1_, cub_, cuf_, ech_, sgr0_, bold_, blink_, rev_,
      setaf_, setab_, smacs_, rmacs_, civis_, cnorm_, smcup_, rmcup_, enacs_, clear_, ed_, el_;
  std::array<char, 128> lineDrawing_{};  // the terminal's character for each line glyph, 0 when it has none
};

}  // namespace sumtrail
