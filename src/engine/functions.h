// Function operators, which act on the running value alone, the totals
// TOTAL and GT, and ZAP.
#pragma once

#include <string_view>

#include "records/session.h"
#include "records/settings.h"

namespace sumtrail {

enum class FunctionOutcome {
  NotAFunction,  // the text names no function; the running value is unchanged
  Applied,       // the running value was replaced (TOTAL keeps it as the line's result)
  Zap,           // the text is ZAP: the running value is 0 and the caller clears the tape
};

// grandTotal is the sum of the TOTAL results since the last GT line: TOTAL
// adds r to it and leaves r as the line's result, GT makes r the grand total
// and starts it again from 0.
FunctionOutcome applyFunction(std::string_view op, double& r, AngleUnit unit, double& grandTotal);
// True for the names of the function table, the totals and ZAP (not the
// Bessel operators).
bool isNamedFunction(std::string_view op);
// TOTAL and GT, whose result is a total: a listing prints it in the number
// column.
bool isTotal(std::string_view op);
// The value a line with this operator hands the next one instead of its
// result, r: 0 after a TOTAL line.
double carriedPast(std::string_view op, double r);

double cosDegrees(double x);
double sinDegrees(double x);
double tanDegrees(double x);

}  // namespace sumtrail
