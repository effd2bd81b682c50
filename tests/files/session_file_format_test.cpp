// The text of a session file and the reader that checks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/number_entry.h"
#include "engine/operators.h"
#include "files/session_file.h"
#include "records/session.h"

namespace sumtrail {
namespace {

// One worksheet line as plain strings, so that whole sessions can be written as lists and compared
// in one step.
struct TextLine {
  std::string op, number, label;  // code page 437
};

// Fills the store directly, without the checks of the reader, so a test can also build lines that
// parseSessionFile would refuse.
Session sessionOf(const std::vector<TextLine>& lines) {
  Session s;
  initSession(s);
  EXPECT_TRUE(growStore(s.lines, 20));
  // Asks for three free lines after the last one, but never for more than a session file may have:
  // 4090 lines ask for 4090, not 4093.
  const std::size_t wanted = std::min<std::size_t>(lines.size() + 3, kMaxSessionFileLines);
  while (s.lines.capacity < wanted) EXPECT_TRUE(growStore(s.lines, 10));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int n = static_cast<int>(i);
    // strncpy writes no ending zero when the text fills the width, as the eight characters of
    // "BINOM CO" do. The byte after the width must therefore be zero already. Longer text is cut
    // without a message.
    std::strncpy(s.lines.op(n), lines[i].op.c_str(), kOperatorWidth);
    std::strncpy(s.lines.num(n), lines[i].number.c_str(), kNumberWidth);
    std::strncpy(s.lines.label(n), lines[i].label.c_str(), kLabelWidth);
  }
  // The index of the last line, so an empty list gives -1.
  s.lastLine = static_cast<std::int32_t>(lines.size()) - 1;
  return s;
}

// The way back from sessionOf: it reads each slot up to its zero byte, and a lastLine of -1 gives
// an empty list. Tests that write and read again compare the two lists.
std::vector<TextLine> linesOf(const SessionFileContents& c) {
  std::vector<TextLine> out;
  for (int i = 0; i <= c.lastLine; ++i) out.push_back({c.lines.op(i), c.lines.num(i), c.lines.label(i)});
  return out;
}

// Comparing two vectors of lines with EXPECT_EQ needs this.
bool operator==(const TextLine& a, const TextLine& b) {
  return a.op == b.op && a.number == b.number && a.label == b.label;
}

std::string header() { return std::string(kSessionFileHeader) + "\n"; }

TEST(SessionFileText, OneLinePerWorksheetLineInUtf8) {
  // The label in the third line is split into several literals because a hex escape takes in all
  // hex digits that follow: the "b" of "box" and the "5" would otherwise become part of the
  // escapes before them.
  const Session s = sessionOf({
      {"+", "1250.50", "  rent "},
      {"", "", ""},
      {"*", "M3",
       "\xFE"
       "box \x9C"
       "5"},  // ■ and £
      {"SQRT", "", ""},
  });
  // Blanks around a label are kept, a line with nothing in it is still written as two tabs, and
  // the bytes FE and 9C become the UTF-8 characters they stand for in code page 437.
  EXPECT_EQ(sessionFileText(s),
            "Sumtrail session 1\n"
            "+\t1250.50\t  rent \n"
            "\t\t\n"
            "*\tM3\t\u25A0box \u00A35\n"
            "SQRT\t\t\n");
}

TEST(SessionFileText, SessionWithoutLinesIsTheHeaderAlone) {
  Session s;
  initSession(s);
  EXPECT_EQ(sessionFileText(s), header());
}

TEST(SessionFileText, FullWidthSlotsAndEveryCodePage437ByteComeBackUnchanged) {
  // The first line fills all three widths exactly: 8 characters of operator, 14 of number and 15
  // of label.
  std::vector<TextLine> lines = {{"BINOM CO", "-1.2345678E-12", "fifteen chars!!"}, {"CUBEROOT", "", ""}};
  // Every byte but the terminating zero, fifteen to a label; the control
  // bytes (TAB, line feed, CR among them) are written as their symbols.
  std::string label;
  // 255 bytes at fifteen to a label make exactly 17 labels. The test for b == 255 keeps the last
  // bytes in if the width ever stops dividing evenly.
  for (int b = 1; b < 256; ++b) {
    label += static_cast<char>(b);
    if (label.size() == kLabelWidth || b == 255) {
      lines.push_back({"+", "1", label});
      label.clear();
    }
  }
  const ParsedSessionFile parsed = parseSessionFile(sessionFileText(sessionOf(lines)));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(linesOf(parsed.contents), lines);
}

// Lines to write and read again, with the two values the reader has to work out from them, since
// the file stores neither.
struct Bookkeeping {
  const char* name;
  std::vector<TextLine> lines;
  std::int32_t filledExtent;
  std::uint16_t pageCount;
};

void PrintTo(const Bookkeeping& c, std::ostream* os) { *os << c.name; }

class SessionFileBookkeeping : public ::testing::TestWithParam<Bookkeeping> {};

TEST_P(SessionFileBookkeeping, ComesFromTheLinesRead) {
  const Bookkeeping& c = GetParam();
  const ParsedSessionFile parsed = parseSessionFile(sessionFileText(sessionOf(c.lines)));
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.contents.lastLine, static_cast<std::int32_t>(c.lines.size()) - 1);
  EXPECT_EQ(parsed.contents.filledExtent, c.filledExtent);
  EXPECT_EQ(parsed.contents.pageCount, c.pageCount);
  EXPECT_EQ(linesOf(parsed.contents), c.lines);
  const int lineCount = static_cast<int>(c.lines.size());
  // Near the upper limit fewer free lines are asked for: with 4090 lines the minimum is 0, with
  // two lines it is 3.
  EXPECT_GE(parsed.contents.lines.capacity - lineCount, std::min(3, kMaxSessionFileLines - lineCount))
      << "three free lines follow the last one where the store allows";
}

std::vector<TextLine> repeated(int n) { return std::vector<TextLine>(static_cast<std::size_t>(n), {"+", "1", ""}); }

INSTANTIATE_TEST_SUITE_P(Cases, SessionFileBookkeeping,
                         ::testing::Values(Bookkeeping{"NoLines", {}, 0, 0},
                                           Bookkeeping{"LastNumber", {{"+", "5", ""}, {"-", "2", "x"}}, 5, 1},
                                           Bookkeeping{"LastOperatorOnly", {{"+", "5", ""}, {"SQRT", "", ""}}, 4, 1},
                                           Bookkeeping{"LastLabelOnly", {{"+", "5", ""}, {"", "", "note"}}, 2, 1},
                                           Bookkeeping{"OnlyLabels", {{"", "", "a"}, {"", "", "b"}}, 0, 1},
                                           Bookkeeping{"FullPage", repeated(26), 3 * 25 + 2, 1},
                                           Bookkeeping{"SecondPage", repeated(27), 3 * 26 + 2, 2},
                                           Bookkeeping{"StoreFull", repeated(4090), 3 * 4089 + 2, 158}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SessionFileReader, AcceptsWhatEditorsWrite) {
  struct Case {
    const char* what;
    std::string text;
  };
  // All the texts below must give these same lines. Operators and exponents come back in capitals,
  // and the blank at the end of "a b " stays although a CR after it is dropped.
  const std::vector<TextLine> expected = {{"+", "5", "a b "}, {"SQRT", "", ""}, {"*", "1E3", ""}};
  for (const Case& c : std::vector<Case>{
           {"CRLF line ends", "Sumtrail session 1\r\n+\t5\ta b \r\nSQRT\t\t\r\n*\t1E3\t\r\n"},
           {"no line feed after the last line", "Sumtrail session 1\n+\t5\ta b \nSQRT\t\t\n*\t1E3\t"},
           {"byte order mark", "\xEF\xBB\xBFSumtrail session 1\n+\t5\ta b \nSQRT\t\t\n*\t1E3\t\n"},
           {"small letters in operators and numbers", "Sumtrail session 1\n+\t5\ta b \nsqrt\t\t\n*\t1e3\t\n"},
           {"empty lines at the end", "Sumtrail session 1\n+\t5\ta b \nSQRT\t\t\n*\t1E3\t\n\n\r\n\n"},
           {"empty lines after a last line without line feed",
            "Sumtrail session 1\n+\t5\ta b \nSQRT\t\t\n*\t1E3\t\r\n\r\n"},
       }) {
    const ParsedSessionFile parsed = parseSessionFile(c.text);
    ASSERT_TRUE(parsed.ok) << c.what << ": " << parsed.error;
    EXPECT_EQ(linesOf(parsed.contents), expected) << c.what;
  }
}

// Operators that take a number stand beside TOTAL and GT, which come without one. The number may
// be negative or name a memory, and small letters come back as capitals.
TEST(SessionFileReader, ReadsTheAddingMachineOperators) {
  const ParsedSessionFile parsed = parseSessionFile(
      "Sumtrail session 1\n+\t200\t\n+%\t10\t\n-%\t5\t\n%\tM1\t\nnet%\t19\t\nround\t-2\t\ntotal\t\t\ngt\t\t\n");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(linesOf(parsed.contents), (std::vector<TextLine>{{"+", "200", ""},
                                                             {"+%", "10", ""},
                                                             {"-%", "5", ""},
                                                             {"%", "M1", ""},
                                                             {"NET%", "19", ""},
                                                             {"ROUND", "-2", ""},
                                                             {"TOTAL", "", ""},
                                                             {"GT", "", ""}}));
}

TEST(SessionFileReader, CountsCharactersNotBytesAgainstTheWidths) {
  // Fifteen box characters are 45 bytes of UTF-8 but fill a label exactly.
  std::string boxes;
  for (int i = 0; i < 15; ++i) boxes += "\u2550";
  const ParsedSessionFile parsed = parseSessionFile(header() + "+\t1\t" + boxes + "\n");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  // In the store each of these characters is the single byte CD, so the label is fifteen bytes
  // long.
  EXPECT_EQ(std::string(parsed.contents.lines.label(0)), std::string(15, '\xCD'));
}

struct Malformed {
  const char* name;
  // A std::string because the Nul case has a zero byte inside its text, where a plain C string
  // would end.
  std::string text;
  std::string error;
};

void PrintTo(const Malformed& c, std::ostream* os) { *os << c.name; }

class SessionFileRefuses : public ::testing::TestWithParam<Malformed> {};

// The whole message is compared, so its wording and line number are part of what the reader
// promises. Reading stops at the first fault.
TEST_P(SessionFileRefuses, WithTheFirstFaultAndItsLine) {
  const ParsedSessionFile parsed = parseSessionFile(GetParam().text);
  EXPECT_FALSE(parsed.ok);
  EXPECT_EQ(parsed.error, GetParam().error);
  // The capacity shows that no store was allocated, so a caller cannot pick up half of a session
  // by mistake.
  EXPECT_EQ(parsed.contents.lines.capacity, 0) << "nothing is built from a refused file";
}

std::string manyLines(int n) {
  std::string text = header();
  for (int i = 0; i < n; ++i) text += "+\t1\t\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionFileRefuses,
    ::testing::Values(
        Malformed{"Empty", "", "the file is empty"},
        Malformed{"OtherHeader", "Sumtrail session 2\n+\t1\t\n", "line 1: not a Sumtrail session file"},
        Malformed{"HeaderWithBlank", "Sumtrail session 1 \n", "line 1: not a Sumtrail session file"},
        Malformed{"NotASessionAtAll", "PK\x03\x04\x14\x00", "line 1: not a Sumtrail session file"},
        Malformed{"TwoFields", header() + "+\t1\t\n-\t2\n",
                  "line 3: 2 fields, 3 expected: operator TAB number TAB label"},
        Malformed{"FourFields", header() + "+\t1\tx\ty\n",
                  "line 2: 4 fields, 3 expected: operator TAB number TAB label"},
        Malformed{"BlankLineBeforeTheLast", header() + "+\t1\t\n\n-\t2\t\n\n",
                  "line 3: 1 field, 3 expected: operator TAB number TAB label"},
        // The worksheet never keeps these: evaluation would pass over the number.
        Malformed{"FunctionWithNumber", header() + "+\t1\t\nsqrt\t9\t\n", "line 3: SQRT takes no number, \"9\" given"},
        Malformed{"ClearWithNumber", header() + "CLEAR\t0\t\n", "line 2: CLEAR takes no number, \"0\" given"},
        Malformed{"BesselWithNumber", header() + "J12\tM1\t\n", "line 2: J12 takes no number, \"M1\" given"},
        Malformed{"StoreWithNumber", header() + "STR10\t5\tkeep\n", "line 2: STR10 takes no number, \"5\" given"},
        Malformed{"TotalWithNumber", header() + "+\t1\t\ntotal\t3\t\n", "line 3: TOTAL takes no number, \"3\" given"},
        Malformed{"NumberWithoutOperator", header() + "+\t1\t\n\t5\tfive\n",
                  "line 3: number \"5\" without an operator"},
        Malformed{"UnknownOperator", header() + "+\t1\t\n+\t2\t\nSQRTX\t\t\n",
                  "line 4: not a valid operator \"SQRTX\""},
        Malformed{"OperatorWithBlanks", header() + " +\t1\t\n", "line 2: not a valid operator \" +\""},
        Malformed{"BadNumber", header() + "+\t1..2\t\n", "line 2: not a valid number \"1..2\""},
        Malformed{"NumberForMissingMemory", header() + "+\tM11\t\n", "line 2: not a valid number \"M11\""},
        Malformed{"OperatorTooLong", header() + "CUBEROOTS\t\t\n", "line 2: operator longer than 8 characters"},
        Malformed{"NumberTooLong", header() + "+\t123456789012345\t\n", "line 2: number longer than 14 characters"},
        Malformed{"LabelTooLong", header() + "+\t1\tsixteen chars!!!\n", "line 2: label longer than 15 characters"},
        Malformed{"Zap", header() + "+\t1\t\nZAP\t\t\n", "line 3: ZAP cannot be part of a saved session"},
        Malformed{"BrokenUtf8", header() + "+\t1\t\xC3(\n", "line 2: not valid UTF-8"},
        Malformed{"OverlongUtf8", header() + "+\t1\t\xC0\xAF\n", "line 2: not valid UTF-8"},
        Malformed{"SurrogateUtf8", header() + "+\t1\t\xED\xA0\x80\n", "line 2: not valid UTF-8"},
        Malformed{"CutUtf8AtEnd", header() + "+\t1\t\xE2\x95", "line 2: not valid UTF-8"},
        Malformed{"AccentedOperator", header() + "\u00E9\t\t\n", "line 2: not a valid operator \"\u00E9\""},
        // A character a session cannot hold is named as itself and by its
        // number, a control character by its number alone.
        Malformed{"Nul", header() + "+\t1\ta" + std::string(1, '\0') + "b\n",
                  "line 2: U+0000 cannot be stored; file otherwise intact"},
        Malformed{"NotInCodePage437", header() + "+\t1\t\u20AC5\n",
                  "line 2: \u20AC (U+20AC) cannot be stored; file otherwise intact"},
        Malformed{"CheckMark", header() + "+\t1\t\n-\t2\tpaid \u2713\n",
                  "line 3: \u2713 (U+2713) cannot be stored; file otherwise intact"},
        Malformed{"LoneCarriageReturn", header() + "+\t1\ta\rb\n",
                  "line 2: U+000D cannot be stored; file otherwise intact"},
        Malformed{"TooManyLines", manyLines(4091), "line 4092: more than 4090 lines"},
        Malformed{"TooLarge", header() + std::string(kMaxSessionFileBytes, 'x'),
                  "the file is too large to be a session"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SessionFileReader, RefusesWhenTheStoreCouldNotHoldTheLines) {
  // The second argument limits the room for the store. Space for the labels of 50 lines cannot
  // hold 100 lines, so a well-formed text far below 4090 lines is still refused.
  const ParsedSessionFile parsed = parseSessionFile(manyLines(100), 50 * kLabelSlot);
  EXPECT_FALSE(parsed.ok);
  EXPECT_EQ(parsed.error, "not enough memory for 100 lines");
}

// Whatever the bytes, the reader either refuses them with a reason or gives
// lines that the program could have typed, and that it writes back the same.
void expectCleanOutcome(const std::string& text) {
  const ParsedSessionFile parsed = parseSessionFile(text);
  if (!parsed.ok) {
    // An ASSERT leaves only this function, not the test that called it, so the callers look at
    // HasFatalFailure afterwards.
    ASSERT_FALSE(parsed.error.empty());
    return;
  }
  const SessionFileContents& c = parsed.contents;
  // -1 stands for a session without lines, which is a valid result.
  ASSERT_GE(c.lastLine, -1);
  ASSERT_LE(c.lastLine + 1, c.lines.capacity);
  for (int i = 0; i <= c.lastLine; ++i) {
    // The byte after the full width has to be zero in each slot, or reading the slot as a C string
    // would run on into the next one.
    ASSERT_EQ(c.lines.op(i)[kOperatorWidth], 0);
    ASSERT_EQ(c.lines.num(i)[kNumberWidth], 0);
    ASSERT_EQ(c.lines.label(i)[kLabelWidth], 0);
    ASSERT_TRUE(isValidOperator(c.lines.op(i)));
    ASSERT_TRUE(isValidNumber(c.lines.num(i)));
    const OperatorClass cls = classifyOperator(c.lines.op(i));
    // Functions, stores and lines without an operator must come without a number, the same rule
    // the refused files above are held to.
    if (c.lines.num(i)[0] != 0) {
      ASSERT_FALSE(cls.isFunction || cls.isStore || c.lines.op(i)[0] == 0) << "line " << i;
    }
  }
  // Writes the lines out and reads them once more. The rewritten text is not compared with the
  // input, which may have had CRLF line ends or small letters; the lines and the bookkeeping have
  // to agree.
  Session again = sessionOf(linesOf(c));
  const std::string rewritten = sessionFileText(again);
  const ParsedSessionFile reread = parseSessionFile(rewritten);
  ASSERT_TRUE(reread.ok) << reread.error;
  ASSERT_EQ(linesOf(reread.contents), linesOf(c));
  ASSERT_EQ(reread.contents.filledExtent, c.filledExtent);
  ASSERT_EQ(reread.contents.pageCount, c.pageCount);
}

TEST(SessionFileReader, RandomBytesAndMutationsAreRefusedCleanlyOrReadSoundly) {
  // The fixed seed gives the same texts on each run with the same standard library, so a failing
  // round can be repeated.
  std::mt19937 random(20261222);
  // Gives 0 to n - 1. It must not be called with 0, because n - 1 would wrap round to the largest
  // size there is.
  auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  // Bytes that matter to the format come up often.
  static constexpr char kInteresting[] =
      "\t\n\r\0 +-*/^.EMJY0123456789SQRTabc\xC3\xA9\xE2\x95\x90\xF0\x9F\x98\x80\xFF\xC0";
  // The length is passed because the bytes include a zero, at which a construction from the
  // pointer alone would stop. The - 1 leaves out the ending zero only.
  const std::string interesting(kInteresting, sizeof kInteresting - 1);

  for (int round = 0; round < 1500; ++round) {
    std::string text = round % 3 == 0 ? header() : std::string();
    const std::size_t length = below(200);
    for (std::size_t i = 0; i < length; ++i)
      text += below(2) == 0 ? interesting[below(interesting.size())] : static_cast<char>(below(256));
    // Adds the text to any failure message, with unprintable bytes escaped.
    SCOPED_TRACE(::testing::PrintToString(text));
    expectCleanOutcome(text);
    // Stops at the first bad text, so the trace names it and later rounds do not bury it.
    if (HasFatalFailure()) return;
  }

  // Covers a plain number, a memory, a store, a function, an operator of full width, an exponent
  // and characters outside ASCII, so that small edits land near many different rules.
  const std::string valid = sessionFileText(sessionOf({{"+", "1250.50", "  rent "},
                                                       {"-", "M3", "\xFE"},
                                                       {"STR3", "", ""},
                                                       {"J12", "", "bessel"},
                                                       {"BINOM CO", "2", ""},
                                                       {"^", "-1.5E-3", "\x9C"}}));
  for (int round = 0; round < 3000; ++round) {
    std::string text = valid;
    // One to four edits keep the text close to a valid one, where a reader is more likely to
    // accept something it should not.
    for (std::size_t edits = 1 + below(4); edits > 0; --edits) {
      // The position may be just past the last byte. Inserting and cutting work there, but
      // overwriting and erasing need a byte at the position, so those two test for it.
      const std::size_t at = below(text.size() + 1);
      switch (below(5)) {
        case 0:
          if (at < text.size()) text[at] = static_cast<char>(below(256));
          break;
        case 1:
          text.insert(at, 1, interesting[below(interesting.size())]);
          break;
        case 2:
          if (at < text.size()) text.erase(at, 1 + below(5));
          break;
        case 3:
          // Copies up to 19 bytes from elsewhere in the text, which doubles tabs and line feeds
          // and so changes the number of fields. The test for empty text keeps below from being
          // called with 0.
          if (!text.empty()) text.insert(at, text.substr(below(text.size()), below(20)));
          break;
        default:
          // The position is never past the end, so this only shortens the text, often in the
          // middle of a field or character.
          text.resize(at);
          break;
      }
    }
    SCOPED_TRACE(::testing::PrintToString(text));
    expectCleanOutcome(text);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace sumtrail

namespace sumtrail {
namespace {

// A first line that is not the header gives -1, which differs from the 0 of a session without
// lines. Lines are not checked, so SQRTX counts although the reader would refuse it.
TEST(SessionFileLineCount, CountsTheLinesAfterTheHeaderWithoutCheckingThem) {
  struct Case {
    const char* text;
    int lines;
  };
  // An empty line counts if a later line has something in it: "\n\n" around one entry gives 2, the
  // empty line before it and the entry, but not the one after.
  for (const Case& c :
       {Case{"Sumtrail session 1", 0}, Case{"Sumtrail session 1\n", 0}, Case{"Sumtrail session 1\n+\t1\t\n-\t2\t\n", 2},
        Case{"Sumtrail session 1\n+\t1\t\nSQRTX", 2},  // no final line feed
        Case{"Sumtrail session 1\r\n+\t1\t\r\n", 1}, Case{"\xEF\xBB\xBFSumtrail session 1\n\n", 0},
        // Empty lines at the end are no worksheet lines, as for the reader.
        Case{"Sumtrail session 1\n+\t1\t\n\r\n\n\r", 1}, Case{"Sumtrail session 1\n\n+\t1\t\n\n", 2},
        // Two CRs are no line end, as the reader sees it.
        Case{"Sumtrail session 1\r\r\n", -1}, Case{"Sumtrail session 1\n+\t1\t\n\r\r\n", 2}, Case{"", -1},
        Case{"Sumtrail session 2\n+\t1\t\n", -1}, Case{"+\t1\t\n", -1}}) {
    EXPECT_EQ(sessionFileLineCount(c.text), c.lines) << c.text;
  }
}

TEST(SessionFileLineCount, GivesTheSameCountWhereverTheTextIsSplit) {
  // The two empty lines in the middle count because "-" follows, and the two at the end do not: 1
  // + 2 + 1 = 4.
  const std::string text = "\xEF\xBB\xBFSumtrail session 1\r\n+\t1\t\r\n\r\n\n-\t2\tx\n\r\n\n";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    // Tries each pair of cuts, empty pieces included, so some fall inside the byte order mark, the
    // header or a CR LF pair. The counter has to carry its state from one feed to the next.
    for (std::size_t cut2 = cut; cut2 <= text.size(); ++cut2) {
      SessionLineCounter counter;
      counter.feed(std::string_view(text).substr(0, cut));
      counter.feed(std::string_view(text).substr(cut, cut2 - cut));
      counter.feed(std::string_view(text).substr(cut2));
      ASSERT_EQ(counter.count(), 4) << "split at " << cut << " and " << cut2;
    }
  }
}

TEST(SessionFileLineCount, StopsJustPastTheMostLinesASessionMayHave) {
  // Empty lines after a full session do not push it over the limit.
  EXPECT_EQ(sessionFileLineCount(manyLines(4090) + "\n\n"), 4090);
  SessionLineCounter counter;
  counter.feed(manyLines(4091));
  EXPECT_TRUE(counter.done()) << "nothing more needs reading";
  EXPECT_EQ(counter.count(), 4091);
  // Past the limit the result only means too many: 200000 lines also give 4091, because counting
  // has stopped by then.
  EXPECT_EQ(sessionFileLineCount(manyLines(200000)), 4091);
}

}  // namespace
}  // namespace sumtrail
