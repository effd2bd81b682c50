// The operator vocabulary: recognising and classifying operator texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/line_operand.h"
#include "records/session.h"

namespace sumtrail {

// An operator text as the evaluation tells it: its code, and the n of Jn,
// Yn and STRn or the place of a named function in the function table.
struct OperatorReading {
  OperatorCode code = OperatorCode::Nothing;
  std::uint8_t order = 0;
};
OperatorReading readOperator(std::string_view op);
// A function (named, Bessel, the totals, ZAP) or a store.
OperatorClass classOf(OperatorCode code);

OperatorClass classifyOperator(std::string_view op);
bool isValidOperator(std::string_view op);
// The order n of a Jn (0-99) or Yn (0-9) operator; -1 for any other text.
int besselOrder(std::string_view op, char letter);
// The memory number 1..10 that digits "1".."10" name; 0 for any other text.
int memoryNumber(std::string_view digits);
// The memory number n of "STR1".."STR10"; 0 for any other text.
int storeNumber(std::string_view op);

}  // namespace sumtrail
