// What the screens ask about a file before they write or list it: whether
// it is there, what kind of file it is, when it was changed, and whether the
// directory it is to be written into is there, so that a name that can never
// be saved is known before the save and a failed save can say which
// directory it lacked. Symbolic links are followed, as opening the file
// would follow them.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace sumtrail {

enum class FileKind { Missing, Regular, Directory, Other };

struct FileFacts {
  FileKind kind = FileKind::Missing;
  // Why the file could not be looked at (ENOENT when it is not there); 0
  // when it could.
  int error = 0;
  std::time_t modified = 0;
  unsigned permissions = 0;  // rwx for owner, group and others
};

// The facts of the file a path (as the operating system knows it) names.
FileFacts fileFacts(const std::string& path);

// True when the path names something, of whatever kind.
bool fileExists(const std::string& path);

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
