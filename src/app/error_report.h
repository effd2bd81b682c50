// What the program says on standard error: "sumtrail: " and one line. Such a
// line quotes texts from outside (an argument, a file's name, TERM), which
// may hold control characters; they are shown as U+001B and the like, as
// the session file's faults show them, so nothing quoted can act on the
// terminal.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace sumtrail {

// The text with its control characters (C0, DEL, C1) as U+XXXX and the bytes
// that are no UTF-8 as \xXX; everything else as it is.
std::string visibleText(std::string_view text);

// Writes "sumtrail: ", the visible message and a line feed.
void reportError(std::ostream& err, std::string_view message);

}  // namespace sumtrail
