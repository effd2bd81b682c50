// An independent exact reference for decimal arithmetic, for the property
// tests: arbitrary-size decimals (base 10^9 limbs), exact sums, products and
// roundings, quotients by decimal long division, the shortest decimal of a
// double found with printf, and the nearest double by strtod. It shares no
// code with the engine, which works in 128 bits with std::to_chars and
// std::from_chars, and past them in binary.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace sumtrail::test::reference {

// Little-endian limbs of base 10^9, no zero limb at the top; empty is 0.
using Limbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kBase = 1000000000;

inline void trim(Limbs& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

inline Limbs fromDigits(std::string_view digits) {
  Limbs a;
  for (std::size_t end = digits.size(); end > 0;) {
    const std::size_t begin = end >= 9 ? end - 9 : 0;
    a.push_back(static_cast<std::uint32_t>(std::stoul(std::string(digits.substr(begin, end - begin)))));
    end = begin;
  }
  trim(a);
  return a;
}

inline std::string toDigits(const Limbs& a) {
  if (a.empty()) return "0";
  std::string s = std::to_string(a.back());
  char limb[16];
  for (std::size_t i = a.size() - 1; i-- > 0;) {
    std::snprintf(limb, sizeof limb, "%09u", a[i]);
    s += limb;
  }
  return s;
}

inline int compare(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

inline Limbs add(const Limbs& a, const Limbs& b) {
  Limbs r(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const std::uint64_t s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    r[i] = static_cast<std::uint32_t>(s % kBase);
    carry = s / kBase;
  }
  trim(r);
  return r;
}

// a - b for a >= b.
inline Limbs subtract(const Limbs& a, const Limbs& b) {
  Limbs r(a.size(), 0);
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t d = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
    borrow = d < 0;
    if (d < 0) d += kBase;
    r[i] = static_cast<std::uint32_t>(d);
  }
  trim(r);
  return r;
}

inline Limbs multiply(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  std::vector<std::uint64_t> r(a.size() + b.size() + 1, 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const std::uint64_t t = r[i + j] + static_cast<std::uint64_t>(a[i]) * b[j] + carry;
      r[i + j] = t % kBase;
      carry = t / kBase;
    }
    for (std::size_t k = i + b.size(); carry != 0; ++k) {
      const std::uint64_t t = r[k] + carry;
      r[k] = t % kBase;
      carry = t / kBase;
    }
  }
  Limbs out(r.begin(), r.end());
  trim(out);
  return out;
}

inline Limbs timesPowerOfTen(const Limbs& a, long k) {
  if (a.empty()) return a;
  Limbs r(static_cast<std::size_t>(k / 9), 0);
  r.insert(r.end(), a.begin(), a.end());
  std::uint32_t m = 1;
  for (long i = 0; i < k % 9; ++i) m *= 10;
  return multiply(r, Limbs{m});
}

// (-1)^negative x magnitude x 10^exponent.
struct Exact {
  bool negative = false;
  Limbs magnitude;
  long exponent = 0;
};

inline Exact exact(bool negative, std::string_view digits, long exponent) {
  return {negative, fromDigits(digits), exponent};
}

inline Exact sum(const Exact& a, const Exact& b) {
  const long e = std::min(a.exponent, b.exponent);
  const Limbs x = timesPowerOfTen(a.magnitude, a.exponent - e);
  const Limbs y = timesPowerOfTen(b.magnitude, b.exponent - e);
  if (a.negative == b.negative) return {a.negative, add(x, y), e};
  const int c = compare(x, y);
  if (c == 0) return {false, {}, e};
  return c > 0 ? Exact{a.negative, subtract(x, y), e} : Exact{b.negative, subtract(y, x), e};
}

inline Exact product(const Exact& a, const Exact& b) {
  return {a.negative != b.negative, multiply(a.magnitude, b.magnitude), a.exponent + b.exponent};
}

inline std::string text(const Exact& a) {
  return (a.negative ? "-" : "") + toDigits(a.magnitude) + "e" + std::to_string(a.exponent);
}

// The double nearest to a (glibc's strtod rounds correctly at any length).
inline double nearest(const Exact& a) { return std::strtod(text(a).c_str(), nullptr); }

// Reads printf's "-d.ddde+XX".
inline Exact fromScientific(const std::string& s) {
  const std::size_t e = s.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') digits += s[i];
  const long exponent = std::stol(s.substr(e + 1)) - static_cast<long>(digits.size()) + 1;
  return exact(s[0] == '-', digits, exponent);
}

// The decimal of p significant digits that reads back as x, if there is
// one: printf's correctly rounded one, or just above a power of two, where the
// doubles lie twice as far apart as just below, possibly the next one up.
inline bool readsBack(double x, int p, bool powerOfTwo, Exact& out) {
  char s[48];
  std::snprintf(s, sizeof s, "%.*e", p - 1, x);
  out = fromScientific(s);
  if (std::strtod(s, nullptr) == x) return true;
  if (!powerOfTwo || !(std::fabs(nearest(out)) < std::fabs(x))) return false;
  out = sum(out, Exact{out.negative, {1}, out.exponent});
  return nearest(out) == x;
}

// The shortest decimal that reads back as x (finite, nonzero). Away from
// powers of two, a precision that reads back means every higher one does too.
inline Exact shortest(double x) {
  int binaryExponent = 0;
  const bool powerOfTwo = std::fabs(std::frexp(x, &binaryExponent)) == 0.5;
  Exact found;
  if (powerOfTwo) {
    for (int p = 1; p <= 17; ++p)
      if (readsBack(x, p, true, found)) return found;
  }
  if (!readsBack(x, 15, false, found)) {
    if (!readsBack(x, 16, false, found)) readsBack(x, 17, false, found);
    return found;
  }
  Exact shorter;
  for (int p = 14; p >= 1 && readsBack(x, p, false, shorter); --p) found = shorter;
  return found;
}

inline bool isZero(const Exact& a) { return a.magnitude.empty(); }

// a x 10^k.
inline Exact shifted(Exact a, long k) {
  a.exponent += k;
  return a;
}

// a rounded to `places` places after the point, half away from zero: by its
// digits, the first one dropped deciding. A result of 0 is +0.
inline Exact roundedHalfAway(const Exact& a, int places) {
  if (isZero(a) || a.exponent >= -places) return a;
  const std::string digits = toDigits(a.magnitude);
  const long drop = -places - a.exponent;
  const long keep = static_cast<long>(digits.size()) - drop;
  const char first = keep >= 0 ? digits[static_cast<std::size_t>(keep)] : '0';
  Exact r = exact(a.negative, keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : "0", -places);
  if (first >= '5') r = sum(r, Exact{a.negative, {1}, -places});
  if (isZero(r)) r.negative = false;
  return r;
}

// Decimal long division of whole numbers: the quotient's digits, and whether
// a remainder is left.
inline std::string longDivision(const std::string& dividend, const Limbs& divisor, bool& remainder) {
  std::string q;
  Limbs rest;
  for (const char c : dividend) {
    rest = add(multiply(rest, Limbs{10}), Limbs{static_cast<std::uint32_t>(c - '0')});
    trim(rest);
    char digit = '0';
    while (compare(rest, divisor) >= 0) {
      rest = subtract(rest, divisor);
      ++digit;
    }
    q += digit;
  }
  remainder = !rest.empty();
  return q;
}

// The double nearest to a / b (b not 0). The quotient is cut after more and
// more digits until both ends of the interval it lies in read as the same
// double; rounding keeps order, so the quotient reads as that one too.
inline double nearestQuotient(const Exact& a, const Exact& b) {
  if (isZero(a)) return (a.negative != b.negative) ? -0.0 : 0.0;
  const std::string numerator = toDigits(a.magnitude);
  const long divisorDigits = static_cast<long>(toDigits(b.magnitude).size());
  for (long precision = 25;; precision += 25) {
    const long scale = std::max(0L, precision + divisorDigits - static_cast<long>(numerator.size()));
    bool remainder = false;
    const std::string q =
        longDivision(numerator + std::string(static_cast<std::size_t>(scale), '0'), b.magnitude, remainder);
    const Exact low{a.negative != b.negative, fromDigits(q), a.exponent - b.exponent - scale};
    if (!remainder) return nearest(low);
    const Exact high = sum(low, Exact{low.negative, {1}, low.exponent});
    if (nearest(low) == nearest(high)) return nearest(low);
  }
}

}  // namespace sumtrail::test::reference
