// The real display: shows the visible page of the text screen on the
// terminal, at the top-left, sending only the cells that changed. It is the
// text screen's display mode, so setting the text mode takes the terminal
// over and restoring the mode gives it back exactly as found.
#pragma once

#include <termios.h>

#include <string>

#include "platform/terminal_writer.h"
#include "platform/text_screen.h"

namespace sumtrail {

class KeyDecoder;

class Terminal : public DisplayMode {
 public:
  // A monochrome terminal draws no colours even where the terminal has them
  // (the user asked for none with NO_COLOR).
  explicit Terminal(bool monochrome = false) : monochrome_(monochrome) {}
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes over standard input and output. False, with the reason in why,
  // when they are not a terminal or it cannot show a full screen; nothing
  // has been written to the terminal then.
  bool open(std::string& why);

  void enterTextMode() override;
  void restoreMode() override;
  bool inTextMode() const { return active_; }

  // Shows the visible page and the cursor, or the size notice while the
  // terminal is too small.
  void present(const TextScreen& screen);
  // Takes the terminal's new size after a resize; the next present paints
  // everything again, since the terminal may have kept, moved or dropped
  // any of what it showed.
  void resized();
  // After the process was stopped and continued: someone else may have
  // changed the settings and the screen, so both are set again.
  void continued();
  // Smaller than 80 x 25 while the program has the terminal.
  bool tooSmall() const;

  bool utf8() const { return utf8_; }
  // The settings found at start and the sequence that resets what the
  // program changed, for giving the terminal back from a signal handler.
  const termios& originalModes() const { return original_; }
  std::string resetSequence() const;
  // Adds the key sequences of the terminal's description to the decoder.
  void addTerminfoKeys(KeyDecoder& decoder) const;

  // Gives the terminal back and releases its description.
  void close();

 private:
  void takeSize();
  void drawNotice();
  void showCursor(const TextScreen& screen);
  void flush();

  bool monochrome_ = false;
  bool open_ = false;
  bool active_ = false;
  bool utf8_ = false;
  bool redrawAll_ = true;
  bool noticeShown_ = false;
  int rows_ = 0, columns_ = 0;
  termios original_{};
  termios programModes_{};
  TerminalWriter writer_;
  Page shown_{};
};

}  // namespace sumtrail
