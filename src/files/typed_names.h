// The names users type for files (in code page 437, as the screen shows
// them): what a typed name becomes as a path, and a path as the few
// characters a message line has room for.
#pragma once

#include <string>
#include <string_view>

namespace sumtrail {

// A typed name as a path: blanks around it dropped, a leading "~/" turned into
// the home directory, and the extension (".st", ".txt") added when the file
// name has none of its own and an extension is given. Empty when nothing but
// blanks was typed.
std::string pathFromAnswer(std::string_view typed, std::string_view extension);

// True when the file name part has an extension: a dot after its first
// character that is not its last.
bool hasExtension(std::string_view path);

// The file name part of a path, cut to at most width characters for a
// message ("..." and its last characters when longer).
std::string shortName(std::string_view path, std::size_t width = 40);

// The path the operating system knows a code page 437 path by (UTF-8).
std::string fileSystemPath(std::string_view path);

}  // namespace sumtrail
