// Function operators, which act on the running value alone, and ZAP.
#pragma once

#include <string_view>

#include "records/session.h"
#include "records/settings.h"

namespace sumtrail {

enum class FunctionOutcome {
  NotAFunction,  // the text names no function; the running value is unchanged
  Applied,       // the running value was replaced
  Zap,           // the text is ZAP: the running value is 0 and the caller clears the tape
};

FunctionOutcome applyFunction(std::string_view op, double& r, AngleUnit unit);
// True for the names of the function table and ZAP (not the Bessel operators).
bool isNamedFunction(std::string_view op);

double cosDegrees(double x);
double sinDegrees(double x);
double tanDegrees(double x);

}  // namespace sumtrail
