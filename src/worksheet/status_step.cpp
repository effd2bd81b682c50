#include "worksheet/status_step.h"

#include <cstring>
#include <string_view>

#include "engine/operators.h"
#include "ui/messages.h"
#include "worksheet/movement.h"

namespace sumtrail {

void statusStep(Program& p) {
  Session& s = p.session;
  s.currentClass = classifyOperator(s.lines.opText(s.cursor.line));
  s.previousMessage = s.messageNumber;
  s.messageNumber = static_cast<std::int16_t>(lineStatus(s, s.cursor.line, s.currentClass));
  // Entry 0 is the empty text: a line that has come into order clears the line.
  if (s.messageNumber != s.previousMessage)
    showMessage(p, MessageTable[static_cast<std::size_t>(s.messageNumber)], ColourRole::WorksheetMessage);
}

}  // namespace sumtrail
