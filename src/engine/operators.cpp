/*
 * Recognises operator texts by comparing them with fixed spellings and by reading the digits after
 * a prefix, keeping no state between calls. Classification tries functions first and stores only
 * when that fails, so no text is both. Validity rests on that classification, then on the list of
 * binary names.
 */
#include "engine/operators.h"

#include <array>

#include "engine/functions.h"
#include "records/characters.h"

namespace sumtrail {

namespace {

constexpr std::array<std::string_view, 12> kBinaryNames = {"+",       "-", "/",  "*",  "^",    "BINOM CO",
                                                           "POISSON", "%", "+%", "-%", "NET%", "ROUND"};

}  // namespace

// Failure is -1 because 0 is a real order: "J0" gives 0, "J12" gives 1 * 10 + 2 = 12, and "Y12"
// gives -1.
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

// The digits are cut only after the prefix has matched, so substr(3) stays within the text; a bare
// "STR" leaves no digits and gives 0.
int storeNumber(std::string_view op) { return op.substr(0, 3) == "STR" ? memoryNumber(op.substr(3)) : 0; }

OperatorClass classifyOperator(std::string_view op) {
  OperatorClass c;
  c.isFunction = isNamedFunction(op) || besselOrder(op, 'J') >= 0 || besselOrder(op, 'Y') >= 0;
  c.isStore = !c.isFunction && storeNumber(op) != 0;
  return c;
}

bool isValidOperator(std::string_view op) {
  if (op.empty()) return true;
  const OperatorClass c = classifyOperator(op);
  if (c.isFunction || c.isStore) return true;
  for (std::string_view name : kBinaryNames)
    if (op == name) return true;
  return false;
}

}  // namespace sumtrail
