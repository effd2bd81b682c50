// Reading a small file whole (a session file, the settings file) without
// ever blocking on what is named in its place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_outcome.h"

namespace sumtrail {

// The outcome of a read; missing when there is nothing to read (nothing at
// the path, or a part of it that is no directory), which is no error for a
// file that need not exist.
struct SmallFileRead : FileOutcome {
  bool missing = false;
};

// Reads all of the regular file at path, refusing one of more than limit
// bytes (also one that grows past it while it is read) with the reason
// tooLarge. It is opened without blocking, so that a pipe or a terminal
// named instead cannot hang the program.
SmallFileRead readSmallFile(const std::string& path, std::string& text, std::size_t limit, std::string_view tooLarge);

// Reads all an open descriptor gives, at most limit bytes, as above.
FileOutcome readAllOf(int fd, std::string& text, std::size_t limit, std::string_view tooLarge);

}  // namespace sumtrail
