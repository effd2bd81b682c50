#include "ui/key_press.h"

namespace sumtrail {

KeyPress readKeyPress(Keyboard& keyboard) {
  const int first = keyboard.readKey();
  if (first != key::Extended) return KeyPress{false, first};
  return KeyPress{true, keyboard.readKey()};
}

}  // namespace sumtrail
