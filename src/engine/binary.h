// Binary operators, powers and statistics.
#pragma once

#include <string_view>

#include "engine/decimal.h"
#include "records/line_operand.h"
#include "records/session.h"

namespace sumtrail {

inline constexpr double LOG_LIMIT = 709.7268;
inline constexpr double LOG_FLOOR = -708.66558;

// Applies the line's binary operator and number to the running value r.
void evaluateBinaryLine(std::string_view op, std::string_view number, double& r, const Memories& memories);
// The same, with the running value's decimal carried from line to line.
void evaluateBinaryLine(std::string_view op, std::string_view number, double& r, const Memories& memories,
                        RunningDecimal& carry);
// The same for the operand the line's texts were read into.
void evaluateBinaryLine(const LineOperand& line, double& r, const Memories& memories, RunningDecimal& carry);

double factorial(double x);
// +1 when the binomial coefficient of n over k fits a double, -1 when not.
int binomialTooLarge(double n, double k);
double binomialCoefficient(double n, double k);
// P(X = k) for a Poisson variable with parameter lambda.
double poissonProbability(double lambda, double k);

}  // namespace sumtrail
