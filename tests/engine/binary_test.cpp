#include "engine/binary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sumtrail {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct LineCase {
  double running;
  const char* op;
  const char* number;
  double expected;
};

TEST(BinaryLine, EachOperator) {
  const LineCase cases[] = {
      {2, "^", "10", 1024},
      {-8, "^", "3", -512},
      {2, "^", "0.5", std::sqrt(2.0)},
      {7, "/", "2", 3.5},
      {1, "/", "3", 1.0 / 3},
      {0.1, "+", "0.2", 0.3},
      {1.0, "-", "0.9", 0.1},
      {0.1, "*", "0.7", 0.07},
      {5, "BINOM CO", "2", 10},
      {52, "BINOM CO", "5", 2598960},
      {10, "BINOM CO", "0", 1},
      {7, "BINOM CO", "7", 1},
      {0, "BINOM CO", "0", 1},
      {3, "POISSON", "2", std::exp(std::log(2.0) * 3 - 2) / 6},
      {0, "POISSON", "1", std::exp(-1.0)},
      {1000, "POISSON", "1", 0},
      // an empty number inside the session counts as 0
      {4, "+", "", 4},
      {4, "*", "", 0},
      // no operator, or a function, leaves the running value alone
      {4, "", "9", 4},
      {4, "SQRT", "9", 4},
      // "M1" reads memory 1
      {4, "*", "M1", 10},
  };
  Memories m{};
  m[0] = 2.5;
  for (const auto& c : cases) {
    double r = c.running;
    evaluateBinaryLine(c.op, c.number, r, m);
    EXPECT_DOUBLE_EQ(r, c.expected) << c.running << " " << c.op << " \"" << c.number << '"';
  }
}

// Lines the entry checks would have refused, reached through a later change
// above them: each gives the value IEEE arithmetic and the formulas make of it.
TEST(BinaryLine, OutOfDomainValuesGiveAValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Memories m{};
  const LineCase cases[] = {
      {1, "/", "0", kInf},
      {-1, "/", "0", -kInf},
      {0, "/", "0", nan},
      {1, "/", "", kInf},
      {-8, "^", "0.5", nan},
      {0, "^", "-1", kInf},
      {1e300, "*", "1E300", kInf},
      {1e308, "^", "2", kInf},
      // k above n, or a negative or broken n: the product of no factors over 0!
      {5, "BINOM CO", "6", 1},
      {-3, "BINOM CO", "2", 1},
      {2.5, "BINOM CO", "1", 2.5},
      {3, "POISSON", "0", 0},
      {-2, "POISSON", "-1", nan},
      {kInf, "POISSON", "2", nan},
      {kInf, "BINOM CO", "3", kInf},
      {1e300, "BINOM CO", "1E299", kInf},
  };
  for (const auto& c : cases) {
    double r = c.running;
    evaluateBinaryLine(c.op, c.number, r, m);
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(r)) << c.running << " " << c.op << " \"" << c.number << "\" gave " << r;
    else
      EXPECT_EQ(r, c.expected) << c.running << " " << c.op << " \"" << c.number << '"';
  }
}

TEST(Factorial, LoopUpToTheArgument) {
  struct {
    double x;
    double expected;
  } cases[] = {{0, 1}, {1, 1}, {2.5, 2}, {5, 120}, {0.5, 1}, {-3, 1}, {171, kInf}, {1e300, kInf}, {kInf, kInf}};
  for (const auto& c : cases) EXPECT_EQ(factorial(c.x), c.expected) << c.x;
  double f170 = 1;
  for (int i = 2; i <= 170; ++i) f170 *= i;
  EXPECT_EQ(factorial(170), f170);
  EXPECT_TRUE(std::isfinite(factorial(170)));
  EXPECT_EQ(factorial(std::nan("")), 1);
}

TEST(Binomial, SizeCheckAndValue) {
  struct {
    double n;
    double k;
    int fits;
  } sizes[] = {
      {5, 2, 1},       {0, 0, 1},    {7, 7, 1},      {60, 30, 1}, {1000, 500, 1},   {1030, 515, -1},
      {1200, 600, -1}, {1200, 2, 1}, {1e6, 599, -1}, {1e6, 3, 1}, {1e6, 999997, 1},
  };
  for (const auto& c : sizes) EXPECT_EQ(binomialTooLarge(c.n, c.k), c.fits) << c.n << " over " << c.k;

  // 60 over 30 by plain multiplication and division.
  EXPECT_DOUBLE_EQ(binomialCoefficient(60, 30), 118264581564861424.0);
  // 1000 over 500 overflows the numerator and goes through logarithms.
  const double big = binomialCoefficient(1000, 500);
  EXPECT_NEAR(std::log(big), 689.46, 0.01);
  EXPECT_NEAR(std::log10(big), 299.43, 0.01);
  // A coefficient with 600 or more on the smaller side is beyond the range.
  EXPECT_EQ(binomialCoefficient(1200, 600), kInf);
  EXPECT_EQ(binomialCoefficient(5, 3), 10);
}

TEST(Poisson, SmallLargeAndVanishing) {
  EXPECT_DOUBLE_EQ(poissonProbability(2, 3), std::exp(-2.0) * 8 / 6);
  EXPECT_DOUBLE_EQ(poissonProbability(1, 0), std::exp(-1.0));
  EXPECT_EQ(poissonProbability(1, 1000), 0.0);
  // 171 uses Stirling's series for 171!: close to the exact probability.
  const double p171 = poissonProbability(171, 171);
  const double exact = std::exp(171 * std::log(171.0) - 171 - std::lgamma(172.0));
  EXPECT_NEAR(p171 / exact, 1.0, 1e-12);
  // Above 1e15 the two small terms are dropped; the value is still sensible.
  const double huge = poissonProbability(2e15, 2e15);
  EXPECT_NEAR(huge, 1 / std::sqrt(2 * M_PI * 2e15), 1e-12);
}

}  // namespace
}  // namespace sumtrail
