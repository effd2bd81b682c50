// What the screens ask about a file before they write or list it: whether
// it is there, what kind of file it is, when it was changed. Symbolic links
// are followed, as opening the file would follow them.
#pragma once

#include <ctime>
#include <string>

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

}  // namespace sumtrail
