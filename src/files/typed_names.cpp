#include "files/typed_names.h"

#include "files/paths.h"
#include "platform/cp437.h"

namespace sumtrail {

std::string pathFromAnswer(std::string_view typed, std::string_view extension) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  std::string path(typed);
  if (path.starts_with("~/")) {
    std::string home;
    // The home directory's name may hold characters the screen cannot show;
    // then the "~" stays as typed and the file goes to a directory named so.
    if (utf8ToCp437(homeDirectory(), home) && !home.empty()) {
      if (home.size() > 1 && home.back() == '/') home.pop_back();
      path = home + path.substr(1);
    }
  }
  const std::string_view name = fileNamePart(path);
  if (!extension.empty() && !name.empty() && name != "." && name != ".." && !hasExtension(path)) {
    // "budget." asks for no extension of its own as plainly as "budget".
    path += path.back() == '.' ? extension.substr(1) : extension;
  }
  return path;
}

bool hasExtension(std::string_view path) {
  const std::string_view name = fileNamePart(path);
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
}

std::string shortName(std::string_view path, std::size_t width) {
  // A path ending in "/" names a directory; it is shown whole.
  const std::string_view name = fileNamePart(path).empty() ? path : fileNamePart(path);
  if (name.size() <= width) return std::string(name);
  return "..." + std::string(name.substr(name.size() - (width - 3)));
}

std::string fileSystemPath(std::string_view path) { return cp437ToUtf8(path); }

}  // namespace sumtrail
