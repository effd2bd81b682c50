#include "engine/exact_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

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

bool exactSum(const Decimal& a, const Decimal& b, WideDecimal& sum) {
  const bool aHigher = a.exponent >= b.exponent;
  const Decimal& high = aHigher ? a : b;
  const Decimal& low = aHigher ? b : a;
  const long apart = static_cast<long>(high.exponent) - low.exponent;
  if (apart >= static_cast<long>(kPowers.size()) || high.digits > kAlignLimit[static_cast<std::size_t>(apart)])
    return false;
  const UInt128 x = static_cast<UInt128>(high.digits) * kPowers[static_cast<std::size_t>(apart)];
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

double nearestFarSum(const Decimal& a, const Decimal& b) {
  // Here the higher operand, aligned, passed 2^127 although its digits are
  // below 10^19: the two lie at least 20 places apart, so the lower one's
  // digits (below 10^19) fall entirely below the higher one's last digit and
  // the higher one is the larger. The exact sum is then spelled out: the
  // higher digits, then `apart` digits that are the lower ones padded with
  // zeros, or for opposite signs the higher digits less one, then 10^apart
  // less the lower digits (nines, then 10^19 less the lower digits).
  const bool aHigher = a.exponent >= b.exponent;
  const Decimal& high = aHigher ? a : b;
  Decimal low = aHigher ? b : a;
  long apart = static_cast<long>(high.exponent) - low.exponent;
  if (apart > kFarthestApart) {
    // A typed number may lie any distance away (1E-99999). Every double and
    // every midpoint between two neighbours is a multiple of 2^-1075, so high
    // (digits times 10^e), unless it is one of them, lies at least
    // 10^min(e, 0) x 2^-1075 from each; the lower operand, below 10^(e - 981),
    // is smaller than that for every e up to 650, and beyond 650 both sides
    // are infinite. It can only tip a high that lies exactly halfway between
    // two doubles (1E23) to one side, and one unit 1000 places down does the
    // same.
    low = Decimal{1, high.exponent - kFarthestApart, low.negative};
    apart = kFarthestApart;
  }
  const bool opposite = high.negative != low.negative;
  char text[kFarthestApart + 64];
  char* p = writeDigits(text, opposite ? high.digits - 1 : high.digits);
  const auto fill = static_cast<std::size_t>(apart - kOperandDigits);
  std::memset(p, opposite ? '9' : '0', fill);
  p += fill;
  p = writePadded(p, opposite ? kOperandLimit - low.digits : low.digits);
  char* end = writeExponent(p, low.exponent);
  const double m = readDecimal(text, end, static_cast<long>(digitCount(high.digits)) + high.exponent);
  return high.negative ? -m : m;
}

WideDecimal exactProduct(const Decimal& a, const Decimal& b) {
  WideDecimal p;
  p.digits = static_cast<UInt128>(a.digits) * b.digits;
  p.exponent = a.exponent + b.exponent;
  p.negative = a.negative != b.negative;
  return p;
}

}  // namespace sumtrail
