// The keyboard of the real terminal: reads the raw bytes of standard input,
// decodes them into key bytes and, before every blocking wait, shows the
// text screen. The wait also wakes for signals: a resize redraws at once, a
// request to end the run is thrown as TerminationRequested.
#pragma once

#include <chrono>
#include <optional>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace sumtrail {

class SignalWatcher;
class Terminal;
class TextScreen;

// How long the bytes of one paste may lie apart before the paste is taken
// as ended, when its end marker never comes.
inline constexpr int kPasteGapMs = 2000;

// How long the bytes of one escape sequence may lie apart, in milliseconds,
// as the ESCDELAY environment variable gives it (as for other terminal
// programs); the default when it is unset. Sets valid to false, and gives
// the default, for a value that is not a whole number from 0 to 10000.
inline constexpr int kDefaultEscapeDelayMs = 25;
int escapeDelayFrom(const char* text, bool& valid);

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(Terminal& terminal, SignalWatcher& signals, int escapeDelayMs = kDefaultEscapeDelayMs);

  // The screen to show before each wait.
  void show(const TextScreen& screen) { screen_ = &screen; }

  int readKey() override;
  Input readInput() override;
  bool keyWaiting() override;
  void waitForKey() override;
  bool waitForKeyFor(std::chrono::milliseconds limit) override;
  void showScreen() override;
  KeyOrDescriptors waitForKeyOr(std::span<pollfd> descriptors) override;

 private:
  void waitUntilKey();
  // Waits until an input is waiting (true), one of the others is ready (true
  // when an input is waiting too) or the deadline, if any, has passed (false).
  // Given pollError, a poll that fails (not by a signal) ends the wait as
  // though the others were ready, none of them marked, with its error there.
  bool waitForInput(std::span<pollfd> others, std::optional<std::chrono::steady_clock::time_point> deadline,
                    int* pollError = nullptr);
  void takeSignals();
  // Reads what standard input has; waits at most timeoutMs (-1: no limit),
  // or until one of the others is ready: then true, their revents filled in;
  // also true after a failed poll, as waitForInput tells.
  bool readBytes(int timeoutMs, std::span<pollfd> others = {}, int* pollError = nullptr);
  void settleLoneEscape();
  // How long the decoder may still wait for the rest of what is pending.
  int escapeWaitLeft() const;
  void endGraceWhenOver();

  Terminal& terminal_;
  SignalWatcher& signals_;
  KeyDecoder decoder_;
  const TextScreen* screen_ = nullptr;
  std::chrono::milliseconds escapeDelay_;
  std::chrono::steady_clock::time_point lastByte_{};
  std::chrono::steady_clock::time_point escSettled_{};
};

}  // namespace sumtrail
