#include "engine/exact_quotient.h"

#include <cmath>

namespace sumtrail {

namespace {

__extension__ typedef unsigned __int128 UInt128;

int bitLength(UInt128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  const auto low = static_cast<std::uint64_t>(x);
  if (high != 0) return 128 - __builtin_clzll(high);
  return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

}  // namespace

double nearestQuotient(Int128 n, std::int64_t d) {
  if (n == 0) return 0.0;
  // Both exact as doubles: one IEEE division rounds correctly by itself.
  constexpr Int128 kExactDouble = static_cast<Int128>(1) << 53;
  if (n < kExactDouble && n > -kExactDouble && d < kExactDouble) return static_cast<double>(n) / static_cast<double>(d);
  const bool negative = n < 0;
  const UInt128 un = negative ? static_cast<UInt128>(-n) : static_cast<UInt128>(n);
  const UInt128 ud = static_cast<UInt128>(d);
  // Scale by 2^k so the integer quotient has 55 or 56 bits: 53 to keep and
  // at least two more to round by; the remainder says whether anything
  // nonzero lies below them.
  const int k = 55 - (bitLength(un) - bitLength(ud));
  const UInt128 num = k >= 0 ? un << k : un;
  const UInt128 den = k >= 0 ? ud : ud << -k;
  const UInt128 q = num / den;
  const bool sticky = num % den != 0;
  const int drop = bitLength(q) - 53;
  std::uint64_t mantissa = static_cast<std::uint64_t>(q >> drop);
  const UInt128 rest = q & ((static_cast<UInt128>(1) << drop) - 1);
  const UInt128 half = static_cast<UInt128>(1) << (drop - 1);
  if (rest > half || (rest == half && (sticky || (mantissa & 1) != 0))) ++mantissa;
  const double magnitude = std::ldexp(static_cast<double>(mantissa), drop - k);
  return negative ? -magnitude : magnitude;
}

}  // namespace sumtrail
