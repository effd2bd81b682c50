// Keys arrive one byte at a time: an ordinary key is its character code, an
// extended key is a 0 byte followed by its scan code (and scan::Character by
// the code point of its character). Beside the keys a terminal sends text the
// user pasted and the reports of its mouse; they come as inputs of their own
// kind, never as keys.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

namespace sumtrail {

namespace key {
inline constexpr int CtrlA = 1;
inline constexpr int CtrlC = 3;
inline constexpr int CtrlD = 4;
inline constexpr int CtrlG = 7;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int CtrlS = 19;
inline constexpr int CtrlU = 21;
inline constexpr int CtrlY = 25;
inline constexpr int CtrlZ = 26;
inline constexpr int Esc = 27;
inline constexpr int Extended = 0;
}  // namespace key

// Scan codes, each following a 0 byte.
namespace scan {
inline constexpr int ShiftTab = 15;
// Alt with a letter: the scan code of the letter's key.
inline constexpr int AltT = 20;
inline constexpr int AltC = 46;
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
inline constexpr int CtrlEnd = 117;
inline constexpr int CtrlHome = 119;
// Not a key of its own: a character typed that has no code page 437 byte to
// arrive as (none at all, or only the byte of a control code, whose glyph it
// is). Three more bytes follow, its code point from the highest byte down.
inline constexpr int Character = 255;
}  // namespace scan

// A button pressed or let go, or the wheel turned, over a cell of the screen.
struct MouseReport {
  enum class Action : std::uint8_t { Press, Release, WheelUp, WheelDown };
  Action action = Action::Press;
  int button = 0;  // with Press and Release: 0 left, 1 middle, 2 right
  int row = 1;     // 1-based, as the text screen counts
  int column = 1;
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

enum class InputKind : std::uint8_t { Key, Paste, Mouse };

// One item of input: a key byte as readKey gives it, a text pasted in one
// piece, or a mouse report.
struct Input {
  InputKind kind = InputKind::Key;
  int key = 0;
  std::string text;  // Paste: the bytes pasted, in UTF-8, line ends and all
  bool cut = false;  // Paste: too long to keep whole; text is its start
  MouseReport mouse;
};

// What a wait for a key or for descriptors came to.
struct KeyOrDescriptors {
  bool key = false;  // a key is waiting
  int error = 0;     // the wait failed: poll's error
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // The next key byte (0-255); blocks until there is one, without echo.
  // Pastes and mouse reports waiting before it are passed over.
  virtual int readKey() = 0;
  // The next input of any kind; an extended key is still two inputs, its 0
  // and its scan code. A keyboard that knows only keys gives keys.
  virtual Input readInput() { return Input{InputKind::Key, readKey(), {}, false, {}}; }
  // True when a key (or another input) is waiting; neither reads it nor blocks.
  virtual bool keyWaiting() = 0;
  // Blocks, without spinning, until an input is waiting; does not read it.
  virtual void waitForKey() = 0;
  // The same, but gives up once the time has passed: true when an input is
  // waiting, false when the time ran out first. Work to do in idle time
  // waits here. A keyboard that cannot time out waits for the key.
  virtual bool waitForKeyFor(std::chrono::milliseconds /*limit*/) {
    waitForKey();
    return true;
  }
  // Shows the screen as it stands before work that waits for no key (the
  // print spooler); a keyboard without a screen does nothing.
  virtual void showScreen() {}
  // For work that waits on descriptors of its own (the print spooler) and
  // still answers the keyboard: blocks, without spinning, until a key is
  // waiting or one of the descriptors is ready for what it asks (their
  // revents filled in as poll fills them), and says whether a key is
  // waiting; or comes back with poll's error when poll itself fails (other
  // than by a signal), as it would again at once however often it was
  // asked. Meanwhile the screen is shown and signals are acted on as in
  // every key wait. This one, for keyboards without a descriptor, looks for
  // a waiting key before it waits on the descriptors alone.
  virtual KeyOrDescriptors waitForKeyOr(std::span<pollfd> descriptors);
};

}  // namespace sumtrail
