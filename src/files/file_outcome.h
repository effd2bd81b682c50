// What a disk operation of the files layer reports: whether it worked, and
// if not, why, in words a message line can show.
#pragma once

#include <string>

namespace sumtrail {

// error is the system's reason ("No space left on device") or one of ours,
// in plain ASCII.
struct FileOutcome {
  bool ok = false;
  std::string error;
};

}  // namespace sumtrail
