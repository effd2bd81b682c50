#include "engine/number_entry.h"

#include <array>
#include <cmath>

#include "engine/binary.h"
#include "engine/decimal.h"
#include "engine/functions.h"
#include "engine/operators.h"
#include "records/characters.h"

namespace sumtrail {

namespace {

bool isWhole(double v) { return std::floor(v) == v; }

// Below these values the magnitude of Yn would pass 1.7e308 (n = 2 to 9).
constexpr std::array<double, 10> kBesselYLimit = {0,          0,          8.6543e-155, 3.1059e-103, 2.0591e-77,
                                                  6.7851e-62, 1.5595e-51, 4.0298e-44,  1.489e-38,   3.2337e-34};

// The memory number after "M": "1" to "9" or "10", nothing else.
// The scanner's transitions: a row per state, a column per kind of character
// (digit, sign, point, "E", "M"); -1 refuses the text.
constexpr int kRefuse = -1;
constexpr int U = static_cast<int>(NumberClass::UNKNOWN);
constexpr int S = static_cast<int>(NumberClass::SIGN);
constexpr int N = static_cast<int>(NumberClass::NUM);
constexpr int D = static_cast<int>(NumberClass::NUM_DEC);
constexpr int M = static_cast<int>(NumberClass::MEM);
constexpr int E = static_cast<int>(NumberClass::EXP);
constexpr int E2 = static_cast<int>(NumberClass::EXP2);
constexpr int kTransitions[7][5] = {
    /* UNKNOWN */ {N, S, D, kRefuse, M},
    /* SIGN    */ {N, kRefuse, D, kRefuse, kRefuse},
    /* NUM     */ {N, kRefuse, D, E, kRefuse},
    /* NUM_DEC */ {D, kRefuse, kRefuse, E, kRefuse},
    /* MEM     */ {kRefuse, kRefuse, kRefuse, kRefuse, kRefuse},
    /* EXP     */ {E, E2, kRefuse, kRefuse, kRefuse},
    /* EXP2    */ {E2, kRefuse, kRefuse, kRefuse, kRefuse},
};
static_assert(U == 0 && M == 4 && E2 == 6, "rows follow the order of NumberClass");

// The column of a character in the transitions; -1 for any other character.
int inputColumn(char c) {
  if (isDigit(c)) return 0;
  if (c == '+' || c == '-') return 1;
  if (c == '.') return 2;
  if (c == 'E') return 3;
  if (c == 'M') return 4;
  return -1;
}

// The tests the number entry and the operator entry share, in their order:
// division by zero (NET% by 100 + n), the places of ROUND, the powers, a
// Poisson parameter and the binomial number.
MessageId checkOperands(std::string_view op, std::string_view number, double x, double p, bool binomialPrevious) {
  const bool numberEmpty = number.empty();
  if (op == "/" && x == 0 && !numberEmpty) return MessageId::DivisionByZero;
  if (op == "NET%" && x == -100) return MessageId::DivisionByZero;
  if (op == "ROUND" && roundingPlaces(number, x) == kNoPlaces) return MessageId::RoundPlaces;
  if (op == "^" && x < 0 && p == 0) return MessageId::ZeroToNegativePower;
  if (op == "^" && p < 0 && !isWhole(x)) return MessageId::NegativeToFractionalPower;
  if (op == "POISSON" && !numberEmpty && x <= 0) return MessageId::PoissonParameter;
  if (op == "BINOM CO") {
    if (binomialPrevious && (p < 0 || !isWhole(p))) return MessageId::BinomialWholeNumbers;
    if (x < 0 || !isWhole(x)) return MessageId::BinomialWholeNumbers;
    if (x > p) return MessageId::BinomialOrder;
    if (binomialTooLarge(p, x) == -1) return MessageId::ResultTooLarge;
  }
  if (p == 0 && op == "^" && x == 0 && !numberEmpty) return MessageId::ZeroToPowerZero;
  return MessageId::None;
}

}  // namespace

bool isValidNumber(std::string_view text) {
  NumberClass state = NumberClass::UNKNOWN;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int column = inputColumn(text[i]);
    if (column < 0) return false;
    const int next = kTransitions[static_cast<int>(state)][column];
    if (next < 0) return false;
    state = static_cast<NumberClass>(next);
    // "M" is followed by the memory number and nothing else.
    if (state == NumberClass::MEM) return memoryNumber(text.substr(i + 1)) != 0;
  }
  if (text == ".") return false;
  return state != NumberClass::SIGN;
}

MessageId checkNumberEntry(std::string_view number, std::string_view lineOperator, double previousResult,
                           const Memories& memories) {
  const double x = numberValue(number, memories);
  return checkOperands(lineOperator, number, x, previousResult, false);
}

MessageId checkOperatorEntry(std::string_view op, std::string_view lineNumber, double previousResult,
                             const Memories& memories) {
  const double p = previousResult;
  const double x = numberValue(lineNumber, memories);
  if (const MessageId m = checkOperands(op, lineNumber, x, p, true); m != MessageId::None) return m;
  if (op == "POISSON" && (p < 0 || !isWhole(p))) return MessageId::PoissonWholeNumbers;
  if (op == "1/X" && p == 0) return MessageId::ReciprocalOfZero;
  if (op == "!" && p > 170) return MessageId::ResultTooLarge;
  if (op == "!" && (p < 0 || !isWhole(p))) return MessageId::FactorialDomain;
  if ((op == "ARCSIN" || op == "ARCCOS") && (p > 1 || p < -1)) return MessageId::ArcDomain;
  if (op == "SQRT" && p < 0) return MessageId::SquareRootOfNegative;
  if (op == "CUBEROOT" && p < 0) return MessageId::CubeRootOfNegative;
  if (p <= 0 && (op == "LN" || op == "LOG")) return MessageId::LogDomain;
  if (const int n = besselOrder(op, 'Y'); n >= 0) {
    if (p == 0) return MessageId::BesselYAtZero;
    if (n >= 2 && p < kBesselYLimit[static_cast<std::size_t>(n)]) return MessageId::MagnitudeTooLarge;
  }
  return MessageId::None;
}

double previousResult(const Session& session, int line) {
  if (line <= 0 || line > session.lines.capacity) return 0.0;
  return carriedPast(session.lines.opText(line - 1), session.lines.result(line - 1));
}

MessageId lineEntryFault(const Session& s, int line) {
  const std::string_view op = s.lines.opText(line);
  const std::string_view number = s.lines.numText(line);
  const double previous = previousResult(s, line);
  const MessageId fault = checkOperatorEntry(op, number, previous, s.memories);
  if (fault != MessageId::None || number.empty()) return fault;
  return checkNumberEntry(number, op, previous, s.memories);
}

}  // namespace sumtrail
