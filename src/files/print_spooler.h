// Hands a listing to the system's print spooler: lp (which honours LPDEST and
// PRINTER), else lpr, found on PATH and started without a shell, in a session
// of its own without the terminal, so it can neither draw on the screen nor
// read a key (a spooler that would ask for a password fails instead). The
// text is written to its standard input; what it prints is captured, never
// shown, and its end is awaited while the program keeps listening to the
// user, who may cancel the print or end the run.
#pragma once

#include <poll.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace sumtrail {

struct SpoolOutcome {
  bool ok = false;
  // The user cancelled the print; the spooler was ended.
  bool cancelled = false;
  // ok: the first line the spooler printed (lp's request id), or the
  // spooler's name and "(no request id)" when it printed nothing (lpr).
  // Otherwise why nothing was printed, in plain text: the first line of the
  // spooler's error output, else of its output, else our own reason.
  std::string message;
};

inline constexpr std::string_view kNoSpoolerMessage = "no print spooler (lp or lpr) was found.";

// How long a spooler that is to end (the print cancelled, the run ending)
// has after SIGTERM before it and all it started are killed.
inline constexpr int kSpoolerGraceMs = 500;

// What a wait on the spooler's descriptors came to: one of them is ready
// (their revents filled in), the print is to be cancelled, or the wait
// itself failed, with poll's error.
struct SpoolerWaitEnd {
  enum Kind { Ready, Cancel, Failed } kind = Ready;
  int error = 0;
};

// The wait on the spooler's descriptors: it blocks until one of them is
// ready for what it asks, as poll with no limit would, and meanwhile listens
// to whatever else it likes. It may also throw to end the run. Unless it
// comes back ready the spooler is ended, and reaped, before sendToSpooler
// returns.
using SpoolerWait = std::function<SpoolerWaitEnd(std::span<pollfd> descriptors)>;

// Waits on the descriptors alone; a poll that fails other than by a signal
// ends the wait as Failed.
SpoolerWaitEnd waitForSpoolerOnly(std::span<pollfd> descriptors);

SpoolOutcome sendToSpooler(std::string_view text, const SpoolerWait& wait = waitForSpoolerOnly);

}  // namespace sumtrail
