#include "engine/functions.h"

#include <cmath>
#include <cstdint>

#include "engine/binary.h"
#include "engine/operators.h"

namespace sumtrail {

namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kCubeRootExponent = 0.3333333333333333;

// x modulo `modulus` with the sign of x, for a whole x that fits 32 bits;
// false when x is not such a value (the general formula is used then).
bool wholeRemainder(double x, std::int32_t modulus, std::int32_t& remainder) {
  if (!(std::floor(x) == x && std::fabs(x) <= 2147483647.0)) return false;
  remainder = static_cast<std::int32_t>(x) % modulus;
  return true;
}

double toAngle(double radians, AngleUnit unit) {
  return unit == AngleUnit::Degrees ? radians * kRadiansToDegrees : radians;
}

}  // namespace

double cosDegrees(double x) {
  std::int32_t k;
  if (wholeRemainder(x, 360, k) && (k == 90 || k == 270)) return 0.0;
  return std::cos(x * kDegreesToRadians);
}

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
    wholeRemainder(x, 180, m);
    if (m == 45) return 1.0;
    if (m == 135) return -1.0;
  }
  return std::tan(x * kDegreesToRadians);
}

FunctionOutcome applyFunction(std::string_view op, double& r, AngleUnit unit) {
  const bool degrees = unit == AngleUnit::Degrees;
  if (op == "ABS") r = std::fabs(r);
  else if (op == "ARCCOS") r = toAngle(std::acos(r), unit);
  else if (op == "ARCSIN") r = toAngle(std::asin(r), unit);
  else if (op == "ARCTAN") r = toAngle(std::atan(r), unit);
  else if (op == "CLEAR") r = 0.0;
  else if (op == "COS") r = degrees ? cosDegrees(r) : std::cos(r);
  else if (op == "COSH") r = std::cosh(r);
  else if (op == "CUBEROOT") r = std::pow(r, kCubeRootExponent);
  else if (op == "EXP") r = std::exp(r);
  else if (op == "!") r = factorial(r);
  else if (op == "LN") r = std::log(r);
  else if (op == "LOG") r = std::log10(r);
  else if (op == "1/X") r = 1 / r;
  else if (op == "SIN") r = degrees ? sinDegrees(r) : std::sin(r);
  else if (op == "SINH") r = std::sinh(r);
  else if (op == "SQRT") r = std::sqrt(r);
  else if (op == "TAN") r = degrees ? tanDegrees(r) : std::tan(r);
  else if (op == "TANH") r = std::tanh(r);
  else if (const int j = besselOrder(op, 'J'); j >= 0) r = jn(j, r);
  else if (const int y = besselOrder(op, 'Y'); y >= 0) r = yn(y, r);
  else if (op == "ZAP") {
    r = 0.0;
    return FunctionOutcome::Zap;
  } else return FunctionOutcome::NotAFunction;
  return FunctionOutcome::Applied;
}

bool zapSession(Session& session, PrintSetup& print) {
  // The new lines are made before the old ones go, so a failure keeps them.
  LineStore fresh;
  fresh.blockLimit = session.lines.blockLimit;
  if (!growStore(fresh, 20)) return false;
  session.lines = std::move(fresh);
  session.cursor = Cursor{};
  session.filledExtent = 0;
  session.lastLine = -1;
  session.pageCount = 0;
  session.modified = false;
  session.sessionPath.clear();
  session.exitKey = KeyName::None;
  session.highlightPending = true;
  session.runningValue = 0.0;
  session.memories.fill(0.0);
  session.lastStoredMemory = 0;
  blankPrintTitles(print);
  return true;
}

}  // namespace sumtrail
