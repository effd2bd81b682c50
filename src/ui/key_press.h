// One key press as the screens see it: an ordinary key's byte, or an extended
// key's scan code. Underneath, an extended key arrives as a 0 byte followed by
// the scan code; readKeyPress reads both bytes so no loop repeats that rule.
// A paste or a mouse report comes the same way, as a press of its own kind
// that no key test matches, so a loop that knows nothing of them passes
// them over.
#pragma once

#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace sumtrail {

struct KeyPress {
  bool extended = false;
  // The byte of an ordinary key (see key::), the scan code of an extended one
  // (see scan::); kNoKey for a paste or a mouse report.
  int code = 0;
  // With scan::Character, the character typed.
  char32_t character = 0;
  InputKind kind = InputKind::Key;
  std::string pasted;  // a paste's text, UTF-8
  bool pasteCut = false;
  MouseReport mouse;

  static constexpr int kNoKey = -1;

  bool isKey(int byte) const { return kind == InputKind::Key && !extended && code == byte; }
  bool isScan(int scanCode) const { return kind == InputKind::Key && extended && code == scanCode; }
  bool isPaste() const { return kind == InputKind::Paste; }
  bool isMouse() const { return kind == InputKind::Mouse; }
  // The left button pressed.
  bool isClick() const {
    return kind == InputKind::Mouse && mouse.action == MouseReport::Action::Press && mouse.button == 0;
  }
  bool isWheel() const {
    return kind == InputKind::Mouse &&
           (mouse.action == MouseReport::Action::WheelUp || mouse.action == MouseReport::Action::WheelDown);
  }
};

// Ctrl-C counts as Esc everywhere: it asks the quit question on the
// worksheet and goes back or cancels wherever Esc does.
KeyPress readKeyPress(Keyboard& keyboard);

// A control character: a byte below 32 or 127, which a text field never takes.
inline bool isControlByte(int code) { return (code >= 0 && code < 0x20) || code == 0x7F; }

// The first line of a pasted text as a text field takes it: in code page 437,
// with control characters, and characters the code page has not, dropped.
std::string firstPastedLine(std::string_view pasted);

}  // namespace sumtrail
