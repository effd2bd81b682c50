#include "engine/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace sumtrail {

namespace {

constexpr std::size_t kWidth = 14;

// A converted number before it is cut to the field. Conversions are right-
// aligned in at least 14 columns; rounding can make them longer.
struct Work {
  char text[32] = {};
  std::size_t length = 0;
};

// Right-aligns the raw conversion in a field of at least 14.
void place(Work& w, std::string_view raw) {
  const std::size_t pad = raw.size() < kWidth ? kWidth - raw.size() : 0;
  std::memset(w.text, ' ', pad);
  std::memcpy(w.text + pad, raw.data(), raw.size());
  w.length = pad + raw.size();
  w.text[w.length] = 0;
}

// Fixed point with `places` decimals, like "%14.*lf" in the C locale.
void fixed(Work& w, double x, int places) {
  char raw[24];
  const auto r = std::to_chars(raw, raw + sizeof raw, x, std::chars_format::fixed, places);
  place(w, std::string_view(raw, static_cast<std::size_t>(r.ptr - raw)));
}

// Scientific with `places` decimals and an exponent of a sign and three
// digits ("E+014"), like "%14.*lE" with a three-digit exponent.
void scientific(Work& w, double x, int places) {
  char raw[24];
  const auto r = std::to_chars(raw, raw + sizeof raw, x, std::chars_format::scientific, places);
  const std::string_view converted(raw, static_cast<std::size_t>(r.ptr - raw));
  const std::size_t e = converted.find('e');
  // mantissa, "E", the exponent's sign, then its digits widened to three
  char out[24];
  std::size_t n = 0;
  for (std::size_t i = 0; i < e; ++i) out[n++] = converted[i];
  out[n++] = 'E';
  out[n++] = converted[e + 1];
  const std::string_view digits = converted.substr(e + 2);
  for (std::size_t i = digits.size(); i < 3; ++i) out[n++] = '0';
  for (char c : digits) out[n++] = c;
  place(w, std::string_view(out, n));
}

// Length of the run of number characters at the start of the text.
std::size_t numberRun(const Work& w) {
  constexpr std::string_view kNumberChars = "01234567890.eE+-";
  std::size_t n = 0;
  while (n < w.length && kNumberChars.find(w.text[n]) != std::string_view::npos) ++n;
  return n;
}

// Fixed point with p decimals while p >= 0, scientific with 6 once below.
void fixedOrScientific(Work& w, double x, int p) {
  if (p >= 0)
    fixed(w, x, p);
  else
    scientific(w, x, 6);
}

// Fewer decimals until the text fits the 14 columns.
void fitWidth(Work& w, double x, int p) {
  while (numberRun(w) > kWidth) fixedOrScientific(w, x, --p);
}

// Drops trailing zeros of the mantissa, and its point when nothing follows
// it, keeping an exponent where it stands.
void trimZeros(Work& w) {
  const std::string_view text(w.text, w.length);
  if (text.find('.') == std::string_view::npos) return;
  const std::size_t exponent = text.find_first_of("Ee");
  const std::size_t mantissaEnd = exponent == std::string_view::npos ? text.size() : exponent;  // one past
  std::size_t keep = mantissaEnd;  // one past the last kept character
  while (keep > 0 && text[keep - 1] == '0') --keep;
  if (keep > 0 && text[keep - 1] == '.') --keep;
  const std::size_t k = mantissaEnd - keep;
  if (k == 0) return;
  std::memmove(w.text + k, w.text, keep);
  std::memset(w.text, ' ', k);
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
  place(w, text);
  return finish(w);
}

}  // namespace

// The conversions do not depend on the locale. Values beyond the range of a
// double are shown as "Infinity", "-Infinity" and "Not a number", right-
// aligned; a negative zero as 0. Places outside what the options screen
// allows are held to 0-12 (Decimal) and 0-6 (Scientific), so the text always
// fits its 14 columns.
NumberText formatNumber(double x, NumberFormat format, int places) {
  if (std::isnan(x)) return special("Not a number");
  if (std::isinf(x)) return special(x > 0 ? "Infinity" : "-Infinity");
  if (x == 0) x = 0.0;  // a negative zero is shown as 0
  Work w;
  int p = fittingDecimals(x);
  switch (format) {
    case NumberFormat::Decimal:
      p = std::min(p, std::clamp(places, 0, 12));
      fixedOrScientific(w, x, p);
      fitWidth(w, x, p);
      break;
    case NumberFormat::Scientific:
      if (x == 0)
        fixed(w, x, 0);
      else
        scientific(w, x, std::clamp(places, 0, 6));
      break;
    case NumberFormat::Automatic:
    default:
      if (p < 0)
        scientific(w, x, 6);
      else if (x == 0 || x >= 0.000001 || x <= -0.00001)
        fixed(w, x, p);
      else
        scientific(w, x, 6);
      fitWidth(w, x, p);
      trimZeros(w);
      break;
  }
  return finish(w);
}

}  // namespace sumtrail
