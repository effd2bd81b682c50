#include "files/listing_file.h"

#include "files/paths.h"
#include "files/safe_write.h"
#include "files/typed_names.h"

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

std::string listingPathFromAnswer(std::string_view typed) { return pathFromAnswer(typed, kListingExtension); }

FileOutcome writeListingFile(const WriteTarget& target, std::string_view text) {
  return writeFileAtomically(target, text);
}

}  // namespace sumtrail
