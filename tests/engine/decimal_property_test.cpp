// Seeded random pairs of decimal entries within the scaling scheme (up to 9
// places, scaled magnitudes below 2^31): the sum, difference and product must
// be the double nearest to the exact decimal result. The reference is exact:
// scaled 128-bit integers, then the correctly rounded strtod of the exact
// decimal text.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/decimal.h"

namespace sumtrail {
namespace {

__extension__ typedef __int128 Wide;

struct Entry {
  std::int64_t digits;  // the value times 10^places
  int places;
  std::string text;
};

std::int64_t power10(int n) {
  std::int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The text a user would type for digits / 10^places, trailing zeros kept.
std::string decimalText(std::int64_t digits, int places) {
  const bool negative = digits < 0;
  std::string d = std::to_string(negative ? -digits : digits);
  if (places > 0) {
    if (static_cast<int>(d.size()) <= places) d.insert(0, static_cast<std::size_t>(places + 1) - d.size(), '0');
    d.insert(d.size() - static_cast<std::size_t>(places), 1, '.');
  }
  if (negative) d.insert(0, 1, '-');
  return d;
}

// The nearest double to n / 10^places, by the correctly rounded strtod.
double nearest(Wide n, int places) {
  const bool negative = n < 0;
  if (negative) n = -n;
  char digits[64];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  std::string text = negative ? "-" : "";
  while (len > 0) text += digits[--len];
  text += "E-" + std::to_string(places);
  return std::strtod(text.c_str(), nullptr);
}

class Entries {
 public:
  explicit Entries(std::uint64_t seed) : rng_(seed) {}

  // An entry with the given places whose magnitude times 10^places stays
  // below limit; the number of digits is drawn first so small values and
  // large ones are both common.
  Entry draw(int places, std::int64_t limit) {
    const int maxDigits = static_cast<int>(std::to_string(limit).size());
    const int n = std::uniform_int_distribution<int>(1, maxDigits)(rng_);
    const std::int64_t top = std::min<std::int64_t>(limit - 1, power10(n) - 1);
    std::int64_t d = std::uniform_int_distribution<std::int64_t>(0, top)(rng_);
    if (rng_() & 1) d = -d;
    return {d, places, decimalText(d, places)};
  }
  int places() { return std::uniform_int_distribution<int>(0, 9)(rng_); }

 private:
  std::mt19937_64 rng_;
};

struct Tally {
  int cases = 0;
  int plainMisses = 0;
};

TEST(DecimalProperty, SumAndDifferenceAreNearestToTheExactResult) {
  Entries entries(20261222);
  Tally add;
  Tally sub;
  for (int i = 0; i < 100000; ++i) {
    const int pr = entries.places();
    const int pt = entries.places();
    const int common = std::max(pr, pt);
    // At the common scale both stay below 2^31 (the running value with room
    // for the guard that lets it be scaled up).
    const std::int64_t scaleUp = power10(common - pr);
    const Entry r = entries.draw(pr, (2147483647 / power10(common) - 1) * power10(pr));
    const Entry t = entries.draw(pt, 2147483647 / power10(common - pt));
    const double rv = std::strtod(r.text.c_str(), nullptr);
    const double tv = std::strtod(t.text.c_str(), nullptr);
    const Wide R = static_cast<Wide>(r.digits) * scaleUp;
    const Wide V = static_cast<Wide>(t.digits) * power10(common - pt);
    const Memories m{};
    ASSERT_EQ(numberValue(t.text, m), tv) << t.text;

    const double sum = nearest(R + V, common);
    EXPECT_EQ(decimalAdd(t.text, rv, tv), sum) << r.text << " + " << t.text;
    add.plainMisses += rv + tv != sum;
    ++add.cases;

    const double difference = nearest(R - V, common);
    EXPECT_EQ(decimalSubtract(t.text, rv, tv), difference) << r.text << " - " << t.text;
    sub.plainMisses += rv - tv != difference;
    ++sub.cases;
  }
  std::printf("plain double arithmetic missed the nearest double in %d of %d sums and %d of %d differences\n",
              add.plainMisses, add.cases, sub.plainMisses, sub.cases);
  EXPECT_GT(add.plainMisses, 0);  // the cases do reach what plain arithmetic gets wrong
}

TEST(DecimalProperty, ProductIsNearestToTheExactResult) {
  Entries entries(4090);
  Tally mul;
  for (int i = 0; i < 100000; ++i) {
    const int pr = entries.places();
    const int pt = entries.places();
    const Entry r = entries.draw(pr, 2147483646);
    const Entry t = entries.draw(pt, 2147483647);
    const double rv = std::strtod(r.text.c_str(), nullptr);
    const double tv = std::strtod(t.text.c_str(), nullptr);
    const double product = nearest(static_cast<Wide>(r.digits) * t.digits, pr + pt);
    EXPECT_EQ(decimalMultiply(t.text, rv, tv), product) << r.text << " * " << t.text;
    mul.plainMisses += rv * tv != product;
    ++mul.cases;
  }
  std::printf("plain double arithmetic missed the nearest double in %d of %d products\n", mul.plainMisses, mul.cases);
  EXPECT_GT(mul.plainMisses, 0);
}

}  // namespace
}  // namespace sumtrail
