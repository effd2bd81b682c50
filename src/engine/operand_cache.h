// The operand cache: a line's operator and number texts read, once, into the
// operand the evaluation takes from them, kept beside the texts in the line
// store (records/line_operand.h).
//
// setLineTexts is the one way texts go into the store: every change of the
// tape (worksheet/tape_edits) and the session-file reader store their lines
// through it, so the texts and their operand cannot part. Lines that only
// move keep theirs with LineStore::copyLine.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/line_operand.h"
#include "records/session.h"

namespace sumtrail {

// What the texts of a line stand for in the evaluation.
LineOperand readLineOperand(std::string_view op, std::string_view number);

// Stores the three texts of line `line` with the operand read from them; the
// line counts as changed until the next evaluation.
void setLineTexts(LineStore& lines, std::int32_t line, const LineTexts& texts);

}  // namespace sumtrail
