#include "engine/operators.h"

#include <array>

#include "engine/functions.h"
#include "records/characters.h"

namespace sumtrail {

namespace {

struct BinaryName {
  std::string_view name;
  OperatorCode code;
};

constexpr std::array<BinaryName, 12> kBinaryNames = {{
    {"+", OperatorCode::Add},
    {"-", OperatorCode::Subtract},
    {"/", OperatorCode::Divide},
    {"*", OperatorCode::Multiply},
    {"^", OperatorCode::Power},
    {"BINOM CO", OperatorCode::Binomial},
    {"POISSON", OperatorCode::Poisson},
    {"%", OperatorCode::Percent},
    {"+%", OperatorCode::AddPercent},
    {"-%", OperatorCode::SubtractPercent},
    {"NET%", OperatorCode::NetOfPercent},
    {"ROUND", OperatorCode::Round},
}};

std::uint8_t order(int n) { return static_cast<std::uint8_t>(n); }

}  // namespace

int besselOrder(std::string_view op, char letter) {
  if (op.size() < 2 || op[0] != letter || !isDigit(op[1])) return -1;
  const int first = op[1] - '0';
  if (op.size() == 2) return first;
  // Only Jn takes a second digit (J05 is order 5); Yn stops at Y9.
  if (letter == 'J' && op.size() == 3 && isDigit(op[2])) return first * 10 + (op[2] - '0');
  return -1;
}

int memoryNumber(std::string_view digits) {
  if (digits == "10") return 10;
  if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') return digits[0] - '0';
  return 0;
}

int storeNumber(std::string_view op) { return op.substr(0, 3) == "STR" ? memoryNumber(op.substr(3)) : 0; }

OperatorReading readOperator(std::string_view op) {
  if (op.empty()) return {};
  if (op == "TOTAL") return {OperatorCode::Total};
  if (op == "GT") return {OperatorCode::GrandTotal};
  if (op == "ZAP") return {OperatorCode::Zap};
  if (const int j = besselOrder(op, 'J'); j >= 0) return {OperatorCode::BesselJ, order(j)};
  if (const int y = besselOrder(op, 'Y'); y >= 0) return {OperatorCode::BesselY, order(y)};
  if (const int f = namedFunctionIndex(op); f >= 0) return {OperatorCode::Function, order(f)};
  if (const int n = storeNumber(op); n != 0) return {OperatorCode::Store, order(n)};
  for (const BinaryName& b : kBinaryNames)
    if (op == b.name) return {b.code};
  return {};
}

OperatorClass classOf(OperatorCode code) {
  switch (code) {
    case OperatorCode::Function:
    case OperatorCode::BesselJ:
    case OperatorCode::BesselY:
    case OperatorCode::Total:
    case OperatorCode::GrandTotal:
    case OperatorCode::Zap:
      return {true, false};
    case OperatorCode::Store:
      return {false, true};
    default:
      return {};
  }
}

OperatorClass classifyOperator(std::string_view op) { return classOf(readOperator(op).code); }

bool isValidOperator(std::string_view op) { return op.empty() || readOperator(op).code != OperatorCode::Nothing; }

}  // namespace sumtrail
