// Whole numbers held exactly, and their quotient rounded to a double once.
#pragma once

#include <cmath>
#include <cstdint>

namespace sumtrail {

__extension__ typedef __int128 Int128;

// True when v is a whole number below 2^62 in magnitude: it converts to
// Int128 exactly, and sums and products of two such values cannot overflow.
inline bool fitsExactly(double v) { return std::floor(v) == v && std::fabs(v) < 0x1p62; }
// v must satisfy fitsExactly.
inline Int128 toInt128(double v) { return static_cast<Int128>(static_cast<std::int64_t>(v)); }

// The double nearest to n / d for d > 0 (ties to even), for |n| below 2^125
// and d below 2^70.
double nearestQuotient(Int128 n, std::int64_t d);

}  // namespace sumtrail
