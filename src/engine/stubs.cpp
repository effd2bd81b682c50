// Placeholders until the engine is built; each goes as its real version lands.
#include <cmath>

#include "engine/binary.h"
#include "engine/decimal.h"
#include "engine/functions.h"
#include "engine/memories.h"
#include "engine/number_entry.h"
#include "engine/operators.h"
#include "engine/recalc.h"
#include "worksheet/number_format.h"

namespace sumtrail {

OperatorClass classifyOperator(std::string_view) { return {}; }
bool isValidOperator(std::string_view) { return true; }
// -1 rather than 0 says "no Bessel operator", because 0 would name order 0.
int besselOrder(std::string_view, char) { return -1; }
// Memories count from 1, so 0 can stand for "not a store".
int storeNumber(std::string_view) { return 0; }
bool isValidNumber(std::string_view) { return true; }
int checkNumberEntry(std::string_view, std::string_view, double, const Memories&) { return 0; }
int checkOperatorEntry(std::string_view, std::string_view, double, const Memories&) { return 0; }
double previousResult(const Session& s, int line) { return line == 0 ? 0.0 : s.lines.result(line - 1); }
double numberValue(std::string_view, const Memories&) { return 0; }
// The text is ignored and the sum is made in binary floating point, so 0.1 + 0.2 carries the usual
// rounding error.
double decimalAdd(std::string_view, double r, double v) { return r + v; }
double decimalSubtract(std::string_view, double r, double v) { return r - v; }
double decimalMultiply(std::string_view, double r, double v) { return r * v; }
// The running value is passed by reference and left alone, so the line's result equals the value
// it started from.
void evaluateBinaryLine(std::string_view, std::string_view, double&, const Memories&) {}
double factorial(double) { return 1; }
int binomialTooLarge(double, double) { return 1; }
double binomialCoefficient(double, double) { return 1; }
double poissonProbability(double, double) { return 0; }
FunctionOutcome applyFunction(std::string_view, double&, AngleUnit) { return FunctionOutcome::NotAFunction; }
double cosDegrees(double x) { return std::cos(x); }
double sinDegrees(double x) { return std::sin(x); }
double tanDegrees(double x) { return std::tan(x); }
bool zapSession(Session&, PrintSetup&) { return true; }
// False reports that nothing was stored; the memories and the last stored number keep their
// values.
bool storeMemory(std::string_view, double, Memories&, int&) { return false; }
// A default outcome has no redraw flag set, no stored memory and no ZAP reached, so a caller sees
// nothing to do.
RecalcOutcome recalculateAll(Session&, const Settings&, PrintSetup&) { return {}; }
RecalcOutcome recalcAfterNumberEdit(Session&, const Settings&, PrintSetup&) { return {}; }
RecalcOutcome recalcAfterOperatorEdit(Session&, const Settings&, PrintSetup&) { return {}; }
NumberText formatNumber(double, NumberFormat, int) {
  // Value-initialising sets all 15 bytes to zero. The loop blanks columns 0 to 12, the digit takes
  // column 13, and byte 14 remains the terminator.
  NumberText t{};
  for (int i = 0; i < 13; ++i) t[i] = ' ';
  t[13] = '0';
  return t;
}

}  // namespace sumtrail
