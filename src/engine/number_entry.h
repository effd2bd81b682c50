// Number texts: the grammar a number entry must follow, and the domain checks
// made when a number or an operator is entered.
#pragma once

#include <string_view>

#include "records/message_id.h"
#include "records/session.h"

namespace sumtrail {

// States of the number-text scanner.
enum class NumberClass { UNKNOWN, SIGN, NUM, NUM_DEC, MEM, EXP, EXP2 };

bool isValidNumber(std::string_view text);

// The message for an edited number text on a line with the given operator;
// None when acceptable. previousResult is the result of the line above (0 on line 0).
MessageId checkNumberEntry(std::string_view number, std::string_view lineOperator, double previousResult,
                           const Memories& memories);

// The message for an edited operator text on a line holding the given
// number text; None when acceptable.
MessageId checkOperatorEntry(std::string_view op, std::string_view lineNumber, double previousResult,
                             const Memories& memories);

// The running value `line` starts from: the result of the line above, but 0
// after a TOTAL line and on line 0.
double previousResult(const Session& session, int line);

// What the entry checks say of a line as the tape now stands (its operator,
// then its number, against the result above it and the memories); None when
// the cells would take the line as it is.
MessageId lineEntryFault(const Session& session, int line);

}  // namespace sumtrail
