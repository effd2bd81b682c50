/*
 * Asks the system about the directory part of a path and turns the answer into a message short
 * enough for a given width. The file itself need not exist, since only its directory is looked at.
 */
#include "files/directory_check.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/session_file.h"

namespace sumtrail {

DirectoryState directoryStateOf(const std::string& path) {
  struct stat st {};
  if (::stat(directoryPart(path).c_str(), &st) == 0)
    return S_ISDIR(st.st_mode) ? DirectoryState::Present : DirectoryState::NotADirectory;
  // ENOTDIR: a file stands where a directory of the path should be, so the
  // directory cannot exist either.
  return errno == ENOENT || errno == ENOTDIR ? DirectoryState::Missing : DirectoryState::Present;
}

std::string directoryStateText(std::string_view directory, DirectoryState state, std::size_t width) {
  std::string_view said;
  switch (state) {
    case DirectoryState::Missing:
      said = " does not exist";
      break;
    case DirectoryState::NotADirectory:
      said = " is not a directory";
      break;
    case DirectoryState::Present:
      return {};
  }
  constexpr std::string_view kCut = "...";
  std::string shown(directory);
  // With width 30, " does not exist" takes 15 and the dots 3, so the last 12 characters of the
  // directory remain. A width too small for even one of them leaves the text uncut.
  if (width != std::string::npos && shown.size() + said.size() > width && width > said.size() + kCut.size())
    shown = std::string(kCut) + shown.substr(shown.size() - (width - said.size() - kCut.size()));
  return shown + std::string(said);
}

}  // namespace sumtrail
