/*
 * Reads a line's operator and number texts into one operand, then hands texts and operand to the
 * store in a single call.
 */
#include "engine/operand_cache.h"

#include "engine/decimal.h"
#include "engine/operators.h"

namespace sumtrail {

namespace {

// A text may fill its slot with no zero byte after it, so the width bounds the search.
std::string_view slotText(const char* slot, std::size_t width) { return {slot, strnlen(slot, width)}; }

}  // namespace

LineOperand readLineOperand(std::string_view op, std::string_view number) {
  LineOperand o;
  const OperatorReading reading = readOperator(op);
  o.op = reading.code;
  o.order = reading.order;
  if (!number.empty() && number.front() == 'M') {
    // A reference to no memory ("M0") reads as 0, like an empty text.
    if (const int m = memoryNumber(number.substr(1)); m != 0) {
      // Only the memory's number is kept, not its content: "M10" gives 10.
      o.number = NumberKind::Memory;
      o.memory = static_cast<std::uint8_t>(m);
    }
    return o;
  }
  if (const SpelledNumber s = spelledNumber(number); s.spelled) {
    o.number = NumberKind::Spelled;
    o.negative = s.decimal.negative;
    o.exponent = s.decimal.exponent;
    o.digits = s.decimal.digits;
  }
  // Texts starting with M have returned above, so empty memories suffice; a spelled number gets
  // this double beside its exact digits.
  o.value = numberValue(number, Memories{});
  return o;
}

void setLineTexts(LineStore& lines, std::int32_t line, const LineTexts& texts) {
  const LineOperand operand =
      readLineOperand(slotText(texts.op.data(), kOperatorWidth), slotText(texts.number.data(), kNumberWidth));
  lines.store(line, texts, operand);
}

}  // namespace sumtrail
