/*
 * Gathers what stat says of a file or of its directory, and words a directory problem for display.
 * Each call asks the disk afresh, so an answer can be out of date by the time the file is opened.
 */
#include "files/file_checks.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/paths.h"

namespace sumtrail {

FileFacts fileFacts(const std::string& path) {
  struct stat st {};
  FileFacts facts;
  if (::stat(path.c_str(), &st) != 0) {
    // Kind stays Missing for every failure, including a refused search permission; only error
    // tells that case from ENOENT.
    facts.error = errno;
    return facts;
  }
  facts.kind = S_ISREG(st.st_mode) ? FileKind::Regular : S_ISDIR(st.st_mode) ? FileKind::Directory : FileKind::Other;
  facts.modified = st.st_mtime;
  // The mask drops the file type and the set-id and sticky bits: 0100644 becomes 0644.
  facts.permissions = st.st_mode & 0777;
  return facts;
}

bool fileExists(const std::string& path) { return fileFacts(path).kind != FileKind::Missing; }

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
  // With width 40, " is not a directory" takes 19 and the dots 3, leaving the directory's last 18
  // characters.
  if (width != std::string::npos && shown.size() + said.size() > width && width > said.size() + kCut.size())
    shown = std::string(kCut) + shown.substr(shown.size() - (width - said.size() - kCut.size()));
  return shown + std::string(said);
}

}  // namespace sumtrail
