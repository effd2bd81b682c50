#include "engine/exact_quotient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace sumtrail {
namespace {

constexpr Int128 kTwo53 = static_cast<Int128>(1) << 53;

TEST(ExactQuotient, RoundsOnceToTheNearestDouble) {
  struct {
    Int128 n;
    std::int64_t d;
    double expected;
  } cases[] = {
      {1, 3, 1.0 / 3},
      {-2, 3, -2.0 / 3},
      {0, 7, 0.0},
      {kTwo53 + 1, 1, 0x1p53},      // a tie goes to the even neighbour
      {kTwo53 + 3, 1, 0x1p53 + 4},  // and upwards when that one is even
      {-(kTwo53 + 1), 1, -0x1p53},
      {2 * kTwo53 + 2, 2, 0x1p53},        // the same tie reached through a division
      {2 * kTwo53 + 3, 2, 0x1p53 + 2},    // just above the tie
      {kTwo53 * 1024 + 1, 1024, 0x1p53},  // far below the tie: the remainder decides
      {123456789123456789, 1000000000000000000, std::strtod("0.123456789123456789", nullptr)},
      {static_cast<Int128>(2147483647) * 2147483647, 1000000000000000000, std::strtod("4.611686014132420609", nullptr)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nearestQuotient(c.n, c.d), c.expected) << static_cast<double>(c.n) << " / " << c.d;
}

TEST(ExactQuotient, WhichValuesConvertExactly) {
  EXPECT_TRUE(fitsExactly(0));
  EXPECT_TRUE(fitsExactly(-4611686018427387904.0 + 1024));
  EXPECT_FALSE(fitsExactly(0x1p62));
  EXPECT_FALSE(fitsExactly(0.5));
  EXPECT_FALSE(fitsExactly(std::nan("")));
  EXPECT_FALSE(fitsExactly(1e300));
  EXPECT_EQ(toInt128(-123456789012.0), static_cast<Int128>(-123456789012));
}

}  // namespace
}  // namespace sumtrail
