// GoogleTest prints a message id by its number instead of as a byte dump.
#pragma once

#include <ostream>

#include "records/message_id.h"

namespace sumtrail {

inline void PrintTo(MessageId id, std::ostream* os) { *os << "MessageId " << static_cast<int>(id); }

}  // namespace sumtrail
