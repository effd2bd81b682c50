// The session FILE named on the command line, read and checked before
// anything starts, with the reader and the faults "Resume old session" uses.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>

#include "files/file_checks.h"
#include "files/session_file.h"

namespace sumtrail {

struct SessionArgument {
  bool ok = false;
  // The file does not exist (ok is set): an interactive run starts an empty
  // session by this name, a batch run reports error.
  bool missing = false;
  // The file taken, FILE itself or FILE with ".st" added, in code page 437
  // as the session keeps its name; nameShowable is false (and path empty)
  // when the name holds a character code page 437 lacks.
  std::string path;
  bool nameShowable = false;
  // For a file that does not exist yet: whether its directory is there to
  // save it in.
  DirectoryState directory = DirectoryState::Present;
  // The name faults are reported under (UTF-8): the file taken, or
  // "standard input".
  std::string shownName;
  // Why the file was refused (UTF-8), such as:
  // Cannot resume budget.st: line 12: not a valid operator "SQRTX"
  std::string error;
  SessionFileContents contents;
};

// FILE as given: "-" is read from the descriptor standardInput; a name
// without extension that does not exist as given is looked for with ".st"
// added.
SessionArgument readSessionArgument(std::string_view file, int standardInput = STDIN_FILENO);

// The warning for a session that cannot be saved where its file is named,
// such as "/no/such/dir does not exist; the session cannot be saved there.";
// the directory is shortened from its start when the whole text would pass
// width characters.
std::string unsavableWarning(std::string_view path, DirectoryState directory, std::size_t width = std::string::npos);

}  // namespace sumtrail
