// Decimal numbers held exactly, their exact sums, products and quotients,
// and the double nearest to each.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/long_natural.h"

namespace sumtrail {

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

// A result wider than 128 bits, in the same form.
struct LongDecimal {
  LongNatural digits;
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

// The double nearest to d, ties to even.
double nearestDouble(const LongDecimal& d);
LongDecimal lengthen(const WideDecimal& d);

// a + b exactly, when the sum fits 128 bits: always for two operands (or an
// operand and a product of two) unless the exponents lie so far apart that
// the one with the higher exponent, aligned to the other's, passes 2^127.
bool exactSum(const WideDecimal& a, const WideDecimal& b, WideDecimal& sum);
inline bool exactSum(const Decimal& a, const Decimal& b, WideDecimal& sum) { return exactSum(widen(a), widen(b), sum); }
// a + b in as many digits as it takes, where exactSum does not fit; exact,
// except that an operand lying wholly more than 1000 places below the other
// one's last digit stands as one unit just under that line, with its sign:
// the double nearest to the sum, and to a decimal of up to 38 digits divided
// by the sum, is the same either way (the reasoning stands at the
// definition).
LongDecimal longSum(const WideDecimal& a, const WideDecimal& b);
// The double nearest to a + b where exactSum does not fit.
double nearestFarSum(const WideDecimal& a, const WideDecimal& b);
inline double nearestFarSum(const Decimal& a, const Decimal& b) { return nearestFarSum(widen(a), widen(b)); }
// a x b exactly; two operands always fit.
WideDecimal exactProduct(const Decimal& a, const Decimal& b);
// The double nearest to a / b (both nonzero), rounded once.
double nearestQuotient(const LongDecimal& a, const LongDecimal& b);

// -1, 0 or 1 as |a| is below, equal to or above |b|.
int compareMagnitudes(const Decimal& a, const Decimal& b);

// d rounded to `places` places after the point (before it where negative),
// half away from zero; a result of 0 is +0.
Decimal roundToPlaces(const Decimal& d, int places);

}  // namespace sumtrail
