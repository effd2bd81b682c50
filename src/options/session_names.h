// The names session files go by: what the user types becomes a path, and a
// path becomes the few characters a message line has room for.
#pragma once

#include <string>
#include <string_view>

namespace sumtrail {

inline constexpr std::string_view kSessionExtension = ".st";

// A typed name (code page 437) as the path of a session file: blanks around it
// dropped, a leading "~/" turned into the home directory, and ".st" added
// when the file name has no extension of its own and addExtension is set.
std::string sessionPathFromAnswer(std::string_view typed, bool addExtension);

// True when the file name part has an extension: a dot after its first
// character that is not its last.
bool hasExtension(std::string_view path);

// The file name part of a path, cut to at most width characters for a
// message ("..." and its last characters when longer).
std::string shortName(std::string_view path, std::size_t width = 40);

// "Saved budget.st (2 lines)." and the like: what was done, to which file,
// and how many lines it held, fitted to the message line. A note follows
// after "; " instead of the full stop; the file name is shortened to make
// room for it.
std::string sessionReport(std::string_view done, std::string_view path, int lines, std::string_view note = {});

// A message cut to the 78 columns of the message line.
std::string fitToMessageLine(std::string text);

// The path the operating system knows a code page 437 path by (UTF-8).
std::string fileSystemPath(std::string_view path);

}  // namespace sumtrail
