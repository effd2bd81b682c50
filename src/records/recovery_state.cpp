#include "records/recovery_state.h"

#include <unistd.h>

namespace sumtrail {

// The lock goes with the process anyway; a program ended inside a test
// process gives it up here.
RecoveryState::~RecoveryState() {
  if (lockFd >= 0) ::close(lockFd);
}

}  // namespace sumtrail
