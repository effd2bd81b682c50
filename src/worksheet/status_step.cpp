#include "worksheet/status_step.h"

#include "engine/operators.h"
#include "ui/messages.h"
#include "worksheet/movement.h"

namespace sumtrail {

LineStatus statusStep(Program& p) {
  const Session& s = p.session;
  LineStatus status;
  status.operatorClass = classifyOperator(s.lines.opText(s.cursor.line));
  status.message = lineStatus(s, s.cursor.line, status.operatorClass, p.worksheet.insertedLinePending);
  // A line that has come into order clears the message line.
  if (status.message != p.worksheet.message) showMessage(p, status.message);
  p.worksheet.message = status.message;
  return status;
}

}  // namespace sumtrail
