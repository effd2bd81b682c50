// Number values and the decimal-exact sum, difference and product.
#pragma once

#include <string_view>

#include "records/session.h"
#include "engine/exact_decimal.h"

namespace sumtrail {

// Value of a number text accepted by isValidNumber; a memory reference reads
// the memory's current content.
double numberValue(std::string_view text, const Memories& memories);

// A number text as the exact rule below reads it: a typed number whose digits
// fit an operand is the decimal it spells (`spelled`); for anything else (a
// memory reference, a text without digits or with more than an operand holds)
// only its value counts.
struct SpelledNumber {
  Decimal decimal;
  bool spelled = false;
};
SpelledNumber spelledNumber(std::string_view text);

// The decimal of a running value, kept by the line that made it: where the
// exact result of a + - * is itself the shortest decimal of the double it
// rounds to, the next line can take it instead of writing out the double.
struct RunningDecimal {
  double value = 0;  // the double it belongs to
  Decimal decimal;
  bool known = false;
};

// r + v, r - v and r * v for the number text t whose value is v: each operand
// taken as a decimal (t as the decimal it spells, whatever its exponent, a
// memory reference and the running value r as the shortest decimal that reads
// back as the double), the exact result rounded once to the nearest double, so
// it overflows or underflows only where that result does: 1E300 * 1E-400 is
// 1E-100. Where r or a memory is a zero, an infinity or NaN, or t spells 0,
// IEEE arithmetic decides, a typed number counting as the finite number it
// is: 0 * 1E400 is 0 and an infinity less 1E400 stays infinite. `carry` holds
// r's decimal where known, and receives the result's.
double decimalAdd(std::string_view t, double r, double v, RunningDecimal& carry);
double decimalSubtract(std::string_view t, double r, double v, RunningDecimal& carry);
double decimalMultiply(std::string_view t, double r, double v, RunningDecimal& carry);

// The same for a number already read (the operand cache's); t's value is v.
double decimalAdd(const SpelledNumber& t, double r, double v, RunningDecimal& carry);
double decimalSubtract(const SpelledNumber& t, double r, double v, RunningDecimal& carry);
double decimalMultiply(const SpelledNumber& t, double r, double v, RunningDecimal& carry);

// The same for a running value whose decimal is not known.
double decimalAdd(std::string_view t, double r, double v);
double decimalSubtract(std::string_view t, double r, double v);
double decimalMultiply(std::string_view t, double r, double v);

// The percent forms by the same rule, for a number already read, r and t taken as decimals as above and
// each exact result rounded once: r x n / 100 ("%"), r + r x n / 100 ("+%"),
// r - r x n / 100 ("-%") and 100 x r / (100 + n) ("NET%"), whose numerator
// and denominator are formed exactly for the one division. Where IEEE
// arithmetic decides, they are r x v / 100, r x (1 + v / 100),
// r x (1 - v / 100) and r / (1 + v / 100), an infinite or zero r taking the
// sign of the exact factor; NET% at n = -100 is r / 0.
double decimalPercent(const SpelledNumber& t, double r, double v, RunningDecimal& carry);
double decimalAddPercent(const SpelledNumber& t, double r, double v, RunningDecimal& carry);
double decimalSubtractPercent(const SpelledNumber& t, double r, double v, RunningDecimal& carry);
double decimalNetOfPercent(const SpelledNumber& t, double r, double v, RunningDecimal& carry);

// The places a ROUND line's number asks for, -12 to 12: a typed number must
// spell a whole number, a memory hold one (a text without digits, whose value
// is 0, asks for 0). kNoPlaces for anything else.
inline constexpr int kMostPlaces = 12;
inline constexpr int kNoPlaces = 99;
int roundingPlaces(std::string_view t, double v);
int roundingPlaces(const SpelledNumber& t, double v);
// r's decimal rounded to those places, half away from zero, then the nearest
// double; a zero, an infinity and NaN stay as they are. NaN when the number
// asks for no places roundingPlaces accepts.
double decimalRound(const SpelledNumber& t, double r, double v, RunningDecimal& carry);

// a + b, each as the shortest decimal that reads back as it, rounded once;
// IEEE arithmetic where either is 0, infinite or NaN.
double decimalSum(double a, double b);

}  // namespace sumtrail
