/*
 * Cuts a path at its last "/" and joins it again by text alone, so the two parts of a non-empty
 * path rejoin to name the same file.
 */
#include "files/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace sumtrail {

std::string homeDirectory() {
  // HOME set but empty counts as unset.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != 0) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return {};
}

std::string_view fileNamePart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // The view points into the caller's text; "dir/" gives an empty name.
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string directoryPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // Cutting "/x" at 0 would leave an empty directory.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string joinPath(const std::string& directory, std::string_view name) {
  std::string path = directory;
  // An empty directory also gets the "/", giving "/name" in the root.
  if (path.empty() || path.back() != '/') path += '/';
  path.append(name);
  return path;
}

}  // namespace sumtrail
