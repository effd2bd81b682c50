// The batch runs: a session file read, evaluated as on the screen and written
// to standard output as CSV or as its listing, with no screen at all.
#pragma once

#include <iosfwd>

#include "app/command_line.h"

namespace sumtrail {

// Runs --csv or --list and returns the exit status. The whole file is read
// and checked before anything is written, so a refused file leaves out
// empty and gives its reason on err.
// FILE "-" is read from the descriptor in.
int runBatch(const CommandLine& line, int in, std::ostream& out, std::ostream& err);

}  // namespace sumtrail
