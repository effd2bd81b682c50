// After every edit the current line's operator is classified and its status
// message worked out; the message line is rewritten only when that changes.
#pragma once

#include "records/message_id.h"
#include "records/session.h"
#include "ui/program.h"

namespace sumtrail {

struct LineStatus {
  OperatorClass operatorClass;
  // LineIncomplete, FillInNewLine, LineInvalid or None; it stands as the
  // worksheet's message until the line is in order.
  MessageId message = MessageId::None;
};

LineStatus statusStep(Program& program);

}  // namespace sumtrail
