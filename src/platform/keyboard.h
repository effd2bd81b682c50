// Keys arrive one byte at a time: an ordinary key is its character code, an
// extended key is a 0 byte followed by its scan code.
#pragma once

#include <chrono>
#include <cstdint>

namespace sumtrail {

namespace key {
inline constexpr int CtrlA = 1;
inline constexpr int CtrlD = 4;
inline constexpr int CtrlG = 7;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int CtrlU = 21;
inline constexpr int CtrlY = 25;
inline constexpr int CtrlZ = 26;
inline constexpr int Esc = 27;
inline constexpr int Extended = 0;
}  // namespace key

// Scan codes, each following a 0 byte.
namespace scan {
inline constexpr int ShiftTab = 15;
inline constexpr int F1 = 59;
inline constexpr int F2 = 60;
inline constexpr int F3 = 61;
inline constexpr int F4 = 62;
inline constexpr int F10 = 68;
inline constexpr int Home = 71;
inline constexpr int Up = 72;
inline constexpr int PgUp = 73;
inline constexpr int Left = 75;
inline constexpr int Right = 77;
inline constexpr int End = 79;
inline constexpr int Down = 80;
inline constexpr int PgDn = 81;
inline constexpr int Ins = 82;
inline constexpr int Del = 83;
}  // namespace scan

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key byte (0-255); blocks until there is one, without echo.
  virtual int readKey() = 0;
  // True when a key is waiting; neither reads it nor blocks.
  virtual bool keyWaiting() = 0;
  // Blocks, without spinning, until a key is waiting; does not read it.
  virtual void waitForKey() = 0;
  // The same, but gives up once the time has passed: true when a key is
  // waiting, false when the time ran out first. Work to do in idle time
  // waits here. A keyboard that cannot time out waits for the key.
  virtual bool waitForKeyFor(std::chrono::milliseconds /*limit*/) {
    waitForKey();
    return true;
  }
  // Shows the screen as it stands before work that waits for no key (the
  // print spooler); a keyboard without a screen does nothing.
  virtual void showScreen() {}
};

}  // namespace sumtrail
