// Paths as texts: the parts of a path and the home directory a leading "~/"
// stands for. Nothing here looks at the disk beyond the password file.
#pragma once

#include <string>
#include <string_view>

namespace sumtrail {

// The home directory: $HOME, or the user's entry in the password file; empty
// when neither gives one.
std::string homeDirectory();

// The part of a path after its last "/".
std::string_view fileNamePart(std::string_view path);
// The directory part of a path: "." when it has none, "/" for the root.
std::string directoryPart(std::string_view path);
// name in directory: "dir/name", "/name" in the root, one "/" between them
// also when directory ends in one.
std::string joinPath(const std::string& directory, std::string_view name);

}  // namespace sumtrail
