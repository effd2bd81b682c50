// The recovery file this run keeps for its session: which file, whether this
// run wrote it, and what the keeping has seen, so that a write comes in idle
// time. The files themselves are files/recovery_file's business, the keeping
// worksheet/recovery's.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/session.h"

namespace sumtrail {

struct RecoveryState {
  RecoveryState() = default;
  ~RecoveryState();
  RecoveryState(const RecoveryState&) = delete;
  RecoveryState& operator=(const RecoveryState&) = delete;

  // Where recovery files live; empty while none are kept (the start-up
  // screens, tests that do not ask for them).
  std::string directory;
  // A file was chosen for the session path below (the file may be none: the
  // session is open in another program).
  bool chosen = false;
  std::string chosenFor;
  std::string file;
  std::string lockFile;
  int lockFd = -1;
  // This run wrote the file or restored it, so a quit or a save removes it;
  // one left by an earlier run stays until this run writes over it.
  bool owned = false;
  // What the file holds, to leave it alone when nothing has changed.
  bool kept = false;
  std::size_t keptDigest = 0;

  // Why the work cannot be kept now (UTF-8, for the message line), empty
  // while it can; warned once the worksheet has said so, which it does once
  // until a write succeeds again.
  std::string failure;
  bool warned = false;
  // A failed write is tried again once a key has come after it, not at once
  // and again while the user is away.
  bool retryAfterKey = false;

  // The state last looked at (see worksheet/recovery), and since when the
  // file has been behind it.
  std::size_t seenDigest = 0;
  bool behind = false;
  std::chrono::steady_clock::time_point behindSince{};
  std::chrono::steady_clock::time_point lastKey{};
};

}  // namespace sumtrail
