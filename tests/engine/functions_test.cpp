/*
 * Checks applyFunction, which looks up an operator by its text, replaces the running value in
 * place and reports whether it applied, was no function or was ZAP. Most tests go through apply,
 * which insists on the Applied outcome and returns the new value. Expected values are largely
 * computed with the same library calls and compared exactly, so a change of formula shows up even
 * in the last bit.
 */
#include "engine/functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "session_builder.h"

namespace sumtrail {
namespace {

constexpr double kPi = 3.141592653589793;

struct FunctionCase {
  double running;
  const char* op;
  AngleUnit unit;
  double expected;
};

// Works on its own copy of r, which applyFunction overwrites. A wrong outcome is recorded without
// stopping, so the caller's comparison still runs.
double apply(const char* op, double r, AngleUnit unit) {
  double grandTotal = 0;
  EXPECT_EQ(applyFunction(op, r, unit, grandTotal), FunctionOutcome::Applied) << op;
  return r;
}

// Some whole angles give the exact answer instead of the rounded one, but not symmetrically: COS
// of 90 is 0 while COS of -90 keeps the residue of the converted angle. SIN and TAN of -360 are 0,
// yet SIN of -180 and TAN of -45 follow the general formula.
TEST(Functions, ExactDegreeCases) {
  const AngleUnit d = AngleUnit::Degrees;
  const FunctionCase cases[] = {
      {90, "COS", d, 0.0},
      {270, "COS", d, 0.0},
      {450, "COS", d, 0.0},
      {-270, "COS", d, std::cos(-270 * 0.017453292519943295)},
      {-90, "COS", d, std::cos(-90 * 0.017453292519943295)},  // about 6.1e-17, not 0
      {180, "SIN", d, 0.0},
      {-360, "SIN", d, 0.0},
      {0, "SIN", d, 0.0},
      {-180, "SIN", d, std::sin(-180 * 0.017453292519943295)},
      {30, "SIN", d, std::sin(30 * 0.017453292519943295)},
      {45.5, "SIN", d, std::sin(45.5 * 0.017453292519943295)},
      {45, "TAN", d, 1.0},
      {225, "TAN", d, 1.0},
      {135, "TAN", d, -1.0},
      {315, "TAN", d, -1.0},
      {180, "TAN", d, 0.0},
      {-360, "TAN", d, 0.0},
      {-45, "TAN", d, std::tan(-45 * 0.017453292519943295)},
      {90, "TAN", d, std::tan(90 * 0.017453292519943295)},
      {1, "ARCSIN", d, 90.0},
      {1, "ARCTAN", d, 45.0},
      {0, "ARCCOS", d, 90.0},
      {1, "ARCSIN", AngleUnit::Radians, kPi / 2},
      {90, "SIN", AngleUnit::Radians, std::sin(90.0)},
      {90, "COS", AngleUnit::Radians, std::cos(90.0)},
  };
  for (const auto& c : cases) EXPECT_EQ(apply(c.op, c.running, c.unit), c.expected) << c.running << " " << c.op;
  // These bounds are written as numbers, so they hold the results independently of the formula
  // used in the table.
  EXPECT_NEAR(cosDegrees(-90), 6.1e-17, 1e-18);
  EXPECT_NEAR(tanDegrees(-45), -0.9999999999999999, 1e-16);
  EXPECT_NEAR(tanDegrees(90), 1.633e16, 1e13);
  // Whole angles beyond 32 bits take the general formula.
  EXPECT_EQ(sinDegrees(1e10), std::sin(1e10 * 0.017453292519943295));
  // This angle still fits in 32 bits. It lies 127 degrees beyond a multiple of 180, so no exact
  // case applies.
  EXPECT_EQ(sinDegrees(-2147483647.0), std::sin(-2147483647.0 * 0.017453292519943295));
}

// The digits after J and Y give the order, and a leading zero is accepted: "J05" is order 5.
// CUBEROOT is expected as a power with an exponent slightly under one third, not as a true cube
// root.
TEST(Functions, EveryOtherFunction) {
  const AngleUnit d = AngleUnit::Degrees;
  const FunctionCase cases[] = {
      {-2.5, "ABS", d, 2.5},
      {7, "CLEAR", d, 0},
      {1, "COSH", d, std::cosh(1.0)},
      {27, "CUBEROOT", d, std::pow(27.0, 0.3333333333333333)},
      {1, "EXP", d, std::exp(1.0)},
      {5, "!", d, 120},
      {0, "!", d, 1},
      {2, "J0", d, j0(2.0)},
      {2, "J05", d, jn(5, 2.0)},
      {2, "J99", d, jn(99, 2.0)},
      {1, "Y1", d, y1(1.0)},
      {3, "Y9", d, yn(9, 3.0)},
      {std::exp(2.0), "LN", d, 2},
      {1000, "LOG", d, 3},
      {4, "1/X", d, 0.25},
      {1, "SINH", d, std::sinh(1.0)},
      {16, "SQRT", d, 4},
      {1, "TANH", d, std::tanh(1.0)},
  };
  for (const auto& c : cases) EXPECT_EQ(apply(c.op, c.running, c.unit), c.expected) << c.running << " " << c.op;
}

// Names match in full and by case: "sqrt" is refused, and so are "J100" and "Y10", though "J99"
// and "Y9" are functions. A refused name must leave the running value untouched.
TEST(Functions, NonFunctionsLeaveTheValue) {
  double grandTotal = 0;
  for (const char* op : {"+", "BINOM CO", "STR1", "", "J100", "Y10", "sqrt", "+%", "ROUND", "total"}) {
    double r = 3.5;
    EXPECT_EQ(applyFunction(op, r, AngleUnit::Degrees, grandTotal), FunctionOutcome::NotAFunction) << op;
    EXPECT_EQ(r, 3.5);
  }
  double r = 3.5;
  // ZAP zeroes the value as CLEAR does, but its separate outcome lets a caller tell the two apart.
  EXPECT_EQ(applyFunction("ZAP", r, AngleUnit::Degrees, grandTotal), FunctionOutcome::Zap);
  EXPECT_EQ(r, 0.0);
}

TEST(Functions, OutOfDomainValuesGiveAValue) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const char* ops[] = {"ABS", "ARCCOS", "ARCSIN", "ARCTAN", "COS",  "COSH", "CUBEROOT", "EXP",  "!",  "J0", "J99",
                       "LN",  "LOG",    "1/X",    "SIN",    "SINH", "SQRT", "TAN",      "TANH", "Y0", "Y1", "Y9"};
  // Results are discarded, but apply still requires Applied for every pair, so a value outside the
  // domain is not reported as a missing function.
  for (const char* op : ops) {
    for (double r : {-3.0, 0.0, 1e308, -1e308, inf, -inf, nan, 1e300}) {
      for (AngleUnit unit : {AngleUnit::Degrees, AngleUnit::Radians}) (void)apply(op, r, unit);
    }
  }
  // Factorials exceed the double range from 171 on, so the answer is infinity, and it must come
  // without counting up to 1e300.
  EXPECT_EQ(apply("!", 1e300, AngleUnit::Degrees), inf);
  EXPECT_EQ(apply("EXP", 1000, AngleUnit::Degrees), inf);
  EXPECT_TRUE(std::isnan(apply("SQRT", -1, AngleUnit::Degrees)));
}

}  // namespace
}  // namespace sumtrail
