#include "worksheet/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace sumtrail {

namespace {

constexpr int kWidth = 14;

// A converted number before it is cut to the field. Conversions are right-
// aligned in at least 14 columns; rounding can make them longer.
struct Work {
  char text[32] = {};
  int length = 0;
};

// Right-aligns `n` characters of raw in a field of at least 14.
void place(Work& w, const char* raw, int n) {
  const int pad = n < kWidth ? kWidth - n : 0;
  std::memset(w.text, ' ', static_cast<std::size_t>(pad));
  std::memcpy(w.text + pad, raw, static_cast<std::size_t>(n));
  w.length = pad + n;
  w.text[w.length] = 0;
}

// Fixed point with `places` decimals, like "%14.*lf" in the C locale.
void fixed(Work& w, double x, int places) {
  char raw[32];
  const auto r = std::to_chars(raw, raw + sizeof raw, x, std::chars_format::fixed, places);
  place(w, raw, static_cast<int>(r.ptr - raw));
}

// Scientific with `places` decimals and an exponent of a sign and three
// digits ("E+014"), like "%14.*lE" with a three-digit exponent.
void scientific(Work& w, double x, int places) {
  char raw[32];
  const auto r = std::to_chars(raw, raw + sizeof raw, x, std::chars_format::scientific, places);
  int n = static_cast<int>(r.ptr - raw);
  char* e = static_cast<char*>(std::memchr(raw, 'e', static_cast<std::size_t>(n)));
  *e = 'E';
  const int expDigits = n - static_cast<int>(e - raw) - 2;  // after "E" and the sign
  if (expDigits < 3) {
    char* digits = e + 2;
    const int add = 3 - expDigits;
    std::memmove(digits + add, digits, static_cast<std::size_t>(expDigits));
    std::memset(digits, '0', static_cast<std::size_t>(add));
    n += add;
  }
  place(w, raw, n);
}

// Length of the run of number characters at the start of the text.
int numberRun(const Work& w) {
  constexpr std::string_view kNumberChars = "01234567890.eE+-";
  int n = 0;
  while (n < w.length && kNumberChars.find(w.text[n]) != std::string_view::npos) ++n;
  return n;
}

// Fixed point with p decimals while p >= 0, scientific with 6 once below.
void fixedOrScientific(Work& w, double x, int p) {
  if (p >= 0) fixed(w, x, p);
  else scientific(w, x, 6);
}

// Fewer decimals until the text fits the 14 columns.
void fitWidth(Work& w, double x, int p) {
  while (numberRun(w) > kWidth) fixedOrScientific(w, x, --p);
}

// Drops trailing zeros of the mantissa, and its point when nothing follows
// it, keeping an exponent where it stands.
void trimZeros(Work& w) {
  if (std::memchr(w.text, '.', static_cast<std::size_t>(w.length)) == nullptr) return;
  int end = w.length - 1;
  for (int i = 0; i < w.length; ++i) {
    if (w.text[i] == 'E' || w.text[i] == 'e') {
      end = i - 1;
      break;
    }
  }
  int k = 0;
  for (int i = end; i >= 0 && w.text[i] == '0'; --i) ++k;
  if (end - k >= 0 && w.text[end - k] == '.') ++k;
  if (k == 0) return;
  std::memmove(w.text + k, w.text, static_cast<std::size_t>(end + 1 - k));
  std::memset(w.text, ' ', static_cast<std::size_t>(k));
}

// Decimals that fit beside the integer digits (and a minus sign).
int fittingDecimals(double x) {
  int p = 12;
  if (std::fabs(x) >= 1) p = 12 - static_cast<int>(std::floor(std::log10(std::fabs(x))));
  if (x < 0) p = p - 1;
  if (p == -1) p = 0;
  if (x == 0) p = 0;
  return p;
}

NumberText finish(const Work& w) {
  NumberText out{};
  // Every path above ends at 14 characters; the copy takes no more.
  std::memcpy(out.data(), w.text + (w.length > kWidth ? w.length - kWidth : 0), kWidth);
  out[kWidth] = 0;
  return out;
}

NumberText special(std::string_view text) {
  Work w;
  place(w, text.data(), static_cast<int>(text.size()));
  return finish(w);
}

}  // namespace

NumberText formatNumber(double x, NumberFormat format, int places) {
  if (std::isnan(x)) return special("Not a number");
  if (std::isinf(x)) return special(x > 0 ? "Infinity" : "-Infinity");
  if (x == 0) x = 0.0;  // a negative zero is shown as 0
  Work w;
  int p = fittingDecimals(x);
  switch (format) {
    case NumberFormat::Decimal:
      p = std::min(p, places < 0 ? 0 : places);
      fixedOrScientific(w, x, p);
      fitWidth(w, x, p);
      break;
    case NumberFormat::Scientific:
      if (x == 0) fixed(w, x, 0);
      else scientific(w, x, places < 0 ? 0 : places > 6 ? 6 : places);
      break;
    case NumberFormat::Automatic:
    default:
      if (p < 0) scientific(w, x, 6);
      else if (x == 0 || x >= 0.000001 || x <= -0.00001) fixed(w, x, p);
      else scientific(w, x, 6);
      fitWidth(w, x, p);
      trimZeros(w);
      break;
  }
  return finish(w);
}

}  // namespace sumtrail
