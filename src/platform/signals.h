// Signals that end or disturb the run. The handlers only note what came and
// wake the key wait through a pipe; the key wait then acts on it outside the
// handler. Only a crash, or a second request to end while the first is being
// handled, is dealt with inside the handler: the terminal settings found at
// start are put back and the signal takes its default course.
#pragma once

#include <termios.h>

#include <string>

namespace sumtrail {

// Thrown by the key wait once SIGTERM, SIGHUP, SIGQUIT or SIGINT has come, or
// when the terminal has gone away (then as SIGHUP). Deliberately not a
// std::exception, so nothing on the way to main() takes it for an error.
struct TerminationRequested {
  int signal;
};

class SignalWatcher {
 public:
  struct Events {
    int termination = 0;  // the signal that asks the run to end, or 0
    bool resized = false;
  };

  // Opens the wake-up pipe and installs the handlers. There is one watcher
  // per process; it must exist before the terminal is set up, so the
  // terminal library leaves the handlers to us.
  SignalWatcher();
  ~SignalWatcher();
  SignalWatcher(const SignalWatcher&) = delete;
  SignalWatcher& operator=(const SignalWatcher&) = delete;

  // Readable whenever a signal has been noted.
  int wakeFd() const;
  // What has come since the last call; empties the pipe.
  Events take();

  // The settings and the reset sequence (attributes off, cursor on, leave the
  // alternate screen) that the handlers give the terminal back with.
  void rememberTerminal(int fd, const termios& modes, const std::string& resetSequence);

  // Ends the process by the signal's default action, as if the signal had
  // not been caught, so the parent sees it.
  [[noreturn]] static void endBy(int signal);
};

}  // namespace sumtrail
