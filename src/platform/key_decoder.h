// Turns the raw bytes a terminal sends into the inputs the program reads:
// ordinary keys as their code page 437 byte, extended keys as 0 followed by
// the scan code, a character without a byte of its own as scan::Character
// with its code point, a bracketed paste (Esc [200~ ... Esc [201~) as one
// text, and mouse reports (SGR, Esc [< b;x;y M or m, and the older Esc [M and
// three bytes) as reports. Knows the escape sequences of the common terminals
// (xterm and its kin, rxvt, the Linux console) and takes further ones from
// the terminal's own description.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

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

  // The longest paste kept; the rest of a longer one is dropped and the
  // paste marked as cut.
  static constexpr std::size_t kLongestPaste = std::size_t{1} << 20;

  void feed(std::uint8_t byte);
  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<std::uint8_t>(c));
  }
  // No further byte came in time: settle what is pending. A lone Esc is the
  // Esc key; an incomplete sequence or character is dropped; a paste whose
  // end marker never came ends with what it has (the caller waits longer
  // for a paste, see inPaste).
  //
  // A lone Esc settled this way opens a grace period: on a slow link the
  // rest of a key sequence ("[B" of Down) can come after the wait, and
  // those bytes are then dropped instead of being typed. Bytes that do not
  // continue a sequence are keys as usual. The caller ends the period
  // (endGrace) once it has lasted long enough.
  void timeout();
  bool inGrace() const { return grace_; }
  void endGrace();

  // Bytes have arrived that may still become a longer sequence, character,
  // mouse report or paste.
  bool pending() const { return !buffer_.empty() || pasting_ || x10Needed_ > 0; }
  // Inside a paste: its text is still coming.
  bool inPaste() const { return pasting_; }
  bool hasInput() const { return !inputs_.empty(); }
  // The next input; only when hasInput().
  Input takeInput();
  // Forgets every decoded input not yet taken.
  void clearInputs() { inputs_.clear(); }

 private:
  enum class Shape { Incomplete, Complete, Broken };

  void feedFresh(std::uint8_t byte);
  void feedEscape(std::uint8_t byte);
  void feedGrace(std::uint8_t byte);
  // The bytes after the Esc that opened the grace period are keys after all.
  void replayGrace();
  void feedUtf8(std::uint8_t byte);
  void feedPaste(std::uint8_t byte);
  void feedOldMouse(std::uint8_t byte);
  void appendPasted(std::string_view bytes);
  void endPaste();
  // A complete sequence that is no key: the start of a paste, a mouse
  // report. True when it was one of them.
  bool takePasteOrMouse();
  void emitBytes(const std::vector<std::uint8_t>& bytes);
  void emitCharacter(char32_t ch);
  void emitMouse(int buttons, int column, int row, bool released);
  bool isLongerTablePrefix(const std::string& s) const;
  static Shape shapeOf(const std::string& s);
  static std::string withoutModifiers(const std::string& s);

  bool utf8_;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> table_;
  // An escape sequence in progress (starting with Esc), or the bytes of a
  // UTF-8 character in progress.
  std::string buffer_;
  int utf8Needed_ = 0;  // continuation bytes still to come
  bool grace_ = false;
  // buffer_ holds the rest of a sequence whose Esc was already given out.
  bool afterGivenEsc_ = false;
  // A bracketed paste: the text so far, how many bytes of the end marker
  // have come (held back until the marker breaks off), whether it was cut.
  bool pasting_ = false;
  std::string pasted_;
  std::size_t endMatched_ = 0;
  bool pasteCut_ = false;
  // The three bytes after Esc [M of an old-style mouse report.
  int x10Needed_ = 0;
  std::string x10_;
  std::deque<Input> inputs_;
};

}  // namespace sumtrail
