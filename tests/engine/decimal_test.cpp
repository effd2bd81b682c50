/*
 * Checks the engine's decimal arithmetic against tables of expected doubles, compared for exact
 * equality because one unit in the last place already counts as wrong. The first tests pin how
 * numberValue turns text into a double; the later ones send a running value and a text through
 * apply to the add, subtract and multiply functions. Those get both the text and its double, so
 * digits the double cannot hold still count. nearestQuotient is tested apart, on exact decimals
 * built directly from 128-bit whole numbers.
 */
#include "engine/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/number_entry.h"

namespace sumtrail {
namespace {

// Parsing stops where the text no longer continues a number and keeps what came before: "1E5-3"
// gives 1E5, and "1E" or "1E+" gives 1 because an exponent mark without digits is dropped. With no
// digit in front, as in "-.E5", the value is 0.
TEST(NumberValue, LongestLeadingNumber) {
  // Memory names count from 1 and the array from 0, so M2 reads m[1] and M10 reads m[9]; M1 reads
  // 0 because the braces zero the rest.
  Memories m{};
  m[1] = 0.5;
  m[9] = -7.25;
  struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},           {"0", 0},
      {"-5", -5},        {"+.5", 0.5},
      {"5.", 5},         {"1.25E-3", 1.25e-3},
      {"1E5-3", 1e5},    {"1E", 1},
      {"1E+", 1},        {"-.", 0},
      {"-.E5", 0},       {".E5", 0},
      {"M2", 0.5},       {"M10", -7.25},
      {"M1", 0},         {"0.1", 0.1},
      {"-1.250", -1.25}, {"12345678901234", 12345678901234.0},
      {"1E-3", 0.001},   {"2.5E+2", 250},
      {"1E308", 1e308},  {"1E-320", 1e-320},
  };
  for (const auto& c : cases) EXPECT_EQ(numberValue(c.text, m), c.value) << '"' << c.text << '"';
}

// Text too large for a double becomes infinity with its sign kept, and text too small becomes 0.
TEST(NumberValue, BeyondTheDoubleRange) {
  const Memories m{};
  EXPECT_EQ(numberValue("1E999", m), std::numeric_limits<double>::infinity());
  EXPECT_EQ(numberValue("-1E999", m), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(numberValue("1E-999", m), 0.0);
}

enum class Op { Add, Subtract, Multiply };

// The running value is the left operand and the text the right one, which matters for Subtract.
struct DecimalCase {
  double running;
  Op op;
  const char* text;
  double expected;  // the double nearest to the exact decimal result
};

// The value must come from the same text and memories as the operation, since a text such as "M2"
// has no digits of its own and its amount arrives only through v.
double apply(Op op, const char* text, double r, const Memories& m) {
  const double v = numberValue(text, m);
  switch (op) {
    case Op::Add:
      return decimalAdd(text, r, v);
    case Op::Subtract:
      return decimalSubtract(text, r, v);
    case Op::Multiply:
      return decimalMultiply(text, r, v);
  }
  return 0;
}

// The running double counts as its shortest decimal. So 1.15 times 100 is worked as exactly 115,
// while the product of the two doubles falls just below it.
TEST(DecimalArithmetic, NearestToTheDecimalResult) {
  const DecimalCase cases[] = {
      {0.1, Op::Add, "0.2", 0.3},
      {0.1, Op::Add, "0.7", 0.8},
      {1.1, Op::Add, "4.35", 5.45},
      {0.3, Op::Subtract, "0.1", 0.2},
      {1.0, Op::Subtract, "0.9", 0.1},
      {1.1, Op::Multiply, "1.1", 1.21},
      {1.15, Op::Multiply, "100", 115},
      {0.57, Op::Multiply, "100", 57},
      {2.3, Op::Multiply, "3", 6.9},
      {0.1, Op::Multiply, "0.7", 0.07},
      {1, Op::Add, "0.000000001", 1.000000001},
      {0.25, Op::Add, "M2", 0.75},
      {0, Op::Add, "2.5", 2.5},
      {7.25, Op::Subtract, "0", 7.25},
      {-0.1, Op::Add, "0.3", 0.2},
      {0.3, Op::Add, "-0.1", 0.2},
      {-1.1, Op::Subtract, "2.2", -3.3},
      {0.1, Op::Subtract, "0.1", 0},
      {-1.1, Op::Multiply, "-1.1", 1.21},
      {123456.789, Op::Multiply, "0.001", 123.456789},
      {5, Op::Add, "1.250", 6.25},
      {5, Op::Add, "5.", 10},
      {2.5, Op::Multiply, "1E1", 25},
  };
  // Gives M2 the value 0.5, so the row adding "M2" to 0.25 expects 0.75.
  Memories m{};
  m[1] = 0.5;
  for (const auto& c : cases)
    EXPECT_EQ(apply(c.op, c.text, c.running, m), c.expected)
        << c.running << " op" << static_cast<int>(c.op) << " \"" << c.text << '"';
}

// The double nearest to the decimal written out.
double nearest(const char* decimal) { return std::strtod(decimal, nullptr); }

// The last row starts from the smallest subnormal, whose shortest decimal is 5E-324. Three times
// that is 1.5E-323, which rounds to three times the smallest subnormal.
TEST(DecimalArithmetic, NoLimitOnPlacesOrSize) {
  const Memories m{};
  const DecimalCase cases[] = {
      {1, Op::Add, "0.0000000001", nearest("1.0000000001")},       // ten places
      {1.0 / 3, Op::Add, "2.675", nearest("3.0083333333333333")},  // 1/3 read as 0.3333333333333333
      {3e9, Op::Add, "0.1", nearest("3000000000.1")},
      {3, Op::Multiply, "0.0000000001", nearest("3E-10")},
      {5832736776310, Op::Subtract, "7.676126", nearest("5832736776302.323874")},
      {123456789.123456, Op::Multiply, "98765.4321", nearest("12193263123456.7120853376")},
      {2.5, Op::Subtract, "3.14159E+0", nearest("-0.64159")},
      {4.94e-324, Op::Multiply, "3", nearest("1.5E-323")},  // among the subnormals
  };
  for (const auto& c : cases)
    EXPECT_EQ(apply(c.op, c.text, c.running, m), c.expected)
        << c.running << " op" << static_cast<int>(c.op) << " \"" << c.text << '"';
}

// Operands so far apart that the exact sum needs more than 128 bits. 1E23 and
// 5E22 lie exactly halfway between two doubles and read as the even one, so
// the smallest amount on either side decides the neighbour, as the exact sum
// says; the IEEE sum of the two doubles would stay on the even one.
TEST(DecimalArithmetic, FarApartOperandsStillGiveTheNearestDouble) {
  // The doubles 1e23 and 5e22 lie just below the decimals they are read as. Adding any amount
  // therefore moves to the next double up, while subtracting one keeps the same double. "1E-99999"
  // is 0 as a double, so only its text can tip the tie.
  const Memories m{};
  const DecimalCase cases[] = {
      {1e23, Op::Add, "1E-20", nearest("100000000000000000000000.00000000000000000001")},
      {1e23, Op::Subtract, "1E-20", nearest("99999999999999999999999.99999999999999999999")},
      {5e22, Op::Add, "1E-300", std::nextafter(5e22, 1e300)},
      {-5e22, Op::Add, "1E-300", -5e22},
      {1e300, Op::Add, "1E-300", 1e300},
      {-1e-300, Op::Add, "1E300", 1e300},
      {1, Op::Subtract, "1E-30", 1},
      {1e-300, Op::Subtract, "-1.5E300", 1.5e300},
      // more than 1000 places below: still on its side of the tie
      {1e23, Op::Add, "1E-99999", std::nextafter(1e23, 1e300)},
      {1e23, Op::Subtract, "1E-99999", 1e23},
      {-1e23, Op::Subtract, "1E-5000", std::nextafter(-1e23, -1e300)},
      {1E-300, Op::Add, "-1E-1400", 1e-300},
  };
  // Confirms that the first row can tell the two methods apart: the plain sum stays on 1e23, the
  // expected value is the next double.
  EXPECT_NE(1e23 + 1e-20, cases[0].expected);
  for (const auto& c : cases)
    EXPECT_EQ(apply(c.op, c.text, c.running, m), c.expected)
        << c.running << " op" << static_cast<int>(c.op) << " \"" << c.text << '"';
}

// The one division of a net amount: exact decimals in, the nearest double
// out, ties to even, subnormals and both ends of the range.
TEST(ExactQuotient, IsTheNearestDoubleToTheExactQuotient) {
  // Each row stands for (a x 10^aExponent) / (b x 10^bExponent). For example 9007199254740993 is
  // 2^53 + 1, halfway between two doubles, and goes to the even 2^53; adding 0.00001 to it,
  // through the exponent -5, tips it up to 2^53 + 2.
  struct Case {
    UInt128 a;
    int aExponent;
    UInt128 b;
    int bExponent;
    double expected;
  } cases[] = {
      {1, 0, 3, 0, 1.0 / 3},
      {2, 0, 3, 0, 2.0 / 3},
      {1, 0, 10, 0, 0.1},
      {11900, 0, 119, 0, 100},
      {9007199254740993, 0, 1, 0, 9007199254740992.0},  // halfway: to even
      {9007199254740995, 0, 1, 0, 9007199254740996.0},
      {static_cast<UInt128>(9007199254740993) * 100000 + 1, -5, 1, 0, 9007199254740994.0},  // just past halfway
      {1, 0, 1, 320, 1e-320},
      {1, 0, 1, 324, 0},  // below half the smallest subnormal
      {3, 0, 1, 324, 5e-324},
      {1, 309, 1, 0, std::numeric_limits<double>::infinity()},
      {17976931348623157, 292, 1, 0, 1.7976931348623157e308},
      {static_cast<UInt128>(1) << 100, 0, (static_cast<UInt128>(1) << 100) + 1, 0, 1.0},
      {(static_cast<UInt128>(1) << 110) - 1, 0, (static_cast<UInt128>(1) << 100) + 3, 0, 1024},
      {(static_cast<UInt128>(1) << 120) + 7, 0, (static_cast<UInt128>(1) << 67) + 1, 0, 9007199254740992.0},
  };
  for (const Case& c : cases) {
    const double got = nearestQuotient(LongDecimal{LongNatural(c.a), c.aExponent, false},
                                       LongDecimal{LongNatural(c.b), c.bExponent, false});
    // The 128-bit operands are cast to double for the message only, so long ones print rounded.
    EXPECT_EQ(got, c.expected) << static_cast<double>(c.a) << "e" << c.aExponent << " / " << static_cast<double>(c.b)
                               << "e" << c.bExponent;
    // Ties to even do not depend on the sign, so negating the dividend must just negate the
    // result. Since -0.0 equals 0.0, the row that underflows passes with either zero.
    EXPECT_EQ(nearestQuotient(LongDecimal{LongNatural(c.a), c.aExponent, true},
                              LongDecimal{LongNatural(c.b), c.bExponent, false}),
              -c.expected);
  }
}

// Results past the range behave as in IEEE arithmetic: 1E308 + 1E308 is above the largest double,
// about 1.8E308, and becomes infinity, while 1E-200 x 1E-200 is 1E-400 and becomes 0.
TEST(DecimalArithmetic, ResultsPastTheDoubleRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const Memories m{};
  EXPECT_EQ(apply(Op::Multiply, "1E300", 1e300, m), inf);
  EXPECT_EQ(apply(Op::Multiply, "-10", 1e308, m), -inf);
  EXPECT_EQ(apply(Op::Multiply, "1E-200", 1e-200, m), 0.0);
  // An equality check cannot tell -0.0 from 0.0, so the sign is read from its bit.
  EXPECT_TRUE(std::signbit(apply(Op::Multiply, "-1E-200", 1e-200, m)));
  EXPECT_EQ(apply(Op::Add, "1E308", 1e308, m), inf);
  EXPECT_EQ(apply(Op::Subtract, "1E308", -1e308, m), -inf);
}

// A product that misses a whole number by one rounding step would be refused by operators that
// demand whole numbers, as the FactorialDomain line shows for the plain product.
TEST(DecimalArithmetic, WholeNumberConsequences) {
  const Memories m{};
  const double a = apply(Op::Multiply, "100", 1.15, m);
  EXPECT_EQ(a, 115);
  EXPECT_NE(1.15 * 100, 115.0);  // what plain arithmetic would have left
  EXPECT_EQ(checkOperatorEntry("!", "", a, m), MessageId::None);
  EXPECT_EQ(checkOperatorEntry("!", "", 1.15 * 100, m), MessageId::FactorialDomain);
  EXPECT_EQ(checkOperatorEntry("BINOM CO", "3", a, m), MessageId::None);
  const double b = apply(Op::Multiply, "100", 0.57, m);
  // The plain product 0.57 * 100 lies just below 57, and its floor would be 56.
  EXPECT_EQ(std::floor(b), b);
  EXPECT_EQ(b, 57);
}

// The loop expects no particular values, only that each call returns, also when an operand is
// infinite or NaN and has no decimal digits to work with.
TEST(DecimalArithmetic, OutOfRangeValuesGiveAnAnswer) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Memories m{};
  for (double r : {inf, -inf, nan, 1e308, -1e308, 1e-308, 2147483646.5}) {
    for (const char* t : {"0.5", "1E308", "1E999", "-3", "0.123456789", "M1"}) {
      for (Op op : {Op::Add, Op::Subtract, Op::Multiply}) (void)apply(op, t, r, m);
    }
  }
  EXPECT_EQ(apply(Op::Multiply, "1E308", 1e308, m), inf);
  EXPECT_EQ(apply(Op::Add, "1E308", 1e308, m), inf);
  // NaN is unequal to itself, so isnan is needed here.
  EXPECT_TRUE(std::isnan(apply(Op::Add, "0.5", nan, m)));
}

}  // namespace
}  // namespace sumtrail
