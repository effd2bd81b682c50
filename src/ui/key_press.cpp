/*
 * Turns raw keyboard input into one KeyPress a call, and the first line of a paste into code page
 * 437 bytes for a text field.
 */
#include "ui/key_press.h"

#include <utility>

#include "platform/cp437.h"

namespace sumtrail {

KeyPress readKeyPress(Keyboard& keyboard) {
  Input first = keyboard.readInput();
  KeyPress press;
  switch (first.kind) {
    case InputKind::Paste:
      press.kind = InputKind::Paste;
      press.code = KeyPress::kNoKey;
      press.pasted = std::move(first.text);
      press.pasteCut = first.cut;
      return press;
    case InputKind::Mouse:
      press.kind = InputKind::Mouse;
      press.code = KeyPress::kNoKey;
      press.mouse = first.mouse;
      return press;
    case InputKind::Key:
      break;
  }
  if (first.key == key::CtrlC) first.key = key::Esc;
  if (first.key != key::Extended) {
    press.code = first.key;
    return press;
  }
  // The scan code comes with its 0 byte; a keyboard gives nothing in between.
  press.extended = true;
  press.code = keyboard.readKey();
  if (press.code == scan::Character) {
    // Three more bytes follow, highest first: 0x00, 0x20 and 0xAC make U+20AC.
    for (int i = 0; i < 3; ++i) press.character = (press.character << 8) | static_cast<char32_t>(keyboard.readKey());
  }
  return press;
}

std::string firstPastedLine(std::string_view pasted) {
  const std::size_t end = pasted.find_first_of("\r\n");
  // Without a line break, end is npos and the whole text is taken.
  const std::string_view line = pasted.substr(0, end);
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    char32_t ch = 0;
    // A successful decode must itself move i on, as the loop header has no step.
    if (!decodeUtf8(line, i, ch)) {
      ++i;  // a byte of no character
      continue;
    }
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) continue;
    const int byte = unicodeToCp437(ch);
    // The byte is tested too, since a printable character's place in code page 437 may lie below
    // 32.
    if (byte > 0 && !isControlByte(byte)) out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace sumtrail
