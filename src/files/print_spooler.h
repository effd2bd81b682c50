// Hands a listing to the system's print spooler: lp (which honours LPDEST and
// PRINTER), else lpr, found on PATH and started without a shell. The text is
// written to its standard input; what it prints is captured, never shown on
// the terminal, and its exit status is awaited.
#pragma once

#include <string>
#include <string_view>

namespace sumtrail {

struct SpoolOutcome {
  bool ok = false;
  // ok: the first line the spooler printed (lp's request id), or the
  // spooler's name and "(no request id)" when it printed nothing (lpr).
  // Otherwise why nothing was printed: the spooler's first line of error
  // output, or our own reason, in plain text.
  std::string message;
};

inline constexpr std::string_view kNoSpoolerMessage = "no print spooler (lp or lpr) was found.";

SpoolOutcome sendToSpooler(std::string_view text);

}  // namespace sumtrail
