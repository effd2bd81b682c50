#include "ui/key_press.h"

namespace sumtrail {

KeyPress readKeyPress(Keyboard& keyboard) {
  const int first = keyboard.readKey();
  if (first != key::Extended) return KeyPress{false, first};
  KeyPress press{true, keyboard.readKey()};
  if (press.code == scan::Character) {
    for (int i = 0; i < 3; ++i) press.character = (press.character << 8) | static_cast<char32_t>(keyboard.readKey());
  }
  return press;
}

}  // namespace sumtrail
