#include "engine/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engine/exact_quotient.h"
#include "engine/operators.h"
#include "records/characters.h"

namespace sumtrail {

namespace {

// A running value of this magnitude or more is never scaled.
constexpr double kUnscaledLimit = 2147483647.0;
// A scaled running value of this magnitude or more is not used.
constexpr double kScaledLimit = 2147483646.0;
// The scale is multiplied by ten again only while below this (the largest
// scale reached is 10^9, nine decimal places).
constexpr std::int32_t kScaleLimit = 214748364;
// The largest magnitude a scaled intermediate may reach.
constexpr double kHuge = 1.7e308;

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool isWhole(double v) { return std::floor(v) == v; }

// A value written as a whole number over a power of ten.
struct Scaled {
  double whole = 0;
  std::int32_t scale = 1;
};

// The number text's V and Sv. False when the text has more than nine places.
bool scaleNumber(std::string_view t, double v, Scaled& out) {
  out = Scaled{v, 1};
  std::size_t point = std::string_view::npos;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == 'E' || t[i] == 'M') return true;
    if (t[i] == '.') point = i;
  }
  if (point == std::string_view::npos) return true;
  while (t.back() == '0') t.remove_suffix(1);  // stops at the point at the latest
  double digits = 0;                           // at most 14 digits: exact in a double
  int places = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!isDigit(t[i])) continue;
    digits = digits * 10 + (t[i] - '0');
    if (i > point) ++places;
  }
  out.whole = t.front() == '-' ? -digits : digits;
  for (int i = 0; i < places; ++i) {
    if (out.scale >= kScaleLimit) return false;
    out.scale *= 10;
  }
  return true;
}

// True when R, the running value times its scale, stands for a whole number.
// Scaling a double rarely lands exactly on the whole number it stands for
// (10^7 x 50.8223102 gives 508223101.99999994), so the nearest whole number n
// counts as well when n / scale gives back the running value exactly: r is
// then the double of the decimal n / scale, and R becomes n.
bool settleWhole(Scaled& running, double r) {
  if (isWhole(running.whole)) return true;
  if (running.scale == 1) return false;
  const double n = std::nearbyint(running.whole);
  // Where n / scale is r, R lies within |n| x 2^-52 < 2^-21 of n; anything
  // farther cannot pass the division below, which decides.
  if (!(std::fabs(running.whole - n) < 1e-6)) return false;
  if (!(std::fabs(n) < kScaledLimit) || n / running.scale != r) return false;
  running.whole = n;
  return true;
}

// The running value's R and Sr. True when R is whole and small enough to be
// used as a 32-bit integer.
bool scaleRunning(double r, Scaled& out) {
  out = Scaled{r, 1};
  for (;;) {
    if (settleWhole(out, r)) break;
    if (kUnscaledLimit / (out.scale * 10.0) <= std::fabs(r)) break;
    out.scale *= 10;
    out.whole = out.scale * r;
    if (out.scale >= kScaleLimit) break;
  }
  return settleWhole(out, r) && std::fabs(out.whole) < kScaledLimit;
}

// Brings the number and the running value to the larger of their scales, as
// the sum and the difference need. False when that would pass the limits.
bool commonScale(double r, Scaled& number, Scaled& running) {
  if (number.scale > running.scale) {
    if (!(kUnscaledLimit / number.scale - 1 > std::fabs(r))) return false;
    // R is below 2^31 and the guard keeps the scaled R below it as well.
    const std::int64_t factor = number.scale / running.scale;
    running.whole = static_cast<double>(factor * static_cast<std::int64_t>(running.whole));
    running.scale = number.scale;
  } else if (running.scale > number.scale) {
    const std::int32_t factor = running.scale / number.scale;
    if (!(kHuge / factor > std::fabs(number.whole))) return false;
    number.whole *= factor;
    number.scale = running.scale;
  }
  return true;
}

// (a + sign * b) / scale, rounded to a double once.
double scaledSum(double a, double b, int sign, std::int32_t scale) {
  if (fitsExactly(a) && fitsExactly(b)) return nearestQuotient(toInt128(a) + sign * toInt128(b), scale);
  return static_cast<double>((static_cast<long double>(a) + sign * static_cast<long double>(b)) / scale);
}

// The shared steps of the sum (sign +1) and the difference (sign -1).
double addOrSubtract(std::string_view t, double r, double v, int sign) {
  const double plain = sign > 0 ? v + r : r - v;
  if (std::fabs(r) >= kUnscaledLimit || r == 0 || v == 0) return plain;
  Scaled number;
  Scaled running;
  if (!scaleNumber(t, v, number)) return plain;
  if (!scaleRunning(r, running)) return plain;
  if (!commonScale(r, number, running)) return plain;
  const double V = number.whole;
  const double R = running.whole;
  const bool opposite = (V < 0 && R > 0) || (V > 0 && R < 0);
  if (opposite || kHuge - std::fabs(R) > std::fabs(V)) return scaledSum(R, V, sign, number.scale);
  return plain;
}

}  // namespace

double numberValue(std::string_view text, const Memories& memories) {
  if (!text.empty() && text.front() == 'M') {
    const int n = memoryNumber(text.substr(1));
    return n != 0 ? memories[static_cast<std::size_t>(n - 1)] : 0.0;
  }
  // The longest leading part that forms a number: sign, digits with an
  // optional point, then an exponent only when it has digits.
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t start = i;
  int digits = 0;
  int places = 0;
  double whole = 0;  // the digits as a whole number, exact while at most 15
  for (; i < text.size() && isDigit(text[i]); ++i, ++digits) whole = whole * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits, ++places) whole = whole * 10 + (text[i] - '0');
  if (digits == 0) return 0.0;
  std::size_t end = i;
  bool exponentNegative = false;
  if (i < text.size() && text[i] == 'E') {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponentNegative = text[j++] == '-';
    const std::size_t firstDigit = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > firstDigit) end = j;
  }
  double value = 0.0;
  if (end == i && digits <= 15) {
    // Without an exponent, both the digits and the power of ten are exact
    // doubles, so one division gives the correctly rounded value.
    value = whole / kPowersOfTen[static_cast<std::size_t>(places)];
  } else {
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) value = exponentNegative ? 0.0 : HUGE_VAL;
  }
  return negative ? -value : value;
}

double decimalAdd(std::string_view t, double r, double v) { return addOrSubtract(t, r, v, +1); }

double decimalSubtract(std::string_view t, double r, double v) { return addOrSubtract(t, r, v, -1); }

double decimalMultiply(std::string_view t, double r, double v) {
  if (r == 0 || v == 0) return r * v;
  Scaled number;
  if (!scaleNumber(t, v, number)) number = Scaled{v, 1};
  Scaled running;
  if (!scaleRunning(r, running)) running = Scaled{r, 1};
  const double V = number.whole;
  const double R = running.whole;
  const std::int32_t Sv = number.scale;
  const std::int32_t Sr = running.scale;
  if (kHuge / std::fabs(R) > std::fabs(V)) {
    if (fitsExactly(V) && fitsExactly(R))
      return nearestQuotient(toInt128(V) * toInt128(R), static_cast<std::int64_t>(Sv) * Sr);
    return static_cast<double>(static_cast<long double>(V) * R / Sv / Sr);
  }
  if (kHuge / std::fabs(r) > std::fabs(V)) return static_cast<double>(static_cast<long double>(V) * r / Sv);
  if (kHuge / std::fabs(R) > std::fabs(v)) return static_cast<double>(static_cast<long double>(v) * R / Sr);
  return v * r;
}

}  // namespace sumtrail
