// The names session files go by: what the user types becomes a path, and a
// path becomes the few characters a message line has room for.
#pragma once

#include <string>
#include <string_view>

#include "files/typed_names.h"
#include "ui/messages.h"

namespace sumtrail {

inline constexpr std::string_view kSessionExtension = ".st";

// A typed name (code page 437) as the path of a session file: blanks around it
// dropped, a leading "~/" turned into the home directory, and ".st" added
// when the file name has no extension of its own and addExtension is set.
std::string sessionPathFromAnswer(std::string_view typed, bool addExtension);

// How a report names its file: by its name ("budget.st"), or by its whole
// path ("/x/y.st"), cut from the start when long.
enum class NameShown { FileName, WholePath };

// "Saved budget.st (2 lines)." and the like: what was done, to which file,
// and how many lines it held, fitted to the message line. A note follows
// after "; " instead of the full stop; the file name is shortened to make
// room for it.
std::string sessionReport(std::string_view done, std::string_view path, int lines, std::string_view note = {},
                          NameShown shown = NameShown::FileName);

}  // namespace sumtrail
