// Turns the raw bytes a terminal sends into the key bytes the program reads:
// ordinary keys as their code page 437 byte, extended keys as 0 followed by
// the scan code. Knows the escape sequences of the common terminals (xterm
// and its kin, rxvt, the Linux console) and takes further ones from the
// terminal's own description.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sumtrail {

class KeyDecoder {
 public:
  // With utf8 false, bytes from 0x80 up are taken as Latin-1 characters.
  explicit KeyDecoder(bool utf8 = true);

  // Makes a sequence (starting with Esc, at least two bytes) produce the
  // given key bytes, replacing any earlier meaning of the same sequence.
  // Other sequences are ignored.
  void addSequence(std::string_view sequence, std::vector<std::uint8_t> keyBytes);
  // The same for an extended key.
  void addExtended(std::string_view sequence, int scanCode) {
    addSequence(sequence, {0, static_cast<std::uint8_t>(scanCode)});
  }

  void feed(std::uint8_t byte);
  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<std::uint8_t>(c));
  }
  // No further byte came in time: settle what is pending. A lone Esc is the
  // Esc key; an incomplete sequence or character is dropped.
  void timeout();

  // Bytes have arrived that may still become a longer sequence or character.
  bool pending() const { return !buffer_.empty(); }
  bool hasKey() const { return !keys_.empty(); }
  // The next key byte; only when hasKey().
  int takeKey();
  // Forgets every decoded key not yet taken.
  void clearKeys() { keys_.clear(); }

 private:
  enum class Shape { Incomplete, Complete, Broken };

  void feedFresh(std::uint8_t byte);
  void feedEscape(std::uint8_t byte);
  void feedUtf8(std::uint8_t byte);
  void emitBytes(const std::vector<std::uint8_t>& bytes);
  void emitCharacter(char32_t ch);
  bool isLongerTablePrefix(const std::string& s) const;
  static Shape shapeOf(const std::string& s);
  static std::string withoutModifiers(const std::string& s);

  bool utf8_;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> table_;
  // An escape sequence in progress (starting with Esc), or the bytes of a
  // UTF-8 character in progress.
  std::string buffer_;
  int utf8Needed_ = 0;  // continuation bytes still to come
  std::deque<std::uint8_t> keys_;
};

}  // namespace sumtrail
