// libFuzzer target for the key decoder: whatever bytes arrive, and wherever
// the waits between them fall, the decoder gives well-formed inputs (a 0 key
// only ever followed by a scan code, the character key by three bytes of a
// code point, a paste that holds no end marker and stays within its limit, a
// mouse report on a cell), never more than five per byte, nothing left
// pending once the waits are over; input without Esc or bytes from 0x80 up
// comes out byte for byte, and any bytes without Esc between the paste
// markers come out as that one paste, by rules written out here on their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

constexpr std::string_view kPasteEnd = "\x1b[201~";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sumtrail;
  if (size == 0) return 0;
  // The first byte chooses the decoder, how often a wait runs out, and
  // whether the rest is sent as the text of one paste.
  const bool utf8 = (data[0] & 1) != 0;
  const unsigned every = (data[0] >> 1) % 8;  // 0: no waits at all
  const bool asPaste = (data[0] & 0x10) != 0;
  KeyDecoder decoder(utf8);
  std::vector<Input> inputs;
  const auto drain = [&] {
    while (decoder.hasInput()) inputs.push_back(decoder.takeInput());
  };

  if (asPaste) {
    std::string text;
    for (std::size_t i = 1; i < size; ++i)
      if (data[i] != 0x1B) text += static_cast<char>(data[i]);
    decoder.feed("\x1b[200~");
    decoder.feed(text);
    decoder.feed(kPasteEnd);
    drain();
    check(!decoder.pending());
    check(inputs.size() == 1 && inputs[0].kind == InputKind::Paste && !inputs[0].cut);
    std::string expected;
    for (const char c : text) {
      const auto b = static_cast<std::uint8_t>(c);
      if (utf8 || b < 0x80) {
        expected += c;
      } else {
        expected += static_cast<char>(0xC0 | (b >> 6));
        expected += static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    check(inputs[0].text == expected);
    return 0;
  }

  bool plain = true;
  for (std::size_t i = 1; i < size; ++i) {
    decoder.feed(data[i]);
    plain = plain && data[i] != 0x1B && data[i] < 0x80;
    if (every != 0 && i % every == 0) {
      decoder.timeout();
      if (i % (2 * every) == 0) decoder.endGrace();
    }
    drain();
  }
  decoder.timeout();
  decoder.endGrace();
  decoder.timeout();
  drain();
  check(!decoder.pending());
  check(inputs.size() <= 5 * size);
  std::vector<int> keys;
  const auto nextKey = [&](std::size_t& k) {
    check(k + 1 < inputs.size() && inputs[k + 1].kind == InputKind::Key);
    keys.push_back(inputs[++k].key);
    return inputs[k].key;
  };
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const Input& in = inputs[k];
    switch (in.kind) {
      case InputKind::Key:
        check(in.key >= 0 && in.key <= 255);
        keys.push_back(in.key);
        if (in.key == key::Extended) {
          const int scanCode = nextKey(k);
          check(scanCode != 0);
          if (scanCode == scan::Character) {
            int codePoint = 0;
            for (int i = 0; i < 3; ++i) codePoint = (codePoint << 8) | nextKey(k);
            check(codePoint >= 0xA0 && codePoint <= 0x10FFFF);
          }
        }
        break;
      case InputKind::Paste:
        check(in.text.find(kPasteEnd) == std::string::npos);
        check(in.text.size() <= KeyDecoder::kLongestPaste);
        break;
      case InputKind::Mouse:
        check(in.mouse.row >= 1 && in.mouse.row <= 10000 && in.mouse.column >= 1 && in.mouse.column <= 10000);
        check(in.mouse.button >= 0 && in.mouse.button <= 2);
        break;
    }
  }

  if (plain) {
    std::vector<int> expected;
    for (std::size_t i = 1; i < size; ++i) {
      const int b = data[i];
      if (b == 0) continue;
      expected.push_back(b == 0x7F ? 8 : b == '\n' ? 13 : b);
    }
    check(keys == expected && keys.size() == inputs.size());
  }
  return 0;
}
