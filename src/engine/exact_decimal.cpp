#include "engine/exact_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <utility>

#include "records/characters.h"

namespace sumtrail {

namespace {

// An operand's digits stay below 10^19, so they fit 64 bits.
constexpr int kOperandDigits = 19;
constexpr std::uint64_t kOperandLimit = 10000000000000000000ULL;
// An exponent text is read no further than this: far beyond the range of
// doubles, and small enough that exponents can be added without overflow.
constexpr int kExponentCap = 100000;
// A far sum's lower operand, once more than this many places below the higher
// one, counts only by its sign (see nearestFarSum); so this bounds the text a
// far sum is spelled out in.
constexpr int kFarthestApart = 1000;

constexpr UInt128 kTwo53 = static_cast<UInt128>(1) << 53;

constexpr double kLog2Of10 = 3.321928094887362;
// Past 2^1026 every quotient is infinite, below 2^-1080 it is 0.
constexpr double kBeyondDoubles = 1026;
// The bits a quotient is worked out to before it is rounded.
constexpr int kQuotientBits = 56;

constexpr std::array<double, 23> kExactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr std::array<UInt128, 39> kPowers = [] {
  std::array<UInt128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The largest digits that, times 10^d, stay below 2^127: the sum of an
// aligned operand and one below 10^19 then fits 128 bits.
constexpr std::array<UInt128, 39> kAlignLimit = [] {
  std::array<UInt128, 39> l{};
  const UInt128 top = (static_cast<UInt128>(1) << 127) - 1;
  for (std::size_t i = 0; i < l.size(); ++i) l[i] = top / kPowers[i];
  return l;
}();

// x (below 10^19) as exactly 19 digits, with leading zeros.
char* writePadded(char* p, std::uint64_t x) {
  char text[20];
  const char* textEnd = std::to_chars(text, text + sizeof text, x).ptr;
  const auto n = static_cast<std::size_t>(textEnd - text);
  std::memset(p, '0', kOperandDigits - n);
  std::memcpy(p + kOperandDigits - n, text, n);
  return p + kOperandDigits;
}

char* writeDigits(char* p, UInt128 x) {
  if (x >> 64 == 0) return std::to_chars(p, p + 20, static_cast<std::uint64_t>(x)).ptr;
  p = writeDigits(p, x / kOperandLimit);
  return writePadded(p, static_cast<std::uint64_t>(x % kOperandLimit));
}

int digitCount(UInt128 x) {
  int n = 1;
  while (n < static_cast<int>(kPowers.size()) && x >= kPowers[static_cast<std::size_t>(n)]) ++n;
  return n;
}

// The double of the unsigned decimal text [first, last), digits then "e" and
// the exponent, by the correctly rounded conversion. `order`, the number of
// digits plus the exponent, tells an overflow from an underflow.
double readDecimal(const char* first, const char* last, long order) {
  double m = 0;
  const auto [ptr, ec] = std::from_chars(first, last, m);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) return order > 0 ? HUGE_VAL : 0.0;
  return m;
}

// The double nearest to (q + f) x 2^exponent, where q has 55 or 56 bits
// and 0 <= f < 1 is nonzero when `inexact`: q cut to the bits the double
// keeps (fewer for a subnormal), ties to even.
double roundToDouble(std::uint64_t q, int exponent, bool inexact) {
  const int bits = std::bit_width(q);
  const int unitExponent = std::max(exponent + bits - 53, -1074);
  const int dropped = unitExponent - exponent;
  // Below half the smallest subnormal.
  if (dropped >= 64) return 0.0;
  std::uint64_t kept = q >> dropped;
  const std::uint64_t rest = q & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  if (rest > half || (rest == half && (inexact || (kept & 1) != 0))) ++kept;
  return std::ldexp(static_cast<double>(kept), unitExponent);
}

char* writeExponent(char* p, int exponent) {
  *p++ = 'e';
  return std::to_chars(p, p + 12, exponent).ptr;
}

}  // namespace

void dropTrailingZeros(Decimal& d) {
  if (d.digits == 0) return;
  while (d.digits % 10 == 0) {
    d.digits /= 10;
    ++d.exponent;
  }
}

LeadingNumber readLeadingNumber(std::string_view t) {
  LeadingNumber n;
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) n.value.negative = t[i++] == '-';
  const std::size_t start = i;
  std::uint64_t digits = 0;
  int significant = 0;  // digits from the first nonzero one on
  int places = 0;
  int count = 0;
  auto take = [&](char c) {
    ++count;
    if (significant == 0 && c == '0') return;
    if (++significant <= kOperandDigits) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  };
  for (; i < t.size() && isDigit(t[i]); ++i) take(t[i]);
  if (i < t.size() && t[i] == '.')
    for (++i; i < t.size() && isDigit(t[i]); ++i, ++places) take(t[i]);
  if (count == 0) return n;
  std::size_t end = i;
  int exponent = 0;
  if (i < t.size() && t[i] == 'E') {
    std::size_t j = i + 1;
    bool negative = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) negative = t[j++] == '-';
    const std::size_t first = j;
    for (; j < t.size() && isDigit(t[j]); ++j)
      if (exponent < kExponentCap) exponent = exponent * 10 + (t[j] - '0');
    if (j > first) {
      end = j;
      exponent = std::min(exponent, kExponentCap);
      if (negative) exponent = -exponent;
    } else {
      exponent = 0;
    }
  }
  n.hasDigits = true;
  n.exact = significant <= kOperandDigits;
  n.text = t.substr(start, end - start);
  n.value.digits = digits;
  n.value.exponent = exponent - places;
  dropTrailingZeros(n.value);
  return n;
}

Decimal shortestDecimal(double x) {
  // Scientific form: "-d.ddde-XX", with no point for a single digit.
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific).ptr;
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  std::uint64_t digits = 0;
  int places = 0;
  bool afterPoint = false;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    places += afterPoint;
  }
  int exponent = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
  d.digits = digits;
  d.exponent = exponent - places;
  return d;
}

double nearestDouble(const WideDecimal& d) {
  double m = 0;
  if (d.digits == 0) {
    m = 0;
  } else if (d.digits < kTwo53 && d.exponent >= -22 && d.exponent <= 22) {
    // Both the digits and the power of ten are exact doubles: one IEEE
    // multiplication or division rounds correctly.
    const auto whole = static_cast<double>(static_cast<std::uint64_t>(d.digits));
    const double power = kExactPowers[static_cast<std::size_t>(std::abs(d.exponent))];
    m = d.exponent >= 0 ? whole * power : whole / power;
  } else {
    char text[64];
    char* end = writeExponent(writeDigits(text, d.digits), d.exponent);
    m = readDecimal(text, end, static_cast<long>(digitCount(d.digits)) + d.exponent);
  }
  return d.negative ? -m : m;
}

bool exactSum(const WideDecimal& a, const WideDecimal& b, WideDecimal& sum) {
  const bool aHigher = a.exponent >= b.exponent;
  const WideDecimal& high = aHigher ? a : b;
  const WideDecimal& low = aHigher ? b : a;
  const long apart = static_cast<long>(high.exponent) - low.exponent;
  if (apart >= static_cast<long>(kPowers.size()) || high.digits > kAlignLimit[static_cast<std::size_t>(apart)] ||
      low.digits >> 127 != 0)
    return false;
  const UInt128 x = high.digits * kPowers[static_cast<std::size_t>(apart)];
  const UInt128 y = low.digits;
  sum.exponent = low.exponent;
  if (high.negative == low.negative) {
    sum.digits = x + y;
    sum.negative = high.negative;
  } else if (x >= y) {
    sum.digits = x - y;
    sum.negative = high.negative;
  } else {
    sum.digits = y - x;
    sum.negative = low.negative;
  }
  if (sum.digits == 0) sum.negative = false;  // x - x is +0, as in IEEE
  return true;
}

LongDecimal longSum(const WideDecimal& a, const WideDecimal& b) {
  const bool aHigher = a.exponent >= b.exponent;
  const WideDecimal& high = aHigher ? a : b;
  WideDecimal low = aHigher ? b : a;
  if (high.digits == 0) return lengthen(low);
  if (low.digits == 0) return lengthen(high);
  if (static_cast<long>(low.exponent) + digitCount(low.digits) <= static_cast<long>(high.exponent) - kFarthestApart) {
    // A typed number may lie any distance away (1E-99999). Every double and
    // every midpoint between two neighbours is a multiple of 2^-1075, so
    // high (digits times 10^e), unless it is one of them, lies at least
    // 10^min(e, 0) x 2^-1075 from each; the lower operand, below
    // 10^(e - 1000), is smaller than that for every e up to 675, and beyond
    // 675 both sides are infinite. It can only tip a high that lies exactly
    // on a double or halfway between two (1E23) to one side, and one unit
    // just under the same line does the same. As the divisor of a decimal a
    // of up to 38 digits and an exponent from -400 to 400, with e not below
    // 0 (as in 100 + n), either moves a / high by less than 10^-999 of
    // itself, where every double or midpoint other than a / high lies more
    // than 10^-700 of it away.
    low = WideDecimal{1, high.exponent - kFarthestApart - 1, low.negative};
  }
  LongDecimal sum;
  sum.exponent = low.exponent;
  LongNatural x(high.digits);
  x.multiplyByPowerOfTen(high.exponent - low.exponent);
  LongNatural y(low.digits);
  if (high.negative == low.negative) {
    x.add(y);
    sum.negative = high.negative;
    sum.digits = std::move(x);
  } else if (compare(x, y) >= 0) {
    x.subtract(y);
    sum.negative = high.negative;
    sum.digits = std::move(x);
  } else {
    y.subtract(x);
    sum.negative = low.negative;
    sum.digits = std::move(y);
  }
  if (sum.digits.isZero()) sum.negative = false;
  return sum;
}

double nearestFarSum(const WideDecimal& a, const WideDecimal& b) { return nearestDouble(longSum(a, b)); }

WideDecimal exactProduct(const Decimal& a, const Decimal& b) {
  WideDecimal p;
  p.digits = static_cast<UInt128>(a.digits) * b.digits;
  p.exponent = a.exponent + b.exponent;
  p.negative = a.negative != b.negative;
  return p;
}

LongDecimal lengthen(const WideDecimal& d) { return {LongNatural(d.digits), d.exponent, d.negative}; }

double nearestDouble(const LongDecimal& d) {
  if (d.digits.isZero()) return d.negative ? -0.0 : 0.0;
  return nearestQuotient(d, LongDecimal{LongNatural(1), 0, false});
}

double nearestQuotient(const LongDecimal& a, const LongDecimal& b) {
  const double sign = a.negative != b.negative ? -1.0 : 1.0;
  // log2 |a / b| lies within 1 of `estimate`: each digits' bit length is at
  // most 1 above its logarithm.
  const long e = static_cast<long>(a.exponent) - b.exponent;
  const double estimate = (a.digits.bitLength() - b.digits.bitLength()) + static_cast<double>(e) * kLog2Of10;
  if (estimate > kBeyondDoubles) return sign * HUGE_VAL;
  if (estimate < -kBeyondDoubles - 54) return sign * 0.0;
  // a / b = n / d x 2^e, with 10^e's five to the e on n's side or d's.
  LongNatural n = a.digits;
  LongNatural d = b.digits;
  if (e >= 0)
    n.multiplyByPowerOfFive(static_cast<int>(e));
  else
    d.multiplyByPowerOfFive(static_cast<int>(-e));
  // Shifted so that the whole quotient has 55 or 56 bits: two or three more
  // than a double keeps, and the remainder tells what lies beyond them.
  const int shift = kQuotientBits - 1 - (n.bitLength() - d.bitLength());
  if (shift >= 0)
    n.shiftLeft(shift);
  else
    d.shiftLeft(-shift);
  const std::uint64_t q = n.divide(d);
  return sign * roundToDouble(q, static_cast<int>(e) - shift, !n.isZero());
}

int compareMagnitudes(const Decimal& a, const Decimal& b) {
  if (a.digits == 0 || b.digits == 0) return (a.digits != 0) - (b.digits != 0);
  const int orderA = digitCount(a.digits) + a.exponent;
  const int orderB = digitCount(b.digits) + b.exponent;
  if (orderA != orderB) return orderA < orderB ? -1 : 1;
  // The same number of places before the point: aligned to the lower
  // exponent, both still have at most 19 digits.
  const int low = std::min(a.exponent, b.exponent);
  const UInt128 x = a.digits * kPowers[static_cast<std::size_t>(a.exponent - low)];
  const UInt128 y = b.digits * kPowers[static_cast<std::size_t>(b.exponent - low)];
  return (x > y) - (x < y);
}

Decimal roundToPlaces(const Decimal& d, int places) {
  const long dropped = -static_cast<long>(places) - d.exponent;  // digits to drop
  if (d.digits == 0 || dropped <= 0) return d;
  // digits stay below 10^19, less than half of 10^20.
  if (dropped >= static_cast<long>(kOperandDigits) + 1) return Decimal{0, -places, false};
  const auto unit = static_cast<std::uint64_t>(kPowers[static_cast<std::size_t>(dropped)]);
  std::uint64_t kept = d.digits / unit;
  const std::uint64_t rest = d.digits % unit;
  if (rest >= unit - rest) ++kept;  // half or more: away from zero
  Decimal r{kept, -places, d.negative && kept != 0};
  dropTrailingZeros(r);
  return r;
}

}  // namespace sumtrail
