#include "worksheet/status_step.h"

#include "engine/number_entry.h"
#include "engine/operators.h"
#include "ui/messages.h"
#include "worksheet/movement.h"
#include "worksheet/recovery.h"

namespace sumtrail {

LineStatus statusStep(Program& p) {
  const Session& s = p.session;
  LineStatus status;
  status.operatorClass = classifyOperator(s.lines.opText(s.cursor.line));
  status.message = lineStatus(s, s.cursor.line, status.operatorClass, p.worksheet.insertedLinePending);
  // Work that cannot be kept is told while the line is in order, where the
  // line would stand empty; a status message the line comes to replaces it.
  if (status.message == MessageId::None && showRecoveryWarning(p)) {
    p.worksheet.message = MessageId::None;
    return status;
  }
  // A line that has come into order clears the message line.
  if (status.message != p.worksheet.message) showMessage(p, status.message);
  p.worksheet.message = status.message;
  return status;
}

std::string firstValueFault(const Session& s, std::int32_t first, std::int32_t last) {
  for (std::int32_t line = first; line <= last; ++line) {
    const MessageId fault = lineEntryFault(s, line);
    if (fault != MessageId::None) return "line " + std::to_string(line + 1) + ": " + std::string(messageText(fault));
  }
  return {};
}

}  // namespace sumtrail
