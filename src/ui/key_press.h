// One key press as the screens see it: an ordinary key's byte, or an extended
// key's scan code. Underneath, an extended key arrives as a 0 byte followed by
// the scan code; readKeyPress reads both bytes so no loop repeats that rule.
#pragma once

#include "platform/keyboard.h"

namespace sumtrail {

struct KeyPress {
  bool extended = false;
  // The byte of an ordinary key (see key::), the scan code of an extended one (see scan::).
  int code = 0;
  // With scan::Character, the character typed.
  char32_t character = 0;

  bool isKey(int byte) const { return !extended && code == byte; }
  bool isScan(int scanCode) const { return extended && code == scanCode; }
};

KeyPress readKeyPress(Keyboard& keyboard);

}  // namespace sumtrail
