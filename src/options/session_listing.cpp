/*
 * Reads a directory once and keeps the entries that pass the name, file type and character set
 * checks in turn, then sorts them. System calls get the name as the directory gave it, while the
 * entries carry its code page 437 form.
 */
#include "options/session_listing.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>

#include "files/file_checks.h"
#include "files/session_file.h"
#include "platform/cp437.h"
#include "records/characters.h"

namespace sumtrail {

namespace {

bool endsWithNoCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  // The length check above keeps this start inside text. The casts below matter because tolower is
  // undefined for negative char values.
  return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

bool isSessionFileName(std::string_view name) {
  if (endsWithNoCase(name, ".st") || endsWithNoCase(name, ".save")) return true;
  // NAME.save.N, the further emergency copies.
  const std::size_t dot = name.rfind('.');
  // A bare dot at the end is refused here, since all_of would accept an empty number.
  // "budget.save.2" splits into "budget.save" and "2" and passes.
  if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
  const std::string_view number = name.substr(dot + 1);
  if (!std::all_of(number.begin(), number.end(), isDigit)) return false;
  return endsWithNoCase(name.substr(0, dot), ".save");
}

// A directory that cannot be opened gives an empty list, just as one without session files does.
std::vector<SessionListEntry> listSessionFiles(const std::string& directory) {
  std::vector<SessionListEntry> out;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return out;
  while (const dirent* d = ::readdir(dir)) {
    // Copied, because the next readdir may overwrite the entry.
    const std::string fsName = d->d_name;
    if (!isSessionFileName(fsName)) continue;
    const std::string fsPath = directory == "." ? fsName : directory + "/" + fsName;
    const FileFacts facts = fileFacts(fsPath);
    if (facts.kind != FileKind::Regular) continue;
    SessionListEntry entry;
    if (!utf8ToCp437(fsName, entry.name)) continue;
    std::string cpDirectory;
    if (!utf8ToCp437(directory, cpDirectory)) continue;
    entry.path = directory == "." ? entry.name : cpDirectory + "/" + entry.name;
    entry.modified = facts.modified;
    entry.lines = countSessionFileLines(fsPath);
    out.push_back(std::move(entry));
  }
  ::closedir(dir);
  // readdir gives no useful order, and the name settles equal times so that the list comes out the
  // same on each visit.
  std::sort(out.begin(), out.end(), [](const SessionListEntry& a, const SessionListEntry& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
  });
  return out;
}

}  // namespace sumtrail
