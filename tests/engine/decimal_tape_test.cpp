// Whole tapes whose last result must be the double nearest to the exact
// decimal result of the lines as written: memories taken back, large numbers
// against small ones, exponent texts, and the whole-number checks that follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/binary.h"
#include "engine/number_entry.h"
#include "session_builder.h"

namespace sumtrail::test {
namespace {

struct Line {
  const char* op;
  const char* number;
};

struct TapeCase {
  std::vector<Line> lines;
  const char* right;  // the exact decimal result
};

// The last result after a full recalculation of the tape.
double lastResult(const std::vector<Line>& lines) {
  SessionBuilder b;
  for (const Line& l : lines) b.line(l.op, l.number);
  b.recalculate();
  return b.result(static_cast<int>(lines.size()) - 1);
}

// The last result with the tape typed in line by line, each line evaluated
// alone as it is appended, without a decimal carried from the line above.
double lastResultTyped(const std::vector<Line>& lines) {
  SessionBuilder b;
  int i = 0;
  for (const Line& l : lines) {
    b.typeOperator(i, l.op);
    if (l.number[0] != 0) b.typeNumber(i, l.number);
    ++i;
  }
  return b.result(i - 1);
}

TEST(DecimalTapes, LastResultIsNearestToTheExactDecimalResult) {
  const TapeCase cases[] = {
      {{{"+", "542.14060"}, {"STR1", ""}, {"-", "M1"}}, "0"},
      {{{"+", "24647.8771"}, {"STR9", ""}, {"-", "M9"}}, "0"},
      {{{"+", "7.676126"}, {"-", "5832736776310"}}, "-5832736776302.323874"},
      {{{"+", "61.2422506"}, {"-", "61153971159.93"}}, "-61153971098.6877494"},
      {{{"+", "2.5E-0"}, {"-", "3.14159E+0"}}, "-0.64159"},
      {{{"+", "-8083.29"}, {"+", "8444.594501"}}, "361.304501"},
      {{{"+", "-56.793506783"}, {"*", "-921646299"}}, "52343525333.783346117"},
      {{{"+", "0.1"}, {"+", "0.2"}}, "0.3"},
      {{{"+", "1.1"}, {"*", "1.1"}}, "1.21"},
      {{{"+", "0.5"}, {"STR2", ""}, {"CLEAR", ""}, {"+", "0.25"}, {"+", "M2"}}, "0.75"},
      {{{"+", "1E5-3"}}, "100000"},
      {{{"+", "1"}, {"+", "0.0000000001"}}, "1.0000000001"},
      // A memory read as its shortest decimal on either side of a product.
      {{{"+", "0.1"}, {"STR3", ""}, {"*", "M3"}, {"STR4", ""}, {"+", "0.7"}, {"*", "M4"}}, "0.0071"},
      // A running value no decimal line made, then read as its shortest decimal.
      {{{"+", "1"}, {"/", "3"}, {"+", "2.675"}}, "3.0083333333333333"},
  };
  for (const TapeCase& c : cases) {
    std::string tape;
    for (const Line& l : c.lines) tape += std::string(l.op) + " " + l.number + "; ";
    const double right = std::strtod(c.right, nullptr);
    EXPECT_EQ(lastResult(c.lines), right) << tape;
    EXPECT_EQ(lastResultTyped(c.lines), right) << "typed: " << tape;
  }
}

// A typed number is the decimal it spells even where its double is 0 or
// infinity; each line's exact result is still rounded once, so it overflows or
// underflows only where that result does.
TEST(DecimalTapes, TypedNumbersPastTheDoublesCountAsTheDecimalsTheySpell) {
  const TapeCase cases[] = {
      {{{"+", "1E300"}, {"*", "1E-400"}}, "1E-100"},
      {{{"+", "1E-300"}, {"*", "1E400"}}, "1E100"},
      {{{"*", "1E400"}}, "0"},
      {{{"+", "-1E-400"}, {"*", "1E400"}}, "-0"},  // the first line rounds to -0, and 0 times any number is 0
      {{{"+", "1E-400"}}, "0"},
      {{{"-", "1E-400"}}, "-0"},
      {{{"+", "1E400"}}, "inf"},
      {{{"+", "1E400"}, {"-", "1E400"}}, "inf"},
      {{{"+", "5"}, {"*", "1E400"}, {"*", "-1E-400"}}, "-inf"},
      // 1E23 lies exactly halfway between two doubles: the smallest amount
      // above it, however many places down, decides for the upper one.
      {{{"+", "1E23"}, {"+", "1E-300"}}, "1.0000000000000001E23"},
      {{{"+", "1E23"}, {"+", "1E-400"}}, "1.0000000000000001E23"},
      {{{"+", "1E23"}, {"+", "1E-2000"}}, "1.0000000000000001E23"},
      {{{"+", "-1E23"}, {"-", "1E-99999"}}, "-1.0000000000000001E23"},
      {{{"+", "5E22"}, {"+", "1E-3000"}}, "5.0000000000000004E22"},
      {{{"+", "1E-99999"}, {"+", "1E23"}}, "1E23"},  // the first line is 0 by then
      {{{"+", "2"}, {"-", "1E-99999"}}, "2"},
  };
  for (const TapeCase& c : cases) {
    std::string tape;
    for (const Line& l : c.lines) tape += std::string(l.op) + " " + l.number + "; ";
    const double right = std::strtod(c.right, nullptr);
    const double whole = lastResult(c.lines);
    const double typed = lastResultTyped(c.lines);
    EXPECT_EQ(whole, right) << tape;
    EXPECT_EQ(std::signbit(whole), std::signbit(right)) << tape;
    EXPECT_EQ(typed, right) << "typed: " << tape;
    EXPECT_EQ(std::signbit(typed), std::signbit(right)) << "typed: " << tape;
  }
}

TEST(DecimalTapes, MemoryTakenBackIsExactlyZeroForAnyRunningValue) {
  // A spread of running values made by products and quotients, each stored
  // and taken back off at once.
  for (const char* factor : {"1.0000001", "3.3", "-0.0000007", "987654.321", "1E-12", "7.5E10"}) {
    SessionBuilder b;
    b.line("+", "0.1");
    for (int i = 0; i < 20; ++i) b.line("*", factor).line("/", "7").line("STR5").line("-", "M5").line("+", "M5");
    b.recalculate();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b.result(5 * i + 4), 0.0) << factor << " round " << i;
  }
}

TEST(DecimalTapes, WholeProductsPassTheWholeNumberChecks) {
  SessionBuilder b;
  b.line("+", "1.15").line("*", "100").line("!");
  b.recalculate();
  EXPECT_EQ(b.result(1), 115);
  EXPECT_EQ(checkOperatorEntry("!", "", b.result(1), b.session.memories), MessageId::None);
  EXPECT_EQ(b.result(2), factorial(115));

  SessionBuilder c;
  c.line("+", "0.57").line("*", "100").line("BINOM CO", "3");
  c.recalculate();
  EXPECT_EQ(c.result(1), 57);
  EXPECT_EQ(checkOperatorEntry("BINOM CO", "3", c.result(1), c.session.memories), MessageId::None);
  EXPECT_EQ(c.result(2), 29260);
}

}  // namespace
}  // namespace sumtrail::test
