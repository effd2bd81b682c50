// The real display: shows the visible page of the text screen on the
// terminal through ncurses, at the top-left, sending only what changed. It is
// the text screen's display mode, so setting the text mode takes the
// terminal over and restoring the mode gives it back exactly as found.
#pragma once

#include <termios.h>

#include <array>
#include <string>

#include "platform/terminal_style.h"
#include "platform/text_screen.h"

namespace sumtrail {

class KeyDecoder;

class Terminal : public DisplayMode {
 public:
  Terminal() = default;
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes over standard input and output. False, with the reason in why,
  // when they are not a terminal or ncurses cannot drive it; nothing has
  // been written to the terminal then.
  bool open(std::string& why);

  void enterTextMode() override;
  void restoreMode() override;
  bool inTextMode() const { return active_; }

  // Shows the visible page and the cursor, or the size notice while the
  // terminal is too small.
  void present(const TextScreen& screen);
  // Takes the terminal's new size after a resize.
  void resized();
  // Smaller than 80 x 25 while the program has the terminal.
  bool tooSmall() const;

  bool utf8() const { return utf8_; }
  // The settings found at start and the sequence that resets what the
  // program changed, for giving the terminal back from a signal handler.
  const termios& originalModes() const { return original_; }
  std::string resetSequence() const;
  // Adds the key sequences of the terminal's description to the decoder.
  void addTerminfoKeys(KeyDecoder& decoder) const;

  // Gives the terminal back and releases ncurses.
  void close();

 private:
  void setUpColours();
  void drawCell(int row, int column, Cell cell);
  void drawNotice();
  void showCursor(const TextScreen& screen);

  void* screen_ = nullptr;  // ncurses' SCREEN
  bool active_ = false;
  bool utf8_ = false;
  bool redrawAll_ = true;
  bool noticeShown_ = false;
  int cursorState_ = -1;  // as last set with curs_set, -1 unknown
  ColourDepth depth_ = ColourDepth::Mono;
  termios original_{};
  Page shown_{};
};

}  // namespace sumtrail
