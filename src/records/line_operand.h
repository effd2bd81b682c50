// What the evaluation takes from a line's operator and number texts, read
// from them once when they are stored (engine/operand_cache.h does the
// reading) and kept beside them in the line store, so that evaluating a line
// never reads its texts again. The texts stay the truth: the operand is
// rebuilt from them whenever they are stored and is never written to a file.
#pragma once

#include <cstdint>

namespace sumtrail {

// The operator, as the evaluation tells one from another.
enum class OperatorCode : std::uint8_t {
  Nothing,  // no operator, or a text that names none: the running value passes on
  Add,
  Subtract,
  Multiply,
  Divide,
  Power,
  Binomial,
  Poisson,
  Percent,
  AddPercent,
  SubtractPercent,
  NetOfPercent,
  Round,
  Function,  // a named function of the running value; `order` is its place in the engine's table
  BesselJ,   // Jn, `order` n
  BesselY,   // Yn, `order` n
  Store,     // STRn, `order` n
  Total,
  GrandTotal,
  Zap,
};

enum class NumberKind : std::uint8_t {
  Value,    // only the double counts: no digits (0), or more digits than an operand holds
  Spelled,  // a typed number: the exact decimal it spells and its nearest double
  Memory,   // a reference to memory `memory` (1 to 10)
};

struct LineOperand {
  OperatorCode op = OperatorCode::Nothing;
  std::uint8_t order = 0;
  NumberKind number = NumberKind::Value;
  std::uint8_t memory = 0;
  // A spelled number: (-1)^negative x digits x 10^exponent exactly.
  bool negative = false;
  std::int32_t exponent = 0;
  std::uint64_t digits = 0;
  double value = 0.0;  // the number's double; unused for a memory reference

  friend bool operator==(const LineOperand&, const LineOperand&) = default;
};

// What the evaluation of a line did to the state it hands on, beside the
// line's result: 1 to 10 when it stored that memory, or one of these. It lets
// a later evaluation know the memories and the grand total at any line
// without going over the lines above it again.
using LineEffect = std::uint8_t;
inline constexpr LineEffect kNoEffect = 0;
inline constexpr LineEffect kAddedToGrandTotal = 11;  // a TOTAL line
inline constexpr LineEffect kTookGrandTotal = 12;     // a GT line

}  // namespace sumtrail
