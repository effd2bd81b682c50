// The session files of a directory, for the chooser of a session to resume.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace sumtrail {

struct SessionListEntry {
  std::string path;  // code page 437, as the chooser opens it
  std::string name;  // the file name part of path
  std::time_t modified = 0;
  // Worksheet lines; -1 when the file is no session file, and
  // kMaxSessionFileLines + 1 when it has more lines than a session may.
  int lines = -1;
};

// Session files end in ".st" in any case; emergency copies in ".save" or
// ".save.N", also in any case.
bool isSessionFileName(std::string_view name);

// The regular files of directory whose names are session file names and can
// be written in code page 437, newest first (by name among equals).
std::vector<SessionListEntry> listSessionFiles(const std::string& directory);

}  // namespace sumtrail
