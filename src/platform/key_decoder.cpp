#include "platform/key_decoder.h"

#include <algorithm>
#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace sumtrail {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
// Longer than any key sequence; a run this long is noise and is dropped.
constexpr std::size_t kLongestSequence = 32;

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr std::string_view kOldMouse = "\x1b[M";
// Past these a mouse report names no cell of any screen.
constexpr int kLargestCoordinate = 10000;

struct Known {
  std::string_view sequence;  // without the leading Esc
  int scanCode;               // a scan code, or -1 for Enter
};

// Sequences of xterm and its kin, rxvt and the Linux console, in both the
// normal and the application cursor mode, with and without modifiers (the
// modifiers are stripped before the look-up, see withoutModifiers).
constexpr Known kKnown[] = {
    {"[A", scan::Up},
    {"[B", scan::Down},
    {"[C", scan::Right},
    {"[D", scan::Left},
    {"[H", scan::Home},
    {"[F", scan::End},
    {"OA", scan::Up},
    {"OB", scan::Down},
    {"OC", scan::Right},
    {"OD", scan::Left},
    {"OH", scan::Home},
    {"OF", scan::End},
    {"[1~", scan::Home},
    {"[2~", scan::Ins},
    {"[3~", scan::Del},
    {"[4~", scan::End},
    {"[5~", scan::PgUp},
    {"[6~", scan::PgDn},
    {"[7~", scan::Home},
    {"[8~", scan::End},
    {"[Z", scan::ShiftTab},
    // Ctrl-Home and Ctrl-End: xterm and tmux, the editing-keypad forms, and rxvt.
    {"[1;5H", scan::CtrlHome},
    {"[1;5F", scan::CtrlEnd},
    {"O5H", scan::CtrlHome},
    {"O5F", scan::CtrlEnd},
    {"[1;5~", scan::CtrlHome},
    {"[4;5~", scan::CtrlEnd},
    {"[7;5~", scan::CtrlHome},
    {"[8;5~", scan::CtrlEnd},
    {"[1^", scan::CtrlHome},
    {"[4^", scan::CtrlEnd},
    {"[7^", scan::CtrlHome},
    {"[8^", scan::CtrlEnd},
    {"OP", scan::F1},
    {"OQ", scan::F1 + 1},
    {"OR", scan::F1 + 2},
    {"OS", scan::F1 + 3},
    {"[P", scan::F1},
    {"[Q", scan::F1 + 1},
    {"[R", scan::F1 + 2},
    {"[S", scan::F1 + 3},
    {"[11~", scan::F1},
    {"[12~", scan::F1 + 1},
    {"[13~", scan::F1 + 2},
    {"[14~", scan::F1 + 3},
    {"[15~", scan::F1 + 4},
    {"[17~", scan::F1 + 5},
    {"[18~", scan::F1 + 6},
    {"[19~", scan::F1 + 7},
    {"[20~", scan::F1 + 8},
    {"[21~", scan::F10},
    {"[[A", scan::F1},
    {"[[B", scan::F1 + 1},
    {"[[C", scan::F1 + 2},
    {"[[D", scan::F1 + 3},
    {"[[E", scan::F1 + 4},
    {"OM", -1},
    // Alt+1, Alt+2 and Alt+3 stand in for F1 to F3, which some terminal
    // emulators keep for themselves.
    {"1", scan::F1},
    {"2", scan::F1 + 1},
    {"3", scan::F1 + 2},
    // Alt+C and Alt+T copy to the clipboard.
    {"c", scan::AltC},
    {"C", scan::AltC},
    {"t", scan::AltT},
    {"T", scan::AltT},
};

// The numeric keypad in application mode sends Esc O and a letter.
constexpr std::string_view kKeypadLetters = "pqrstuvwxyklmnoj";
constexpr std::string_view kKeypadKeys = "0123456789+,-./*";

bool isFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool isParameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }

}  // namespace

KeyDecoder::KeyDecoder(bool utf8) : utf8_(utf8) {
  for (const Known& k : kKnown) {
    std::string seq(1, static_cast<char>(kEsc));
    seq.append(k.sequence);
    if (k.scanCode < 0)
      addSequence(seq, {key::Enter});
    else
      addExtended(seq, k.scanCode);
  }
  for (std::size_t i = 0; i < kKeypadLetters.size(); ++i)
    addSequence(std::string("\x1bO") + kKeypadLetters[i], {static_cast<std::uint8_t>(kKeypadKeys[i])});
}

void KeyDecoder::addSequence(std::string_view sequence, std::vector<std::uint8_t> keyBytes) {
  if (sequence.size() < 2 || static_cast<std::uint8_t>(sequence[0]) != kEsc || keyBytes.empty()) return;
  table_[std::string(sequence)] = std::move(keyBytes);
}

Input KeyDecoder::takeInput() {
  Input in = std::move(inputs_.front());
  inputs_.pop_front();
  return in;
}

void KeyDecoder::feed(std::uint8_t byte) {
  if (pasting_)
    feedPaste(byte);
  else if (x10Needed_ > 0)
    feedOldMouse(byte);
  else if (utf8Needed_ > 0)
    feedUtf8(byte);
  else if (grace_)
    feedGrace(byte);
  else if (!buffer_.empty())
    feedEscape(byte);
  else
    feedFresh(byte);
}

void KeyDecoder::feedGrace(std::uint8_t b) {
  if (!afterGivenEsc_) {
    // Only a CSI or SS3 sequence can be split like this; an Alt key (Esc and
    // a character) struck right after Esc stays a key.
    if (b != '[' && b != 'O') {
      grace_ = false;
      feedFresh(b);
      return;
    }
    buffer_.assign(1, static_cast<char>(kEsc));
    buffer_ += static_cast<char>(b);
    afterGivenEsc_ = true;
    return;
  }
  buffer_ += static_cast<char>(b);
  if (table_.contains(buffer_) && !isLongerTablePrefix(buffer_)) {
    endGrace();  // the rest of a known key: dropped
    return;
  }
  if (isLongerTablePrefix(buffer_)) return;
  switch (shapeOf(buffer_)) {
    case Shape::Incomplete:
      if (buffer_.size() < kLongestSequence) return;
      endGrace();
      return;
    case Shape::Complete:
      // A paste or mouse report that came late after its Esc is still one;
      // the rest of any other sequence, known or not, is dropped.
      afterGivenEsc_ = false;
      grace_ = false;
      if (!takePasteOrMouse()) buffer_.clear();
      return;
    case Shape::Broken:
      replayGrace();
      return;
  }
}

void KeyDecoder::replayGrace() {
  const std::string rest = buffer_.size() > 1 ? buffer_.substr(1) : std::string();
  endGrace();
  for (char c : rest) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::endGrace() {
  if (afterGivenEsc_) buffer_.clear();
  grace_ = false;
  afterGivenEsc_ = false;
}

void KeyDecoder::feedFresh(std::uint8_t b) {
  if (b == kEsc) {
    buffer_.assign(1, static_cast<char>(kEsc));
    return;
  }
  // A raw 0 (Ctrl-Space) would be taken for the start of an extended key.
  if (b == 0) return;
  if (b == 0x7F) return emitBytes({key::Backspace});
  if (b == '\n') return emitBytes({key::Enter});
  if (b < 0x80) return emitBytes({b});
  if (!utf8_) return emitCharacter(b);  // Latin-1
  if (b >= 0xC2 && b <= 0xDF)
    utf8Needed_ = 1;
  else if (b >= 0xE0 && b <= 0xEF)
    utf8Needed_ = 2;
  else if (b >= 0xF0 && b <= 0xF4)
    utf8Needed_ = 3;
  else
    return;  // a stray continuation byte or one that never starts a character
  buffer_.assign(1, static_cast<char>(b));
}

void KeyDecoder::feedUtf8(std::uint8_t b) {
  if ((b & 0xC0) != 0x80) {
    // The character broke off; the new byte starts afresh.
    buffer_.clear();
    utf8Needed_ = 0;
    feedFresh(b);
    return;
  }
  buffer_ += static_cast<char>(b);
  if (--utf8Needed_ > 0) return;
  const auto lead = static_cast<std::uint8_t>(buffer_[0]);
  char32_t ch = lead & (buffer_.size() == 2 ? 0x1F : buffer_.size() == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < buffer_.size(); ++i) ch = (ch << 6) | (static_cast<std::uint8_t>(buffer_[i]) & 0x3F);
  const char32_t least = buffer_.size() == 2 ? 0x80 : buffer_.size() == 3 ? 0x800 : 0x10000;
  buffer_.clear();
  if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return;
  emitCharacter(ch);
}

void KeyDecoder::feedEscape(std::uint8_t b) {
  buffer_ += static_cast<char>(b);
  const auto exact = table_.find(buffer_);
  if (exact != table_.end() && !isLongerTablePrefix(buffer_)) {
    buffer_.clear();
    emitBytes(exact->second);
    return;
  }
  if (isLongerTablePrefix(buffer_)) return;
  switch (shapeOf(buffer_)) {
    case Shape::Incomplete:
      if (buffer_.size() < kLongestSequence) return;
      buffer_.clear();
      return;
    case Shape::Complete: {
      if (takePasteOrMouse()) return;
      const auto found = table_.find(withoutModifiers(buffer_));
      buffer_.clear();
      if (found != table_.end()) emitBytes(found->second);
      return;  // a sequence of a key the program does not know is dropped whole
    }
    case Shape::Broken:
      if (buffer_.size() == 2) {
        // Esc followed by a key that makes no sequence with it: both count.
        buffer_.clear();
        emitBytes({key::Esc});
        feedFresh(b);
      } else {
        // A sequence cut off by a control byte: the sequence goes, the byte counts.
        buffer_.clear();
        feedFresh(b);
      }
      return;
  }
}

void KeyDecoder::timeout() {
  if (pasting_) {
    // The end marker never came; part of it may have: it is no text.
    endMatched_ = 0;
    endPaste();
    return;
  }
  if (x10Needed_ > 0) {
    x10Needed_ = 0;
    x10_.clear();
    return;
  }
  if (utf8Needed_ > 0) {
    utf8Needed_ = 0;
    buffer_.clear();
    return;
  }
  if (afterGivenEsc_) {
    // What came after the Esc broke off: it was typed.
    replayGrace();
    return;
  }
  if (buffer_.empty()) return;
  const auto exact = table_.find(buffer_);
  const bool loneEsc = buffer_.size() == 1;
  buffer_.clear();
  if (exact != table_.end()) {
    emitBytes(exact->second);
  } else if (loneEsc) {
    emitBytes({key::Esc});
    grace_ = true;
  }
}

bool KeyDecoder::takePasteOrMouse() {
  if (buffer_ == kPasteStart) {
    buffer_.clear();
    pasting_ = true;
    pasted_.clear();
    endMatched_ = 0;
    pasteCut_ = false;
    return true;
  }
  if (buffer_ == kOldMouse) {
    buffer_.clear();
    x10Needed_ = 3;
    x10_.clear();
    return true;
  }
  if (buffer_.size() < 4 || buffer_[2] != '<' || (buffer_.back() != 'M' && buffer_.back() != 'm')) return false;
  // Esc [< buttons ; column ; row, then M for a press (or the wheel), m for a release.
  int fields[3] = {0, 0, 0};
  int field = 0;
  bool digits = false;
  for (std::size_t i = 3; i + 1 < buffer_.size(); ++i) {
    const char c = buffer_[i];
    if (c == ';' && digits && field < 2) {
      ++field;
      digits = false;
    } else if (c >= '0' && c <= '9') {
      fields[field] = std::min(fields[field] * 10 + (c - '0'), kLargestCoordinate + 1);
      digits = true;
    } else {
      field = -1;
      break;
    }
  }
  const bool released = buffer_.back() == 'm';
  buffer_.clear();
  // A malformed report is dropped whole, like any sequence of no known key.
  if (field == 2 && digits) emitMouse(fields[0], fields[1], fields[2], released);
  return true;
}

void KeyDecoder::feedOldMouse(std::uint8_t b) {
  x10_ += static_cast<char>(b);
  if (--x10Needed_ > 0) return;
  // Each byte is its value plus 32; a button number of 3 is a release.
  const int buttons = static_cast<std::uint8_t>(x10_[0]) - 32;
  const int column = static_cast<std::uint8_t>(x10_[1]) - 32;
  const int row = static_cast<std::uint8_t>(x10_[2]) - 32;
  x10_.clear();
  if (buttons < 0) return;
  const bool wheel = (buttons & 64) != 0;
  const bool released = !wheel && (buttons & 3) == 3;
  emitMouse(buttons, column, row, released);
}

void KeyDecoder::emitMouse(int buttons, int column, int row, bool released) {
  if (column < 1 || row < 1 || column > kLargestCoordinate || row > kLargestCoordinate) return;
  // Moves with a button held (32) and the extra buttons (128) mean nothing here.
  if ((buttons & (32 | 128)) != 0) return;
  MouseReport m;
  m.row = row;
  m.column = column;
  if ((buttons & 64) != 0) {
    if ((buttons & 3) > 1) return;  // the wheel turned sideways
    m.action = (buttons & 3) == 0 ? MouseReport::Action::WheelUp : MouseReport::Action::WheelDown;
  } else {
    m.action = released ? MouseReport::Action::Release : MouseReport::Action::Press;
    m.button = (buttons & 3) == 3 ? 0 : buttons & 3;
  }
  Input in;
  in.kind = InputKind::Mouse;
  in.mouse = m;
  inputs_.push_back(std::move(in));
}

void KeyDecoder::feedPaste(std::uint8_t b) {
  // The bytes of what may be the end marker are held back until it is
  // complete or breaks off; the marker holds only the one Esc, at its start.
  if (static_cast<char>(b) == kPasteEnd[endMatched_]) {
    if (++endMatched_ == kPasteEnd.size()) {
      endMatched_ = 0;
      endPaste();
    }
    return;
  }
  appendPasted(kPasteEnd.substr(0, endMatched_));
  endMatched_ = 0;
  if (b == kEsc) {
    endMatched_ = 1;
    return;
  }
  const char byte = static_cast<char>(b);
  appendPasted(std::string_view(&byte, 1));
}

void KeyDecoder::appendPasted(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    // Without UTF-8 the terminal sends Latin-1; the paste is handed on in UTF-8.
    const std::size_t size = !utf8_ && b >= 0x80 ? 2 : 1;
    if (pasted_.size() + size > kLongestPaste) {
      pasteCut_ = true;
      continue;
    }
    if (size == 2) {
      pasted_ += static_cast<char>(0xC0 | (b >> 6));
      pasted_ += static_cast<char>(0x80 | (b & 0x3F));
    } else {
      pasted_ += c;
    }
  }
}

void KeyDecoder::endPaste() {
  pasting_ = false;
  Input in;
  in.kind = InputKind::Paste;
  in.text = std::move(pasted_);
  in.cut = pasteCut_;
  pasted_.clear();
  pasteCut_ = false;
  inputs_.push_back(std::move(in));
}

void KeyDecoder::emitBytes(const std::vector<std::uint8_t>& bytes) {
  for (const std::uint8_t b : bytes) inputs_.push_back(Input{InputKind::Key, b, {}, false, {}});
}

void KeyDecoder::emitCharacter(char32_t ch) {
  // The C1 control codes type nothing.
  if (ch >= 0x80 && ch < 0xA0) return;
  const int b = unicodeToCp437(ch);
  if (b >= 0x20 && b != 0x7F) {
    emitBytes({static_cast<std::uint8_t>(b)});
    return;
  }
  // Without a byte of its own (the glyphs of 0x01-0x1F and 0x7F would act as
  // Ctrl keys), the character comes as a key of its own, so that the screen
  // can store it or say it cannot.
  emitBytes({0, static_cast<std::uint8_t>(scan::Character), static_cast<std::uint8_t>((ch >> 16) & 0xFF),
             static_cast<std::uint8_t>((ch >> 8) & 0xFF), static_cast<std::uint8_t>(ch & 0xFF)});
}

bool KeyDecoder::isLongerTablePrefix(const std::string& s) const {
  const auto it = table_.upper_bound(s);
  return it != table_.end() && it->first.size() > s.size() && it->first.compare(0, s.size(), s) == 0;
}

KeyDecoder::Shape KeyDecoder::shapeOf(const std::string& s) {
  if (s.size() < 2) return Shape::Incomplete;
  const char intro = s[1];
  if (intro != '[' && intro != 'O') return Shape::Broken;
  std::size_t i = 2;
  while (i < s.size() && isParameter(static_cast<std::uint8_t>(s[i]))) ++i;
  if (intro == '[')
    while (i < s.size() && isIntermediate(static_cast<std::uint8_t>(s[i]))) ++i;
  if (i == s.size()) return Shape::Incomplete;
  if (isFinal(static_cast<std::uint8_t>(s[i])) && i + 1 == s.size()) return Shape::Complete;
  return Shape::Broken;
}

// "Esc [ 1 ; 5 A" (Ctrl+Up) becomes "Esc [ A", "Esc [ 5 ; 2 ~" becomes
// "Esc [ 5 ~" and "Esc O 2 P" becomes "Esc O P": a modified key counts as
// the key itself.
std::string KeyDecoder::withoutModifiers(const std::string& s) {
  if (s.size() < 3) return s;
  const char final = s.back();
  std::string params = s.substr(2, s.size() - 3);
  if (s[1] == 'O') return s.substr(0, 2) + final;
  const auto semicolon = params.find(';');
  if (semicolon != std::string::npos) params.erase(semicolon);
  if (final != '~' && params == "1") params.clear();
  return s.substr(0, 2) + params + final;
}

}  // namespace sumtrail
