#include "engine/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/number_entry.h"

namespace sumtrail {
namespace {

TEST(NumberValue, LongestLeadingNumber) {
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

TEST(NumberValue, BeyondTheDoubleRange) {
  const Memories m{};
  EXPECT_EQ(numberValue("1E999", m), std::numeric_limits<double>::infinity());
  EXPECT_EQ(numberValue("-1E999", m), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(numberValue("1E-999", m), 0.0);
}

enum class Op { Add, Subtract, Multiply };

struct DecimalCase {
  double running;
  Op op;
  const char* text;
  double expected;  // the double nearest to the exact decimal result
};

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
  Memories m{};
  m[1] = 0.5;
  for (const auto& c : cases)
    EXPECT_EQ(apply(c.op, c.text, c.running, m), c.expected)
        << c.running << " op" << static_cast<int>(c.op) << " \"" << c.text << '"';
}

TEST(DecimalArithmetic, PlainFallbacks) {
  const Memories m{};
  // Ten places: more than the scale can hold, so the plain sum.
  EXPECT_EQ(apply(Op::Add, "0.0000000001", 1, m), 1 + 0.0000000001);
  // 1/3 cannot be made whole within 10^9.
  const double third = 1.0 / 3;
  EXPECT_EQ(apply(Op::Add, "2.675", third, m), 2.675 + third);
  // At or beyond 2^31 - 1 the running value is never scaled.
  EXPECT_EQ(apply(Op::Add, "0.1", 3e9, m), 3e9 + 0.1);
  // A product with ten places falls back to V = v, Sv = 1 but still scales r.
  EXPECT_EQ(apply(Op::Multiply, "0.0000000001", 3, m), static_cast<double>(3.0L * 0.0000000001));
}

TEST(DecimalArithmetic, WholeNumberConsequences) {
  const Memories m{};
  const double a = apply(Op::Multiply, "100", 1.15, m);
  EXPECT_EQ(a, 115);
  EXPECT_NE(1.15 * 100, 115.0);  // what plain arithmetic would have left
  EXPECT_EQ(checkOperatorEntry("!", "", a, m), 0);
  EXPECT_EQ(checkOperatorEntry("!", "", 1.15 * 100, m), 8);
  EXPECT_EQ(checkOperatorEntry("BINOM CO", "3", a, m), 0);
  const double b = apply(Op::Multiply, "100", 0.57, m);
  EXPECT_EQ(std::floor(b), b);
  EXPECT_EQ(b, 57);
}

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
  EXPECT_TRUE(std::isnan(apply(Op::Add, "0.5", nan, m)));
}

}  // namespace
}  // namespace sumtrail
