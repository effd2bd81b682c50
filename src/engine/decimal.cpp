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
NumberOperand numberOperand(std::string_view t, double v, const RunningDecimal& carry) {
  if (t.empty() || t.front() != 'M') {
    const LeadingNumber n = readLeadingNumber(t);
    if (n.exact) return {n.value, n.value.digits != 0};
  }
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

double addOrSubtract(std::string_view t, double r, double v, bool subtract, RunningDecimal& carry) {
  const NumberOperand number = numberOperand(t, v, carry);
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

}  // namespace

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

double decimalAdd(std::string_view t, double r, double v, RunningDecimal& carry) {
  return addOrSubtract(t, r, v, false, carry);
}

double decimalSubtract(std::string_view t, double r, double v, RunningDecimal& carry) {
  return addOrSubtract(t, r, v, true, carry);
}

double decimalMultiply(std::string_view t, double r, double v, RunningDecimal& carry) {
  const NumberOperand number = numberOperand(t, v, carry);
  if (!number.isDecimal) {
    carry.known = false;
    return r * v;
  }
  if (!isOrdinary(r)) {
    // A zero stays a zero and an infinity an infinity, whatever finite number
    // they are multiplied by: only its sign counts. 0 * 1E400 is 0, not NaN.
    carry.known = false;
    return r * (number.decimal.negative ? -1.0 : 1.0);
  }
  const WideDecimal product = exactProduct(decimalOf(r, carry), number.decimal);
  const double x = nearestDouble(product);
  keep(carry, x, product);
  return x;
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
