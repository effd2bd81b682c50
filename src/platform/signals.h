// Signals that end or disturb the run. The handlers only note what came and
// wake the key wait through a pipe; the key wait then acts on it outside the
// handler. Only a crash, or a second request to end while the first is being
// handled, is dealt with inside the handler: the terminal settings found at
// start are put back and the signal takes its default course. The same
// signal again within two seconds of the first counts as the first request
// (a closed terminal sends SIGHUP twice: the kernel's and the shell's).
//
// Every signal whose default action ends the process asks the run to end
// (the work is kept, the terminal given back, and the process ends by that
// signal), except the crash signals and SIGPIPE, which is ignored so that a
// write to a closed pipe fails with EPIPE instead. SIGTSTP and SIGCONT from
// outside stop and continue the run with the terminal given back meanwhile.
#pragma once

#include <termios.h>

#include <string>

namespace sumtrail {

// Thrown by the key wait once a signal that ends the run has come, or when
// the terminal has gone away (then as SIGHUP). Deliberately not a
// std::exception, so nothing on the way to main() takes it for an error.
struct TerminationRequested {
  int signal;
};

class SignalWatcher {
 public:
  struct Events {
    int termination = 0;  // the signal that asks the run to end, or 0
    bool resized = false;
    bool suspend = false;    // SIGTSTP: stop once the terminal is given back
    bool continued = false;  // SIGCONT: the process was stopped and goes on
  };

  // Whether the watcher asks the run to end on this signal, or treats it as
  // a crash (the terminal settings put back, then the default action).
  static bool endsTheRun(int signal);
  static bool isCrash(int signal);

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
  // The terminal has been given back for good: a late signal must not write
  // to the shell's screen or change its settings.
  void forgetTerminal();

  // Ends the process by the signal's default action, as if the signal had
  // not been caught, so the parent sees it.
  [[noreturn]] static void endBy(int signal);
  // Stops the process as SIGTSTP would have had it not been caught; returns
  // once the process is continued.
  static void stopHere();
};

}  // namespace sumtrail
