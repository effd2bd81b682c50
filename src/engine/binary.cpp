#include "engine/binary.h"

#include <cmath>

#include "engine/decimal.h"

namespace sumtrail {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
// From this smaller part on a binomial coefficient is always too large.
constexpr double kBinomialCutoff = 600.0;
// Above this running value the Poisson formula drops its two smallest terms.
constexpr double kPoissonShortForm = 1.0e15;

// ln(m!): the factorial itself up to 170, Stirling's series above.
double logFactorial(double m) {
  if (m > 170) {
    return ((m + 0.5) * std::log(m) - 1 / (360 * std::pow(m, 3))) + 1 / (12 * m) + 0.5 * std::log(kTwoPi) - m;
  }
  return std::log(factorial(m));
}

// The smaller (m) and the larger (q) of k and n - k.
struct BinomialParts {
  double m;
  double q;
};

BinomialParts binomialParts(double n, double k) {
  const double d = n - k;
  return k > d ? BinomialParts{d, k} : BinomialParts{k, d};
}

// Multiplies out (q + 1)(q + 2)...(q + m) into product; false when the next
// factor would pass LOG_LIMIT, which leaves the logarithm path to the caller.
bool multiplyNumerator(BinomialParts parts, double& product) {
  product = 1;
  double f = parts.q + 1;
  for (double i = 1; i <= parts.m; ++i) {
    product = f * product;
    if (i < parts.m && std::log(product) + std::log(f + 1) > LOG_LIMIT) return false;
    f = f + 1;
  }
  return true;
}

// ln of the coefficient: the sum of ln(q + j) for j = 1..m, less ln(m!).
double logBinomial(BinomialParts parts) {
  double s = 0;
  for (double j = 1; j <= parts.m; ++j) s += std::log(parts.q + j);
  return s - logFactorial(parts.m);
}

}  // namespace

void evaluateBinaryLine(std::string_view op, std::string_view number, double& r, const Memories& memories) {
  RunningDecimal none;
  evaluateBinaryLine(op, number, r, memories, none);
}

void evaluateBinaryLine(std::string_view op, std::string_view number, double& r, const Memories& memories,
                        RunningDecimal& carry) {
  const double x = numberValue(number, memories);
  if (op == "+")
    r = decimalAdd(number, r, x, carry);
  else if (op == "-")
    r = decimalSubtract(number, r, x, carry);
  else if (op == "*")
    r = decimalMultiply(number, r, x, carry);
  else if (op == "/")
    r = r / x;
  else if (op == "^")
    r = std::pow(r, x);
  else if (op == "BINOM CO")
    r = binomialCoefficient(r, x);
  else if (op == "POISSON")
    r = poissonProbability(x, r);
  else if (op == "%")
    r = decimalPercent(number, r, x, carry);
  else if (op == "+%")
    r = decimalAddPercent(number, r, x, carry);
  else if (op == "-%")
    r = decimalSubtractPercent(number, r, x, carry);
  else if (op == "NET%")
    r = decimalNetOfPercent(number, r, x, carry);
  else if (op == "ROUND")
    r = decimalRound(number, r, x, carry);
}

double factorial(double x) {
  double p = 1;
  // Once the product has passed the double range it stays infinite, so the
  // loop ends there: an argument far beyond 170 that bypassed the entry
  // check must not keep it turning.
  for (double i = 1; i <= x && !std::isinf(p); i = i + 1) p = p * i;
  return p;
}

int binomialTooLarge(double n, double k) {
  if (n == 0 || k == 0 || n == k) return +1;
  const BinomialParts parts = binomialParts(n, k);
  if (parts.m >= kBinomialCutoff) return -1;
  double product;
  if (multiplyNumerator(parts, product)) return +1;
  return logBinomial(parts) > LOG_LIMIT ? -1 : +1;
}

double binomialCoefficient(double n, double k) {
  if (n == 0 || k == 0 || n == k) return 1;
  const BinomialParts parts = binomialParts(n, k);
  if (parts.m >= kBinomialCutoff) return std::exp(800.0);
  double product;
  if (multiplyNumerator(parts, product)) return product / factorial(parts.m);
  return std::exp(logBinomial(parts));
}

double poissonProbability(double lambda, double k) {
  const double logLambda = std::log(lambda);
  if (k <= 170) {
    const double f = factorial(k);
    const double t = logLambda * k - std::log(f) - lambda;
    if (t < LOG_FLOOR) return 0;
    return std::exp(logLambda * k - lambda) / f;
  }
  const double a = (logLambda - std::log(k)) * k + k - lambda;
  double b = (std::log(2.0) + std::log(kPi) + std::log(k)) * 0.5;
  if (k <= kPoissonShortForm) b = b - 1 / (360 * std::pow(k, 3)) + 1 / (12 * k);
  const double t = a - b;
  return t < LOG_FLOOR ? 0 : std::exp(t);
}

}  // namespace sumtrail
