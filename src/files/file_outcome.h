// What a disk operation of the files layer reports: whether it worked, and
// if not, why, in words a message line can show.
#pragma once

#include <string>
#include <system_error>

namespace sumtrail {

// error is the system's reason ("No space left on device") or one of ours,
// in plain ASCII.
struct FileOutcome {
  bool ok = false;
  std::string error;
};

// The system's reason for an errno value, as FileOutcome::error gives it.
inline std::string systemReason(int error) { return std::generic_category().message(error); }
inline FileOutcome systemFailure(int error) { return FileOutcome{false, systemReason(error)}; }

}  // namespace sumtrail
