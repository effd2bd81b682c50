// After every edit the current line's operator is classified and its status
// message worked out; the message line is rewritten only when that changes.
#pragma once

#include <cstdint>
#include <string>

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

// The first line from `first` to `last` of an evaluated session that the
// entry checks would refuse now, with its results and memories, as "line 7:
// Division by zero is impossible." (numbered as the worksheet counts its
// lines); empty when none. Lines taken as they are (a resumed session, a
// paste) go in all the same: a setting or an earlier line may have changed
// since they were typed, and a saved file must stay readable.
std::string firstValueFault(const Session& session, std::int32_t first, std::int32_t last);
// The same over the whole tape.
inline std::string firstValueFault(const Session& session) { return firstValueFault(session, 0, session.lastLine); }

}  // namespace sumtrail
