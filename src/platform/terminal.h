// The real display: shows the visible page of the text screen on the
// terminal, at the top-left, sending only the cells that changed, and hands
// on the screen's window title and clipboard. It is the text screen's
// display mode, so setting the text mode takes the terminal over (with
// bracketed paste and, when wanted, mouse reports on and the old window
// title kept) and restoring the mode gives it back exactly as found.
#pragma once

#include <termios.h>

#include <string>

#include "platform/terminal_writer.h"
#include "platform/text_screen.h"

namespace sumtrail {

class KeyDecoder;

struct TerminalFeatures {
  // No colours even where the terminal has them (the user asked for none
  // with NO_COLOR).
  bool monochrome = false;
  // Mouse reports; without them the terminal's own selection works as usual.
  bool mouse = true;
  // The window title follows the session, where the terminal has one of
  // xterm's kind; the old title comes back at the end.
  bool windowTitle = true;
};

class Terminal : public DisplayMode {
 public:
  explicit Terminal(TerminalFeatures features = {}) : features_(features) {}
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
  // terminal is too small; sends a new window title and what was copied to
  // the clipboard since the last time.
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
  void sendTitleAndClipboard(const TextScreen& screen);
  // What taking the terminal over turns on, and what giving it back turns off.
  std::string modesOn() const;
  std::string modesOff() const;
  void flush();

  TerminalFeatures features_;
  bool xtermLike_ = false;
  bool xterm_ = false;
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
  // The title last sent since the terminal was taken over; none yet.
  std::string titleSent_;
  bool titleKnown_ = false;
  std::uint64_t clipboardSent_ = 0;
};

}  // namespace sumtrail
