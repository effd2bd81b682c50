// Decimal numbers held exactly, their exact sums and products, and the double
// nearest to each.
#pragma once

#include <cstdint>
#include <string_view>

namespace sumtrail {

__extension__ typedef unsigned __int128 UInt128;

// An operand: (-1)^negative x digits x 10^exponent, exactly, with digits
// below 10^19 (a typed number has at most 14 digits, the shortest decimal of a
// double at most 17).
struct Decimal {
  std::uint64_t digits = 0;
  int exponent = 0;
  bool negative = false;
};

// An exact sum or product of two operands, in the same form.
struct WideDecimal {
  UInt128 digits = 0;
  int exponent = 0;
  bool negative = false;
};

// The longest leading part of a number text that forms a number: an optional
// sign, digits with an optional point, then an exponent ("E", an optional sign
// and digits) only when it has digits. "1E5-3" reads as 1E5.
struct LeadingNumber {
  Decimal value;           // the exact decimal it spells, when `exact`
  bool hasDigits = false;  // false for "", "-." or "-.E5": the value is 0
  bool exact = false;      // false when it has more digits than an operand holds
  std::string_view text;   // the number's part of the text, without its sign
};
LeadingNumber readLeadingNumber(std::string_view text);

// The shortest decimal that reads back as x (finite, nonzero): what
// std::to_chars writes for it.
Decimal shortestDecimal(double x);

// The same value with no trailing zeros in its digits (0 stays 0).
void dropTrailingZeros(Decimal& d);

inline WideDecimal widen(const Decimal& d) { return {d.digits, d.exponent, d.negative}; }

// The double nearest to d, ties to even; past the range of doubles +-infinity
// or +-0.
double nearestDouble(const WideDecimal& d);
inline double nearestDouble(const Decimal& d) { return nearestDouble(widen(d)); }

// a + b exactly, when the sum fits 128 bits: always unless the exponents lie
// so far apart that the larger operand, aligned to the smaller one's
// exponent, passes 2^127.
bool exactSum(const Decimal& a, const Decimal& b, WideDecimal& sum);
// The double nearest to a + b where exactSum does not fit.
double nearestFarSum(const Decimal& a, const Decimal& b);
// a x b exactly; two operands always fit.
WideDecimal exactProduct(const Decimal& a, const Decimal& b);

}  // namespace sumtrail
