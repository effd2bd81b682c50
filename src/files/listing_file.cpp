#include "files/listing_file.h"

#include "platform/cp437.h"

namespace sumtrail {

namespace {

// The position of the dot of the file name's extension: a dot after the
// name's first character; npos when it has none.
std::size_t extensionDot(std::string_view path) {
  const std::string_view name = fileNamePart(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
  return path.size() - name.size() + dot;
}

}  // namespace

std::string defaultListingName(std::string_view sessionPath) {
  if (fileNamePart(sessionPath).empty()) return "untitled" + std::string(kListingExtension);
  const std::size_t dot = extensionDot(sessionPath);
  return std::string(sessionPath.substr(0, dot)) + std::string(kListingExtension);
}

std::string listingPathFromAnswer(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  std::string path(typed);
  if (path.starts_with("~/")) {
    std::string home;
    if (utf8ToCp437(homeDirectory(), home) && !home.empty()) {
      if (home.size() > 1 && home.back() == '/') home.pop_back();
      path = home + path.substr(1);
    }
  }
  const std::string_view name = fileNamePart(path);
  if (name.empty() || name == "." || name == "..") return path;
  const std::size_t dot = extensionDot(path);
  if (dot == std::string::npos) return path + std::string(kListingExtension);
  // "march." asks for no extension of its own as plainly as "march".
  if (dot + 1 == path.size()) return path + std::string(kListingExtension.substr(1));
  return path;
}

FileOutcome writeListingFile(std::string_view path, std::string_view text) {
  return writeFileAtomically(cp437ToUtf8(path), text);
}

}  // namespace sumtrail
