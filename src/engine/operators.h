// The operator vocabulary: recognising and classifying operator texts.
#pragma once

#include <string_view>

#include "records/session.h"

namespace sumtrail {

OperatorClass classifyOperator(std::string_view op);
bool isValidOperator(std::string_view op);
// The order n of a Jn (0-99) or Yn (0-9) operator; -1 for any other text.
int besselOrder(std::string_view op, char letter);
// The memory number 1..10 that digits "1".."10" name; 0 for any other text.
int memoryNumber(std::string_view digits);
// The memory number n of "STR1".."STR10"; 0 for any other text.
int storeNumber(std::string_view op);

}  // namespace sumtrail
