#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/terminal_keyboard.h"

namespace sumtrail {
namespace {

std::vector<int> ext(int scanCode) { return {0, scanCode}; }
// A character without a code page 437 byte of its own, as the decoder gives it.
std::vector<int> character(char32_t ch) {
  return {0, scan::Character, static_cast<int>(ch >> 16), static_cast<int>((ch >> 8) & 0xFF),
          static_cast<int>(ch & 0xFF)};
}
std::vector<int> then(std::vector<int> keys, int more) {
  keys.push_back(more);
  return keys;
}

std::vector<int> drain(KeyDecoder& d) {
  std::vector<int> keys;
  while (d.hasKey()) keys.push_back(d.takeKey());
  return keys;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<int> keys;  // after the bytes and then a time-out
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class KeyDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoding, RawBytesBecomeKeyBytes) {
  KeyDecoder d(true);
  d.feed(GetParam().bytes);
  d.timeout();
  EXPECT_EQ(drain(d), GetParam().keys);
  EXPECT_FALSE(d.pending());
}

const DecodeCase kCases[] = {
    {"PlainText", "a1+", {'a', '1', '+'}},
    {"CtrlKeysAsBytes", "\x01\x04\x07\x11\x13\x15", {1, 4, 7, 17, 19, 21}},
    {"CtrlOIsNoShiftTab", "\x0f", {15}},
    {"TabAndCarriageReturn", "\t\r", {key::Tab, key::Enter}},
    {"LineFeedIsEnter", "\n", {key::Enter}},
    {"DeleteIsBackspace", "\x7f", {key::Backspace}},
    {"CtrlHIsBackspace", "\x08", {key::Backspace}},
    {"RawZeroIsDropped", std::string("a\0b", 3), {'a', 'b'}},
    // Cursor keys, normal and application mode.
    {"Up", "\x1b[A", ext(scan::Up)},
    {"Down", "\x1b[B", ext(scan::Down)},
    {"Right", "\x1b[C", ext(scan::Right)},
    {"Left", "\x1b[D", ext(scan::Left)},
    {"UpApplication", "\x1bOA", ext(scan::Up)},
    {"LeftApplication", "\x1bOD", ext(scan::Left)},
    // Home and End of xterm, vt220, rxvt.
    {"HomeXterm", "\x1b[H", ext(scan::Home)},
    {"HomeApplication", "\x1bOH", ext(scan::Home)},
    {"HomeVt220", "\x1b[1~", ext(scan::Home)},
    {"HomeRxvt", "\x1b[7~", ext(scan::Home)},
    {"EndXterm", "\x1b[F", ext(scan::End)},
    {"EndVt220", "\x1b[4~", ext(scan::End)},
    {"EndRxvt", "\x1b[8~", ext(scan::End)},
    {"Insert", "\x1b[2~", ext(scan::Ins)},
    {"Delete", "\x1b[3~", ext(scan::Del)},
    {"PageUp", "\x1b[5~", ext(scan::PgUp)},
    {"PageDown", "\x1b[6~", ext(scan::PgDn)},
    {"ShiftTab", "\x1b[Z", ext(scan::ShiftTab)},
    // Function keys: xterm, rxvt and the Linux console.
    {"F1Xterm", "\x1bOP", ext(scan::F1)},
    {"F4Xterm", "\x1bOS", ext(scan::F1 + 3)},
    {"F5", "\x1b[15~", ext(scan::F1 + 4)},
    {"F6", "\x1b[17~", ext(scan::F1 + 5)},
    {"F10", "\x1b[21~", ext(scan::F10)},
    {"F1Rxvt", "\x1b[11~", ext(scan::F1)},
    {"F3Rxvt", "\x1b[13~", ext(scan::F1 + 2)},
    {"F1Linux", "\x1b[[A", ext(scan::F1)},
    {"F5Linux", "\x1b[[E", ext(scan::F1 + 4)},
    // Alt+1 to Alt+3 stand in for F1 to F3.
    {"Alt1IsF1",
     "\x1b"
     "1",
     ext(scan::F1)},
    {"Alt2IsF2",
     "\x1b"
     "2",
     ext(scan::F1 + 1)},
    {"Alt3IsF3",
     "\x1b"
     "3",
     ext(scan::F1 + 2)},
    // Modified keys count as the key itself.
    {"CtrlUp", "\x1b[1;5A", ext(scan::Up)},
    {"ShiftDelete", "\x1b[3;2~", ext(scan::Del)},
    {"ShiftF1", "\x1b[1;2P", ext(scan::F1)},
    {"ShiftF1Application", "\x1bO2P", ext(scan::F1)},
    // Ctrl-Home and Ctrl-End are keys of their own.
    {"CtrlHomeXterm", "\x1b[1;5H", ext(scan::CtrlHome)},
    {"CtrlEndXterm", "\x1b[1;5F", ext(scan::CtrlEnd)},
    {"CtrlHomeVt220", "\x1b[1;5~", ext(scan::CtrlHome)},
    {"CtrlEndVt220", "\x1b[4;5~", ext(scan::CtrlEnd)},
    {"CtrlHomeRxvt", "\x1b[7^", ext(scan::CtrlHome)},
    {"CtrlEndRxvt", "\x1b[8^", ext(scan::CtrlEnd)},
    {"ShiftHomeIsHome", "\x1b[1;2H", ext(scan::Home)},
    {"KeypadEnter", "\x1bOM", {key::Enter}},
    {"KeypadDigitApplication", "\x1bOq", {'1'}},
    // What is not a key of the program goes whole, never as stray letters.
    {"UnknownFunctionKeyDropped", "\x1b[24~x", {'x'}},
    {"PasteMarkerDropped", "\x1b[200~", {}},
    {"SequenceCutByTimeoutDropped", "\x1b[1;", {}},
    {"SequenceCutByControlByte", "\x1b[1\r", {key::Enter}},
    // Esc with a key that makes no sequence: both count.
    {"LoneEsc", "\x1b", {key::Esc}},
    {"EscThenLetter", "\x1bx", {key::Esc, 'x'}},
    {"Alt4IsEscAndDigit",
     "\x1b"
     "4",
     {key::Esc, '4'}},
    {"EscThenEnter", "\x1b\r", {key::Esc, key::Enter}},
    {"EscThenUp", "\x1b\x1b[A", {key::Esc, 0, scan::Up}},
    {"TwoLoneEscs", "\x1b\x1b", {key::Esc, key::Esc}},
    // UTF-8 characters become their code page 437 byte, or the character key
    // when they have none to arrive as.
    {"AccentedLetter", "\xc3\xa9", {0x82}},
    {"Half", "\xc2\xbd", {0xAB}},
    {"BlackSquare", "\xe2\x96\xa0", {0xFE}},
    {"BoxDrawing", "\xe2\x95\x90", {0xCD}},
    {"NoCodePage437Byte",
     "\xe2\x82\xac"
     "a",
     then(character(U'\u20AC'), 'a')},
    {"Emoji",
     "\xf0\x9f\x98\x80"
     "b",
     then(character(U'\U0001F600'), 'b')},
    {"ControlGlyphNotAControlKey", "\xe2\x98\xba", character(U'\u263A')},
    {"C1ControlDropped", "\xc2\x85", {}},
    {"StrayContinuationDropped",
     "\xa9"
     "c",
     {'c'}},
    {"BrokenCharacterThenLetter",
     "\xc3"
     "d",
     {'d'}},
    {"OverlongDropped", "\xc0\xaf\xe0\x80\xaf", {}},
    {"SurrogateDropped", "\xed\xa0\x80", {}},
    {"CharacterCutByTimeoutDropped", "\xe2\x96", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyDecoding, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, LoneEscWaitsForTheTimeoutButAKnownSequenceDoesNot) {
  KeyDecoder d;
  d.feed(0x1B);
  EXPECT_FALSE(d.hasKey());
  EXPECT_TRUE(d.pending());
  d.timeout();
  EXPECT_EQ(drain(d), (std::vector<int>{key::Esc}));

  d.feed("\x1b[B");
  EXPECT_FALSE(d.pending());
  EXPECT_EQ(drain(d), ext(scan::Down));
}

struct GraceCase {
  const char* name;
  std::string late;       // bytes that come after the lone Esc was settled
  std::vector<int> keys;  // what they give, after a further time-out
};

void PrintTo(const GraceCase& c, std::ostream* os) { *os << c.name; }

class LateSequenceRest : public ::testing::TestWithParam<GraceCase> {};

TEST_P(LateSequenceRest, IsDroppedWhileOtherKeysStayKeys) {
  KeyDecoder d;
  d.feed(0x1B);
  d.timeout();
  ASSERT_EQ(drain(d), (std::vector<int>{key::Esc}));
  ASSERT_TRUE(d.inGrace());
  d.feed(GetParam().late);
  d.timeout();
  EXPECT_EQ(drain(d), GetParam().keys);
  EXPECT_FALSE(d.pending());
}

const GraceCase kGraceCases[] = {
    {"Down", "[B", {}},
    {"CtrlUp", "[1;5A", {}},
    {"ApplicationUp", "OA", {}},
    {"F5", "[15~", {}},
    {"UnknownSequence", "[99y", {}},
    {"KeysAfterTheRest", "[Bab", {'a', 'b'}},
    {"AltDigitStaysAKey", "1", {'1'}},
    {"LetterStaysAKey", "y", {'y'}},
    {"BracketAloneWasTyped", "[", {'['}},
    {"BracketCutOffByAControlKey", "[\r", {'[', key::Enter}},
    {"AFreshEscStartsAKey", "\x1b[A", ext(scan::Up)},
};

INSTANTIATE_TEST_SUITE_P(Table, LateSequenceRest, ::testing::ValuesIn(kGraceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyDecoder, OnceTheGraceIsOverTheSameBytesAreTyped) {
  KeyDecoder d;
  d.feed(0x1B);
  d.timeout();
  drain(d);
  d.endGrace();
  d.feed("[B");
  EXPECT_EQ(drain(d), (std::vector<int>{'[', 'B'}));
}

TEST(KeyDecoder, KeysComeInOrderAcrossMixedInput) {
  KeyDecoder d;
  d.feed("5\x1bOP\xc3\xa9\x1b[Z\r");
  EXPECT_EQ(drain(d), (std::vector<int>{'5', 0, scan::F1, 0x82, 0, scan::ShiftTab, key::Enter}));
}

TEST(KeyDecoder, SequencesOfTheTerminalDescriptionAreAddedAndOverride) {
  KeyDecoder d;
  d.addExtended("\x1b[25~", scan::F4);    // a key the built-in table lacks
  d.addExtended("\x1bOP", scan::F1 + 1);  // a different meaning for a known one
  d.addExtended("x", scan::F3);           // not an escape sequence: ignored
  d.feed("\x1b[25~\x1bOPx");
  EXPECT_EQ(drain(d), (std::vector<int>{0, scan::F4, 0, scan::F1 + 1, 'x'}));
}

TEST(KeyDecoder, WithoutUtf8HighBytesAreLatin1) {
  KeyDecoder d(false);
  d.feed("\xe9\xbd\x85\xa4");  // e acute, one half, a C1 control (dropped), the currency sign
  EXPECT_EQ(drain(d), (std::vector<int>{0x82, 0xAB, 0, scan::Character, 0, 0, 0xA4}));
}

TEST(KeyDecoder, ClearKeysForgetsDecodedKeysButNotAPendingSequence) {
  KeyDecoder d;
  d.feed("ab\x1b[");
  d.clearKeys();
  EXPECT_FALSE(d.hasKey());
  d.feed("C");
  EXPECT_EQ(drain(d), ext(scan::Right));
}

TEST(EscapeDelay, ComesFromAWholeNumberOfMillisecondsOrIsTheDefault) {
  struct Case {
    const char* text;
    int delay;
    bool valid;
  };
  for (const Case& c : {Case{nullptr, 25, true}, Case{"", 25, true}, Case{"100", 100, true}, Case{"0", 0, true},
                        Case{"10000", 10000, true}, Case{"10001", 25, false}, Case{"99999999999999999999", 25, false},
                        Case{"-5", 25, false}, Case{"50ms", 25, false}, Case{" 50", 25, false}}) {
    bool valid = !c.valid;
    EXPECT_EQ(escapeDelayFrom(c.text, valid), c.delay) << (c.text ? c.text : "(unset)");
    EXPECT_EQ(valid, c.valid) << (c.text ? c.text : "(unset)");
  }
}

}  // namespace
}  // namespace sumtrail
