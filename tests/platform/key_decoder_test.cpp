/*
 * Feeds raw terminal bytes to a KeyDecoder and compares the key bytes, pastes and mouse reports
 * that come out. Most tests feed bytes, call timeout() to settle what is still undecided, and
 * empty the decoder's queue through drain() or inputs(). Three tables drive parameterised tests:
 * keys, bytes that arrive after a lone Esc was settled, and pastes with mouse reports. The plain
 * tests cover what a table row cannot express, such as state kept between two feeds. The last test
 * checks escapeDelayFrom on its own, without a decoder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/terminal_keyboard.h"

namespace sumtrail {
namespace {

// An extended key takes two key bytes, a 0 and then its scan code. This is why a raw 0 from the
// terminal must be dropped (RawZeroIsDropped): it would read as the start of such a pair.
std::vector<int> ext(int scanCode) { return {0, scanCode}; }
// A character without a code page 437 byte of its own, as the decoder gives it.
std::vector<int> character(char32_t ch) {
  // Five key bytes: the extended prefix, scan::Character, then the code point in three parts,
  // highest first. U+20AC gives 0, 0x20, 0xAC and U+1F600 gives 1, 0xF6, 0x00.
  return {0, scan::Character, static_cast<int>(ch >> 16), static_cast<int>((ch >> 8) & 0xFF),
          static_cast<int>(ch & 0xFF)};
}
// Takes the list by value, so it can append to a temporary from character() and hand it back.
std::vector<int> then(std::vector<int> keys, int more) {
  keys.push_back(more);
  return keys;
}

// The key bytes decoded; a paste counts as -1 and a mouse report as -2, so
// one where none belongs shows.
std::vector<int> drain(KeyDecoder& d) {
  // Empties the queue, so a second call returns only what was decoded since the first.
  std::vector<int> keys;
  while (d.hasInput()) {
    const Input in = d.takeInput();
    keys.push_back(in.kind == InputKind::Key ? in.key : in.kind == InputKind::Paste ? -1 : -2);
  }
  return keys;
}

struct DecodeCase {
  const char* name;
  // A std::string rather than a char pointer, so that a row can hold a zero byte. Such a row must
  // give the length, as RawZeroIsDropped does, or the text would end at the zero.
  std::string bytes;
  std::vector<int> keys;  // after the bytes and then a time-out
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodeCase. A failure then shows the row's name instead of a dump of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class KeyDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoding, RawBytesBecomeKeyBytes) {
  KeyDecoder d(true);
  d.feed(GetParam().bytes);
  // Settles what could still have grown: a lone Esc becomes a key, while a cut sequence or
  // character is dropped. Without this call the LoneEsc row would give nothing.
  d.timeout();
  EXPECT_EQ(drain(d), GetParam().keys);
  EXPECT_FALSE(d.pending());
}

// A literal is split after "\x1b" where the next character is a hex digit, because the escape
// would otherwise swallow it: "\x1b1" is one escape, not Esc and '1'. The function key rows count
// from scan::F1, so F5 is scan::F1 + 4. In "\x1b[1;5A" the 5 after the semicolon means Ctrl and a
// 2 means Shift; both are ignored for Up, but a 5 turns Home and End into separate keys. In
// "\x1b\x1b[A" the first Esc counts as a key and the second starts the sequence for Up.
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
    // Alt+C and Alt+T, with Shift too.
    {"AltC",
     "\x1b"
     "c",
     ext(scan::AltC)},
    {"AltShiftC",
     "\x1b"
     "C",
     ext(scan::AltC)},
    {"AltT",
     "\x1b"
     "t",
     ext(scan::AltT)},
    {"AltShiftT",
     "\x1b"
     "T",
     ext(scan::AltT)},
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

// The row's name becomes part of the test's name, so names must be unique within a table and hold
// only characters that GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, KeyDecoding, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Esc is both a key and the first byte of every sequence, so alone it stays pending until the
// time-out. "\x1b[B" is complete at its last byte and gives Down with no time-out at all.
TEST(KeyDecoder, LoneEscWaitsForTheTimeoutButAKnownSequenceDoesNot) {
  KeyDecoder d;
  d.feed(0x1B);
  EXPECT_FALSE(d.hasInput());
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

// On a slow line the time-out can fall between Esc and the rest of its sequence. Esc has then gone
// out as a key already, and the rest, such as "[B", must be swallowed or it would appear as typed
// text.
TEST_P(LateSequenceRest, IsDroppedWhileOtherKeysStayKeys) {
  KeyDecoder d;
  d.feed(0x1B);
  d.timeout();
  // Takes the Esc out of the queue, so the later comparison sees only what the late bytes give.
  ASSERT_EQ(drain(d), (std::vector<int>{key::Esc}));
  ASSERT_TRUE(d.inGrace());
  d.feed(GetParam().late);
  // A '[' may still be the start of a late rest, so BracketAloneWasTyped gets its key only from
  // this second time-out.
  d.timeout();
  EXPECT_EQ(drain(d), GetParam().keys);
  EXPECT_FALSE(d.pending());
}

// In "[Bab" the rest ends at B, its final byte, and what follows is typed. "1" stays a digit
// although Esc and '1' together would have been F1. A carriage return cannot belong to a sequence,
// so "[\r" gives back the held '[' before Enter.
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

// The counterpart of the Down row above: the same "[B" that is dropped during the grace gives two
// keys after endGrace().
TEST(KeyDecoder, OnceTheGraceIsOverTheSameBytesAreTyped) {
  KeyDecoder d;
  d.feed(0x1B);
  d.timeout();
  drain(d);
  d.endGrace();
  d.feed("[B");
  EXPECT_EQ(drain(d), (std::vector<int>{'[', 'B'}));
}

// No time-out is needed, because each key here is complete at its own last byte.
TEST(KeyDecoder, KeysComeInOrderAcrossMixedInput) {
  KeyDecoder d;
  d.feed("5\x1bOP\xc3\xa9\x1b[Z\r");
  EXPECT_EQ(drain(d), (std::vector<int>{'5', 0, scan::F1, 0x82, 0, scan::ShiftTab, key::Enter}));
}

// Added sequences win over the built-in table: Esc O P, normally F1, gives scan::F1 + 1 here. The
// ignored "x" shows in the result as a plain letter.
TEST(KeyDecoder, SequencesOfTheTerminalDescriptionAreAddedAndOverride) {
  KeyDecoder d;
  d.addExtended("\x1b[25~", scan::F4);    // a key the built-in table lacks
  d.addExtended("\x1bOP", scan::F1 + 1);  // a different meaning for a known one
  d.addExtended("x", scan::F3);           // not an escape sequence: ignored
  d.feed("\x1b[25~\x1bOPx");
  EXPECT_EQ(drain(d), (std::vector<int>{0, scan::F4, 0, scan::F1 + 1, 'x'}));
}

// In Latin-1 a byte is its own code point. 0xE9 and 0xBD have code page 437 bytes, 0x82 and 0xAB;
// 0xA4 has none and arrives as the five-byte character key with parts 0, 0, 0xA4.
TEST(KeyDecoder, WithoutUtf8HighBytesAreLatin1) {
  KeyDecoder d(false);
  d.feed("\xe9\xbd\x85\xa4");  // e acute, one half, a C1 control (dropped), the currency sign
  EXPECT_EQ(drain(d), (std::vector<int>{0x82, 0xAB, 0, scan::Character, 0, 0, 0xA4}));
}

// The letters are gone, but the half sequence "\x1b[" lives on and C completes it to Right. If it
// were forgotten too, the C would come out as a typed letter.
TEST(KeyDecoder, ClearInputsForgetsDecodedKeysButNotAPendingSequence) {
  KeyDecoder d;
  d.feed("ab\x1b[");
  d.clearInputs();
  EXPECT_FALSE(d.hasInput());
  d.feed("C");
  EXPECT_EQ(drain(d), ext(scan::Right));
}

// Every input decoded, written out: "k97" for a key byte, "paste[...]" (with
// "+cut" when cut) and "press|release|up|down B ROW,COLUMN" for the mouse.
std::vector<std::string> inputs(KeyDecoder& d) {
  std::vector<std::string> out;
  while (d.hasInput()) {
    const Input in = d.takeInput();
    switch (in.kind) {
      case InputKind::Key:
        out.push_back("k" + std::to_string(in.key));
        break;
      case InputKind::Paste:
        out.push_back("paste[" + in.text + "]" + (in.cut ? "+cut" : ""));
        break;
      case InputKind::Mouse: {
        // Indexed by the numeric value of the action, so the order here must match the order of
        // the enumerators.
        static constexpr const char* kActions[] = {"press", "release", "up", "down"};
        const MouseReport& m = in.mouse;
        // Row comes first here, while the terminal's reports give the column first:
        // "\x1b[<0;10;5M" is written "press 0 5,10".
        out.push_back(std::string(kActions[static_cast<int>(m.action)]) + " " + std::to_string(m.button) + " " +
                      std::to_string(m.row) + "," + std::to_string(m.column));
        break;
      }
    }
  }
  return out;
}

struct InputCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> inputs;  // after the bytes and then a time-out
  // Has a default so that rows can leave it out; only the Latin-1 row sets it to false.
  bool utf8 = true;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class PasteAndMouseDecoding : public ::testing::TestWithParam<InputCase> {};

TEST_P(PasteAndMouseDecoding, GiveInputsOfTheirOwnKind) {
  KeyDecoder d(GetParam().utf8);
  d.feed(GetParam().bytes);
  d.timeout();
  EXPECT_EQ(inputs(d), GetParam().inputs);
  EXPECT_FALSE(d.pending());
}

// Within a paste only the full end marker counts: "\x1b[20x" stays text, and a marker cut off by
// the time-out is left out of it. For the mouse, 4 in the button number is Shift and is removed,
// 64 and 65 are the wheel, and drags and other buttons are dropped. In the old form "M !\"" gives
// 32-32=0 for the button, 33-32=1 for the column and 34-32=2 for the row. '#' is 3, a release that
// does not tell which button, so it is reported as 0.
const InputCase kInputCases[] = {
    {"PasteIsOneText", "\x1b[200~12\r-3 rent\n\x1b[201~", {"paste[12\r-3 rent\n]"}},
    {"EscEnterAndKeysInAPasteAreText",
     "\x1b[200~a\x1b"
     "b\x1b[A\r\x1b[201~x",
     {"paste[a\x1b"
      "b\x1b[A\r]",
      "k120"}},
    {"ABrokenEndMarkerIsText", "\x1b[200~\x1b[20x\x1b[2\x1b[201~", {"paste[\x1b[20x\x1b[2]"}},
    {"AnEmptyPaste", "\x1b[200~\x1b[201~", {"paste[]"}},
    {"KeysBeforeAndAfter", "1\x1b[200~2\x1b[201~3", {"k49", "paste[2]", "k51"}},
    {"APasteWithoutItsEndEndsAtTheTimeout", "\x1b[200~ab\x1b[20", {"paste[ab]"}},
    {"Latin1PasteComesAsUtf8", "\x1b[200~\xe9\x1b[201~", {"paste[\xc3\xa9]"}, false},
    {"Utf8PasteAsItCame", "\x1b[200~\xe2\x82\xac\x1b[201~", {"paste[\xe2\x82\xac]"}},
    // SGR reports: buttons;column;row, M pressed, m released.
    {"LeftPress", "\x1b[<0;10;5M", {"press 0 5,10"}},
    {"LeftRelease", "\x1b[<0;10;5m", {"release 0 5,10"}},
    {"RightPress", "\x1b[<2;80;25M", {"press 2 25,80"}},
    {"ShiftedPressIsAPress", "\x1b[<4;3;4M", {"press 0 4,3"}},
    {"WheelUp", "\x1b[<64;3;4M", {"up 0 4,3"}},
    {"WheelDown", "\x1b[<65;3;4M", {"down 0 4,3"}},
    {"WheelSidewaysDropped", "\x1b[<66;3;4M", {}},
    {"DragDropped", "\x1b[<32;3;4M", {}},
    {"ExtraButtonDropped", "\x1b[<128;3;4M", {}},
    {"ColumnZeroDropped", "\x1b[<0;0;4M", {}},
    {"MissingFieldDropped", "\x1b[<0;4Mz", {"k122"}},
    {"HugeCoordinateDropped", "\x1b[<0;99999999;4M", {}},
    // The old form: Esc [M and three bytes, each its value plus 32.
    {"OldPress", "\x1b[M !\"", {"press 0 2,1"}},
    {"OldRelease", "\x1b[M#!!", {"release 0 1,1"}},
    {"OldWheelDown", "\x1b[Ma!!", {"down 0 1,1"}},
    {"OldReportCutByTheTimeoutDropped", "\x1b[M !", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, PasteAndMouseDecoding, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ten characters beyond the limit are dropped, but the decoder stays in the paste and keeps
// looking for the marker. If it stopped at the limit, the rest of the paste would come out as
// keys.
TEST(KeyDecoder, APasteTooLongIsCutAndStillEndsAtItsMarker) {
  KeyDecoder d;
  d.feed("\x1b[200~");
  d.feed(std::string(KeyDecoder::kLongestPaste + 10, 'x'));
  EXPECT_TRUE(d.inPaste());
  d.feed("\x1b[201~y");
  const std::vector<std::string> got = inputs(d);
  // Stops the test here on a wrong count, since both elements are read below.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], "paste[" + std::string(KeyDecoder::kLongestPaste, 'x') + "]+cut");
  EXPECT_EQ(got[1], "k121");
}

// The late "[200~" is the exception to the dropping of late rests. Were it swallowed like "[B",
// the pasted text would arrive as typed keys, and a line end in it as Enter.
TEST(KeyDecoder, APasteWhoseMarkerCameAfterTheEscWasSettledIsStillAPaste) {
  KeyDecoder d;
  d.feed(0x1B);
  d.timeout();
  d.feed("[200~ab\x1b[201~");
  EXPECT_EQ(inputs(d), (std::vector<std::string>{"k27", "paste[ab]"}));
}

// Unset and empty text both give the default of 25 and count as valid. The range is 0 to 10000
// inclusive; a sign, a unit, a leading space or a number too big for an int gives 25 and is
// reported as invalid.
TEST(EscapeDelay, ComesFromAWholeNumberOfMillisecondsOrIsTheDefault) {
  struct Case {
    const char* text;
    int delay;
    bool valid;
  };
  for (const Case& c : {Case{nullptr, 25, true}, Case{"", 25, true}, Case{"100", 100, true}, Case{"0", 0, true},
                        Case{"10000", 10000, true}, Case{"10001", 25, false}, Case{"99999999999999999999", 25, false},
                        Case{"-5", 25, false}, Case{"50ms", 25, false}, Case{" 50", 25, false}}) {
    // Starts as the opposite of the expected value, so the check below fails if the function
    // leaves it unset.
    bool valid = !c.valid;
    EXPECT_EQ(escapeDelayFrom(c.text, valid), c.delay) << (c.text ? c.text : "(unset)");
    EXPECT_EQ(valid, c.valid) << (c.text ? c.text : "(unset)");
  }
}

}  // namespace
}  // namespace sumtrail
