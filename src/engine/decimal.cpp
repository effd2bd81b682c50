#include "engine/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/operators.h"

namespace sumtrail {

namespace {

constexpr std::uint64_t kCarriedDigitsLimit = 1000000000000000;  // 10^15

bool isOrdinary(double x) { return x != 0 && std::isfinite(x); }

Decimal decimalOf(double x, const RunningDecimal& carry) {
  if (carry.known && carry.value == x) return carry.decimal;
  return shortestDecimal(x);
}

// What the number stands for in the exact rule: a finite nonzero decimal, or
// only its double (a typed zero, or a memory holding 0, infinity or NaN).
struct NumberOperand {
  Decimal decimal;
  bool isDecimal = false;
};

// A typed number is the decimal it spells, whatever its exponent: 1E-400 is
// not the 0 its double is, nor 1E400 infinity. A memory reference is the
// shortest decimal of the memory's double; a text longer than any number slot
// falls back to its value.
NumberOperand numberOperand(const SpelledNumber& t, double v, const RunningDecimal& carry) {
  if (t.spelled) return {t.decimal, t.decimal.digits != 0};
  if (!isOrdinary(v)) return {};
  return {decimalOf(v, carry), true};
}

// A decimal of at most 15 digits is the shortest that reads back as its
// nearest double, as long as that double is normal (15 digits always survive
// the trip through a double and back); only then may the next line take it
// for the double.
void keep(RunningDecimal& carry, double x, const WideDecimal& exact) {
  carry.known = false;
  if (!(std::fabs(x) >= std::numeric_limits<double>::min()) || !std::isfinite(x)) return;
  if (exact.digits >> 64 != 0) return;
  Decimal d{static_cast<std::uint64_t>(exact.digits), exact.exponent, exact.negative};
  dropTrailingZeros(d);
  if (d.digits >= kCarriedDigitsLimit) return;
  carry = RunningDecimal{x, d, true};
}

// r + b, the number given as its operand and its value v.
double sumWith(double r, NumberOperand number, double v, bool subtract, RunningDecimal& carry) {
  if (!number.isDecimal) {
    carry.known = false;
    return subtract ? r - v : r + v;
  }
  Decimal b = number.decimal;
  if (subtract) b.negative = !b.negative;
  if (!isOrdinary(r)) {
    // An infinity or NaN absorbs any finite number. To a zero the number is
    // added exactly and rounded once: 0 + 1E-400 is 0, 0 - 1E-400 is -0 and
    // 0 + 1E400 is infinity.
    carry.known = false;
    if (r != 0) return r;
    const double x = nearestDouble(b);
    keep(carry, x, widen(b));
    return x;
  }
  const Decimal a = decimalOf(r, carry);
  WideDecimal sum;
  if (!exactSum(a, b, sum)) {
    carry.known = false;
    return nearestFarSum(a, b);
  }
  const double x = nearestDouble(sum);
  keep(carry, x, sum);
  return x;
}

double addOrSubtract(const SpelledNumber& t, double r, double v, bool subtract, RunningDecimal& carry) {
  return sumWith(r, numberOperand(t, v, carry), v, subtract, carry);
}

// r x n x 10^shift: r * n, and with a shift of -2, n percent of r.
double scaledProduct(const SpelledNumber& t, double r, double v, int shift, RunningDecimal& carry) {
  const NumberOperand number = numberOperand(t, v, carry);
  if (!number.isDecimal) {
    carry.known = false;
    return shift == 0 ? r * v : r * v / 100;
  }
  if (!isOrdinary(r)) {
    // A zero stays a zero and an infinity an infinity, whatever finite number
    // they are multiplied by: only its sign counts. 0 * 1E400 is 0, not NaN.
    carry.known = false;
    return r * (number.decimal.negative ? -1.0 : 1.0);
  }
  WideDecimal product = exactProduct(decimalOf(r, carry), number.decimal);
  product.exponent += shift;
  const double x = nearestDouble(product);
  keep(carry, x, product);
  return x;
}

constexpr Decimal kHundred{1, 2, false};

// The sign of 100 + n as a factor: -1, 0 or 1.
double signOfHundredPlus(const Decimal& n) {
  if (!n.negative) return 1.0;
  return static_cast<double>(-compareMagnitudes(n, kHundred));
}

// r + r x n / 100, or with `subtract` r - r x n / 100: the running value
// and the exact n percent of it summed exactly, so rounded once.
double percentChange(const SpelledNumber& t, double r, double v, bool subtract, RunningDecimal& carry) {
  NumberOperand number = numberOperand(t, v, carry);
  if (!number.isDecimal) {
    carry.known = false;
    return r * (subtract ? 1 - v / 100 : 1 + v / 100);
  }
  if (subtract) number.decimal.negative = !number.decimal.negative;
  if (!isOrdinary(r)) {
    carry.known = false;
    return r * signOfHundredPlus(number.decimal);
  }
  const Decimal a = decimalOf(r, carry);
  WideDecimal share = exactProduct(a, number.decimal);
  share.exponent -= 2;
  WideDecimal sum;
  if (!exactSum(widen(a), share, sum)) {
    carry.known = false;
    return nearestFarSum(widen(a), share);
  }
  const double x = nearestDouble(sum);
  keep(carry, x, sum);
  return x;
}

}  // namespace

SpelledNumber spelledNumber(std::string_view t) {
  if (!t.empty() && t.front() == 'M') return {};
  const LeadingNumber n = readLeadingNumber(t);
  if (!n.exact) return {};
  return {n.value, true};
}

double decimalPercent(const SpelledNumber& t, double r, double v, RunningDecimal& carry) {
  return scaledProduct(t, r, v, -2, carry);
}

double decimalAddPercent(const SpelledNumber& t, double r, double v, RunningDecimal& carry) {
  return percentChange(t, r, v, false, carry);
}

double decimalSubtractPercent(const SpelledNumber& t, double r, double v, RunningDecimal& carry) {
  return percentChange(t, r, v, true, carry);
}

double decimalNetOfPercent(const SpelledNumber& t, double r, double v, RunningDecimal& carry) {
  const NumberOperand number = numberOperand(t, v, carry);
  const bool ordinary = isOrdinary(r);
  Decimal numerator = ordinary ? decimalOf(r, carry) : Decimal{};
  carry.known = false;  // a quotient's decimal is not kept
  if (!number.isDecimal) return r / (1 + v / 100);
  // 100 + n, exactly: in 128 bits, or as long as it takes when n lies far
  // from 100.
  WideDecimal denominator;
  const LongDecimal exactDenominator = exactSum(kHundred, number.decimal, denominator)
                                           ? lengthen(denominator)
                                           : longSum(widen(kHundred), widen(number.decimal));
  if (exactDenominator.digits.isZero()) return r / 0.0;
  if (!ordinary) return r * signOfHundredPlus(number.decimal);
  numerator.exponent += 2;
  return nearestQuotient(lengthen(widen(numerator)), exactDenominator);
}

int roundingPlaces(const SpelledNumber& t, double v) {
  if (t.spelled) {
    // The decimal it spells: 2E0 and 20E-1 are 2 places, 1E-400 none.
    const Decimal& d = t.decimal;
    if (d.digits == 0) return 0;
    if (d.exponent < 0 || d.exponent > 1 || d.digits > kMostPlaces) return kNoPlaces;
    const int places = static_cast<int>(d.digits) * (d.exponent == 1 ? 10 : 1);
    if (places > kMostPlaces) return kNoPlaces;
    return d.negative ? -places : places;
  }
  if (!(std::floor(v) == v) || std::fabs(v) > kMostPlaces) return kNoPlaces;
  return static_cast<int>(v);
}

int roundingPlaces(std::string_view t, double v) { return roundingPlaces(spelledNumber(t), v); }

double decimalRound(const SpelledNumber& t, double r, double v, RunningDecimal& carry) {
  const int places = roundingPlaces(t, v);
  if (places == kNoPlaces) {
    // Only a memory changed after the line was entered gets here.
    carry.known = false;
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (!isOrdinary(r)) return r;
  const Decimal rounded = roundToPlaces(decimalOf(r, carry), places);
  const double x = nearestDouble(rounded);
  keep(carry, x, widen(rounded));
  return x;
}

double decimalSum(double a, double b) {
  RunningDecimal none;
  const NumberOperand operand = isOrdinary(b) ? NumberOperand{shortestDecimal(b), true} : NumberOperand{};
  return sumWith(a, operand, b, false, none);
}

double numberValue(std::string_view text, const Memories& memories) {
  if (!text.empty() && text.front() == 'M') {
    const int n = memoryNumber(text.substr(1));
    return n != 0 ? memories[static_cast<std::size_t>(n - 1)] : 0.0;
  }
  const LeadingNumber n = readLeadingNumber(text);
  if (!n.hasDigits) return 0.0;
  if (n.exact) return nearestDouble(n.value);
  // More digits than a number slot holds (only a caller other than the
  // worksheet can pass such a text): the conversion reads them all.
  double value = 0;
  const auto [ptr, ec] = std::from_chars(n.text.data(), n.text.data() + n.text.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) value = n.value.exponent < 0 ? 0.0 : HUGE_VAL;
  return n.value.negative ? -value : value;
}

double decimalAdd(const SpelledNumber& t, double r, double v, RunningDecimal& carry) {
  return addOrSubtract(t, r, v, false, carry);
}

double decimalSubtract(const SpelledNumber& t, double r, double v, RunningDecimal& carry) {
  return addOrSubtract(t, r, v, true, carry);
}

double decimalMultiply(const SpelledNumber& t, double r, double v, RunningDecimal& carry) {
  return scaledProduct(t, r, v, 0, carry);
}

double decimalAdd(std::string_view t, double r, double v, RunningDecimal& carry) {
  return decimalAdd(spelledNumber(t), r, v, carry);
}

double decimalSubtract(std::string_view t, double r, double v, RunningDecimal& carry) {
  return decimalSubtract(spelledNumber(t), r, v, carry);
}

double decimalMultiply(std::string_view t, double r, double v, RunningDecimal& carry) {
  return decimalMultiply(spelledNumber(t), r, v, carry);
}

double decimalAdd(std::string_view t, double r, double v) {
  RunningDecimal none;
  return decimalAdd(t, r, v, none);
}

double decimalSubtract(std::string_view t, double r, double v) {
  RunningDecimal none;
  return decimalSubtract(t, r, v, none);
}

double decimalMultiply(std::string_view t, double r, double v) {
  RunningDecimal none;
  return decimalMultiply(t, r, v, none);
}

}  // namespace sumtrail
