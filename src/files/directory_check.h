// Whether the directory a file is to be written into is there, so that a name
// that can never be saved is known before the save, and a failed save can say
// which directory it lacked.
#pragma once

#include <string>
#include <string_view>

namespace sumtrail {

enum class DirectoryState { Present, Missing, NotADirectory };

// The state of the directory part of path (as the operating system names the
// file: UTF-8). Present also when the directory cannot be looked at (no
// search permission): the save itself then says why it fails.
DirectoryState directoryStateOf(const std::string& path);

// "DIRECTORY does not exist" or "DIRECTORY is not a directory"; empty when
// the directory is present. A text that would pass width characters shows
// "..." and the end of the directory's name instead of all of it.
std::string directoryStateText(std::string_view directory, DirectoryState state, std::size_t width = std::string::npos);

}  // namespace sumtrail
