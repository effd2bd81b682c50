// The keyboard of the real terminal: reads the raw bytes of standard input,
// decodes them into key bytes and, before every blocking wait, shows the
// text screen. The wait also wakes for signals: a resize redraws at once, a
// request to end the run is thrown as TerminationRequested.
#pragma once

#include <chrono>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace sumtrail {

class SignalWatcher;
class Terminal;
class TextScreen;

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(Terminal& terminal, SignalWatcher& signals);

  // The screen to show before each wait.
  void show(const TextScreen& screen) { screen_ = &screen; }

  int readKey() override;
  bool keyWaiting() override;
  void waitForKey() override;
  void showScreen() override;

 private:
  void waitUntilKey();
  void takeSignals();
  // Reads what standard input has; waits at most timeoutMs (-1: no limit).
  void readInput(int timeoutMs);
  void settleLoneEscape();
  int escapeWaitLeft() const;

  Terminal& terminal_;
  SignalWatcher& signals_;
  KeyDecoder decoder_;
  const TextScreen* screen_ = nullptr;
  std::chrono::steady_clock::time_point lastByte_{};
};

}  // namespace sumtrail
