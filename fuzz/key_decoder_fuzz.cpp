// libFuzzer target for the key decoder: whatever bytes arrive, and wherever
// the waits between them fall, the decoder gives well-formed key bytes (a 0
// only ever followed by a scan code, the character key by three bytes of a
// code point), never more than five per byte, nothing
// left pending once the waits are over; and input without Esc or bytes from
// 0x80 up comes out byte for byte, by a rule written out here on its own.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace sumtrail;
  if (size == 0) return 0;
  // The first byte chooses the decoder and how often a wait runs out.
  const bool utf8 = (data[0] & 1) != 0;
  const unsigned every = (data[0] >> 1) % 8;  // 0: no waits at all
  KeyDecoder decoder(utf8);
  std::vector<int> keys;
  const auto drain = [&] {
    while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  };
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
  check(keys.size() <= 5 * size);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    check(keys[k] >= 0 && keys[k] <= 255);
    if (keys[k] == key::Extended) {
      check(k + 1 < keys.size() && keys[k + 1] != 0);
      ++k;
      if (keys[k] == scan::Character) {
        check(k + 3 < keys.size());
        const int codePoint = (keys[k + 1] << 16) | (keys[k + 2] << 8) | keys[k + 3];
        check(codePoint >= 0xA0 && codePoint <= 0x10FFFF);
        k += 3;
      }
    }
  }

  if (plain) {
    std::vector<int> expected;
    for (std::size_t i = 1; i < size; ++i) {
      const int b = data[i];
      if (b == 0) continue;
      expected.push_back(b == 0x7F ? 8 : b == '\n' ? 13 : b);
    }
    check(keys == expected);
  }
  return 0;
}
