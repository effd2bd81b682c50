/*
 * Checks that formatNumber fills a field of exactly 14 characters, right-aligned and closed by a
 * terminator, in each of its three formats. The two tables compare whole texts: shown() formats a
 * value and verifies the field, and rightAligned() pads the expected text to the same width. The
 * last test drops the expected texts and sweeps formats, places and signs for the width alone.
 */
#include "engine/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace sumtrail {
namespace {

constexpr NumberFormat kAuto = NumberFormat::Automatic;
constexpr NumberFormat kDec = NumberFormat::Decimal;
constexpr NumberFormat kSci = NumberFormat::Scientific;

// Automatic drops trailing zeros whatever places says, so 12.5 with 5 places is expected as
// "12.5", where Decimal pads 1 to "1.00000".
struct FormatCase {
  NumberFormat format;
  int places;
  double value;
  const char* shown;  // without the blanks that right-align it
};

std::string shown(double value, NumberFormat format, int places) {
  const NumberText t = formatNumber(value, format, places);
  EXPECT_EQ(t[14], '\0');
  const std::string text(t.data(), 14);
  // Measuring up to the first terminator catches one that comes too early, which the test of t[14]
  // alone would miss. These are EXPECTs because an ASSERT cannot be used in a function that
  // returns a value.
  EXPECT_EQ(std::string(t.data()).size(), 14u) << '"' << text << '"';
  return text;
}

std::string rightAligned(const char* text) {
  const std::string s(text);
  // The text must not exceed 14 characters: the subtraction is unsigned and would wrap to a huge
  // count, making the string constructor throw.
  return std::string(14 - s.size(), ' ') + s;
}

TEST(FormatNumber, Examples) {
  // The minus sign takes one of the 14 characters, so negative values leave fixed point a power of
  // ten earlier at both ends: 1e13 still fits but -1e13 becomes scientific, and 1e-6 stays fixed
  // where -5e-6 does not. For the same reason 1/3 shows twelve decimals and -1/3 only eleven.
  const FormatCase cases[] = {
      {kAuto, 5, 0, "0"},
      {kAuto, 5, 1, "1"},
      {kAuto, 5, -1, "-1"},
      {kAuto, 5, 100, "100"},
      {kAuto, 5, 1.0 / 3, "0.333333333333"},
      {kAuto, 5, -1.0 / 3, "-0.33333333333"},
      {kAuto, 5, 0.1 + 0.2, "0.3"},
      {kAuto, 5, 12.5, "12.5"},
      {kAuto, 5, 123.25, "123.25"},
      {kAuto, 5, 1e-6, "0.000001"},
      {kAuto, 5, 5e-7, "5E-007"},
      {kAuto, 5, -1e-5, "-0.00001"},
      {kAuto, 5, -5e-6, "-5E-006"},
      {kAuto, 5, 1e13, "10000000000000"},
      {kAuto, 5, 1e14, "1E+014"},
      {kAuto, 5, -1e12, "-1000000000000"},
      {kAuto, 5, -1e13, "-1E+013"},
      {kAuto, 5, 9.9999999999999, "10"},
      {kAuto, 5, 1.7e308, "1.7E+308"},
      {kDec, 5, 1, "1.00000"},
      {kDec, 2, 2.0 / 3, "0.67"},
      {kDec, 3, 12.5, "12.500"},
      {kDec, 5, 0, "0"},
      {kDec, 5, 1e14, "1.000000E+014"},
      {kDec, 5, -1e-6, "-0.00000"},
      {kDec, 12, 123.456, "123.4560000000"},
      {kDec, 2, 2.718, "2.72"},
      {kSci, 3, 100, "1.000E+002"},
      {kSci, 3, 123.4, "1.234E+002"},
      {kSci, 3, 0, "0"},
      {kSci, 6, -1.0 / 3, "-3.333333E-001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shown(c.value, c.format, c.places), rightAligned(c.shown))
        << "format " << static_cast<int>(c.format) << " places " << c.places << " value " << c.value;
}

TEST(FormatNumber, EdgeCases) {
  // Places are cut to what fits. With -123456789012.5 the sign and twelve digits use 13
  // characters, leaving room for a point but no digit after it, so the value is rounded to a whole
  // number. Scientific stops at 6 places, since "-3.333333E-001" already fills the field.
  const FormatCase cases[] = {
      // zero is a single 0 in every format and with any places
      {kDec, 0, 0, "0"},
      {kDec, 12, 0, "0"},
      {kSci, 0, 0, "0"},
      {kSci, 6, 0, "0"},
      // the two small thresholds of Automatic
      {kAuto, 5, 9.9e-7, "9.9E-007"},
      {kAuto, 5, -9.9e-6, "-9.9E-006"},
      {kAuto, 5, 0.00001, "0.00001"},
      // the largest fixed-point values
      {kAuto, 5, 99999999999999, "99999999999999"},
      {kAuto, 5, -9999999999999, "-9999999999999"},
      {kAuto, 5, 123456789012.5, "123456789012.5"},
      {kAuto, 5, -123456789012.5, "-123456789012"},  // an exact tie rounds to even
      // fewer places when the value would not fit; scientific beyond 14 digits
      {kDec, 12, 123.456, "123.4560000000"},
      {kDec, 12, 0.5, "0.500000000000"},
      {kDec, 12, -0.5, "-0.50000000000"},
      {kDec, 0, 2.5, "2"},
      {kDec, 5, -1e13, "-1.000000E+013"},
      {kDec, 0, 1e20, "1.000000E+020"},
      {kDec, 5, 9.9999999999999, "10.00000"},
      {kDec, 12, 9.9999999999999, "10.00000000000"},
      // scientific without a point, and small and large exponents
      {kSci, 0, 100, "1E+002"},
      {kSci, 2, 1e-300, "1.00E-300"},
      {kSci, 6, -1.7e308, "-1.700000E+308"},
      {kSci, 1, 5, "5.0E+000"},
      {kAuto, 5, 4.9e-324, "4.940656E-324"},
      {kAuto, 5, -2.5e-100, "-2.5E-100"},
      // trimming keeps the exponent where it stands
      {kAuto, 5, 1.5e20, "1.5E+020"},
      {kAuto, 5, 1.234567e-7, "1.234567E-007"},
      // a negative zero is shown as 0
      {kAuto, 5, -0.0, "0"},
      {kDec, 5, -0.0, "0"},
      {kSci, 3, -0.0, "0"},
      // values beyond the range of a double
      {kAuto, 5, std::numeric_limits<double>::infinity(), "Infinity"},
      {kDec, 5, -std::numeric_limits<double>::infinity(), "-Infinity"},
      {kSci, 3, std::numeric_limits<double>::quiet_NaN(), "Not a number"},
      // places the options screen never allows still give 14 characters
      {kSci, 9, -1.0 / 3, "-3.333333E-001"},
      {kDec, 40, 1.0 / 3, "0.333333333333"},
      {kDec, -2, 2.5, "2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shown(c.value, c.format, c.places), rightAligned(c.shown))
        << "format " << static_cast<int>(c.format) << " places " << c.places << " value " << c.value;
}

TEST(FormatNumber, AlwaysFourteenCharacters) {
  // Several values gain a digit when rounded: 99999999999999.5 becomes 1 followed by 14 zeros, 15
  // digits, so a width decided before rounding would come out wrong.
  const double values[] = {
      0,    1,     -1,    1.0 / 3, -2.0 / 3, 9.99999999999995, -9.9999999999995, 99999999999999.5, -9999999999999.5,
      1e-7, -1e-6, 1e300, -1e300,  5e-324,   0.999999999999999};
  for (NumberFormat f : {kAuto, kDec, kSci}) {
    for (int places = 0; places <= 12; ++places) {
      for (double v : values) {
        // The sign loop also turns 0 into a negative zero.
        for (double sign : {1.0, -1.0}) {
          const NumberText t = formatNumber(sign * v, f, places);
          EXPECT_EQ(std::string(t.data()).size(), 14u)
              << "format " << static_cast<int>(f) << " places " << places << " value " << sign * v;
        }
      }
    }
  }
}

}  // namespace
}  // namespace sumtrail
