// Function operators, which act on the running value alone, and ZAP.
#pragma once

#include <string_view>

#include "records/session.h"
#include "records/settings.h"

namespace sumtrail {

enum class FunctionOutcome {
  NotAFunction,  // the text names no function; the running value is unchanged
  Applied,       // the running value was replaced
  Zap,           // the text is ZAP: the caller replaces the session (zapSession)
};

FunctionOutcome applyFunction(std::string_view op, double& r, AngleUnit unit);
// True for the names of the function table and ZAP (not the Bessel operators).
bool isNamedFunction(std::string_view op);

double cosDegrees(double x);
double sinDegrees(double x);
double tanDegrees(double x);

// Replaces the session with a new blank one of 20 lines, keeping the settings
// and the paste buffer; blanks the print title and header lines. The caller
// redraws the worksheet. Returns false when the 20 lines cannot be allocated
// (the old lines are then kept).
bool zapSession(Session& session, PrintSetup& print);

}  // namespace sumtrail
