// A signal whose default action would end the process, ignored while a write
// is under way, so the write fails with an error the caller can report and the
// work is kept: SIGXFSZ past a file size limit (ulimit -f) gives EFBIG, and
// SIGPIPE from a spooler that stops reading gives EPIPE.
#pragma once

#include <signal.h>

namespace sumtrail {

class SignalIgnored {
 public:
  explicit SignalIgnored(int signal) : signal_(signal) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(signal_, &ignore, &old_);
  }
  ~SignalIgnored() { ::sigaction(signal_, &old_, nullptr); }
  SignalIgnored(const SignalIgnored&) = delete;
  SignalIgnored& operator=(const SignalIgnored&) = delete;

 private:
  int signal_;
  struct sigaction old_ {};
};

}  // namespace sumtrail
