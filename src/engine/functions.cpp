/*
 * Applies a named operator to the running value. Most names map to plain functions through a
 * table, while the operators that need more are handled directly: TOTAL and GT share the caller's
 * grand total, ZAP signals the caller, and the Bessel operators carry their order in the text. In
 * degrees, the trigonometric entries go through helpers that return exact results at certain whole
 * angles, where converting to radians would leave a small rounding error.
 */
#include "engine/functions.h"

#include <cmath>
#include <cstdint>

#include "engine/binary.h"
#include "engine/decimal.h"
#include "engine/operators.h"

namespace sumtrail {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
// pow gives NaN for a negative base with a fractional exponent; checkOperatorEntry refuses
// CUBEROOT below 0.
constexpr double kCubeRootExponent = 0.3333333333333333;

// x modulo `modulus` with the sign of x, for a whole x that fits 32 bits;
// false when x is not such a value (the general formula is used then).
bool wholeRemainder(double x, std::int32_t modulus, std::int32_t& remainder) {
  // NaN fails the first test and infinity the second, so the cast below stays in range.
  if (!(std::floor(x) == x && std::fabs(x) <= 2147483647.0)) return false;
  remainder = static_cast<std::int32_t>(x) % modulus;
  return true;
}

// The inverse functions give radians; in degrees they are converted.
double toAngle(double radians, bool degrees) { return degrees ? radians * kRadiansToDegrees : radians; }

struct NamedFunction {
  std::string_view name;
  double (*apply)(double r, bool degrees);
};

}  // namespace

double cosDegrees(double x) {
  std::int32_t k;
  if (wholeRemainder(x, 360, k) && (k == 90 || k == 270)) return 0.0;
  return std::cos(x * kDegreesToRadians);
}

// 540 leaves 180 and gives exactly 0; the sine of the rounded radians would be tiny but not 0.
double sinDegrees(double x) {
  std::int32_t k;
  if (wholeRemainder(x, 360, k) && (k == 0 || k == 180)) return 0.0;
  return std::sin(x * kDegreesToRadians);
}

double tanDegrees(double x) {
  std::int32_t k;
  if (wholeRemainder(x, 360, k)) {
    if (k == 0 || k == 180) return 0.0;
    std::int32_t m;
    // The return value needs no check, as the same x passed just above. The tangent repeats every
    // 180 degrees: 225 leaves 45 and gives 1.
    wholeRemainder(x, 180, m);
    if (m == 45) return 1.0;
    if (m == 135) return -1.0;
  }
  return std::tan(x * kDegreesToRadians);
}

namespace {

constexpr NamedFunction kFunctions[] = {
    {"ABS", [](double r, bool) { return std::fabs(r); }},
    {"ARCCOS", [](double r, bool d) { return toAngle(std::acos(r), d); }},
    {"ARCSIN", [](double r, bool d) { return toAngle(std::asin(r), d); }},
    {"ARCTAN", [](double r, bool d) { return toAngle(std::atan(r), d); }},
    {"CLEAR", [](double, bool) { return 0.0; }},
    {"COS", [](double r, bool d) { return d ? cosDegrees(r) : std::cos(r); }},
    {"COSH", [](double r, bool) { return std::cosh(r); }},
    {"CUBEROOT", [](double r, bool) { return std::pow(r, kCubeRootExponent); }},
    {"EXP", [](double r, bool) { return std::exp(r); }},
    {"!", [](double r, bool) { return factorial(r); }},
    {"LN", [](double r, bool) { return std::log(r); }},
    {"LOG", [](double r, bool) { return std::log10(r); }},
    {"1/X", [](double r, bool) { return 1 / r; }},
    {"SIN", [](double r, bool d) { return d ? sinDegrees(r) : std::sin(r); }},
    {"SINH", [](double r, bool) { return std::sinh(r); }},
    {"SQRT", [](double r, bool) { return std::sqrt(r); }},
    {"TAN", [](double r, bool d) { return d ? tanDegrees(r) : std::tan(r); }},
    {"TANH", [](double r, bool) { return std::tanh(r); }},
};

const NamedFunction* findFunction(std::string_view op) {
  // front() on an empty text is undefined.
  if (op.empty()) return nullptr;
  for (const NamedFunction& f : kFunctions)
    if (f.name.front() == op.front() && f.name == op) return &f;
  return nullptr;
}

}  // namespace

bool isNamedFunction(std::string_view op) {
  return op == "ZAP" || op == "TOTAL" || op == "GT" || findFunction(op) != nullptr;
}

bool isTotal(std::string_view op) { return op == "TOTAL" || op == "GT"; }

double carriedPast(std::string_view op, double r) { return op == "TOTAL" ? 0.0 : r; }

FunctionOutcome applyFunction(std::string_view op, double& r, AngleUnit unit, double& grandTotal) {
  const bool degrees = unit == AngleUnit::Degrees;
  if (op == "TOTAL") {
    grandTotal = decimalSum(grandTotal, r);
  } else if (op == "GT") {
    // r takes the sum before it is cleared: after TOTAL lines of 10 and 5, GT gives 15.
    r = grandTotal;
    grandTotal = 0.0;
  } else if (const int j = besselOrder(op, 'J'); j >= 0) {
    // Order 0 is valid, so a match is tested with >= 0.
    r = jn(j, r);
  } else if (const int y = besselOrder(op, 'Y'); y >= 0) {
    r = yn(y, r);
  } else if (op == "ZAP") {
    r = 0.0;  // the caller clears the tape
    return FunctionOutcome::Zap;
  } else {
    // Looked up last; without a match, r and grandTotal are both untouched.
    const NamedFunction* f = findFunction(op);
    if (f == nullptr) return FunctionOutcome::NotAFunction;
    r = f->apply(r, degrees);
  }
  return FunctionOutcome::Applied;
}

}  // namespace sumtrail
