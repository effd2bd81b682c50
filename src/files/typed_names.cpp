#include "files/typed_names.h"

#include <algorithm>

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

MiddleCut cutInMiddle(std::string_view name, std::size_t room) {
  if (name.size() <= room) return {name, {}, false};
  // No room for the mark as well: the end alone.
  if (room < 2) return {name.substr(name.size() - room), {}, false};
  const std::size_t kept = room - 1;  // one place for the "…"
  const std::size_t dot = hasExtension(name) ? name.rfind('.') : std::string_view::npos;
  const std::size_t extension = dot == std::string_view::npos ? 0 : name.size() - dot;
  // Half the room for the end, more when the extension needs it, and never
  // less than one character of the start.
  const std::size_t tail = std::min(std::max(kept / 2, extension), kept - 1);
  return {name.substr(0, kept - tail), name.substr(name.size() - tail), true};
}

std::string MiddleCut::utf8() const {
  if (!cut) return cp437ToUtf8(head) + cp437ToUtf8(tail);
  return cp437ToUtf8(head) + "\u2026" + cp437ToUtf8(tail);
}

std::string shortName(std::string_view path, std::size_t width) {
  // A path ending in "/" names a directory; it is shown whole.
  const std::string_view name = fileNamePart(path).empty() ? path : fileNamePart(path);
  if (name.size() <= width) return std::string(name);
  return "..." + std::string(name.substr(name.size() - (width - 3)));
}

std::string shortPath(std::string_view path, std::size_t width) {
  if (path.size() <= width) return std::string(path);
  return "..." + std::string(path.substr(path.size() - (width > 3 ? width - 3 : 0)));
}

std::string fileSystemPath(std::string_view path) { return cp437ToUtf8(path); }

std::string shownText(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t ch = 0;
    if (!decodeUtf8(utf8, i, ch)) {
      ++i;
      out += '?';
      continue;
    }
    if (ch == '\t') {
      out += ' ';
      continue;
    }
    const int byte = ch >= 0x20 ? unicodeToCp437(ch) : -1;
    out += byte > 0 ? static_cast<char>(byte) : '?';
  }
  return out;
}

std::string cannotMessage(std::string_view failed, std::string_view path, std::string_view reason) {
  constexpr std::size_t kColumns = 78, kShortestName = 12;
  const auto fixed = [&] { return failed.size() + 1 + 2 + reason.size(); };
  if (fixed() + shortName(path).size() > kColumns && reason.starts_with("it is ")) reason.remove_prefix(6);
  const std::size_t room = fixed() < kColumns ? kColumns - fixed() : 0;
  std::string text = std::string(failed) + " " + shortName(path, std::clamp<std::size_t>(room, kShortestName, 40)) +
                     ": " + std::string(reason);
  if (text.size() > kColumns) text.resize(kColumns);
  return text;
}

std::string replaceQuestion(std::string_view path, const WriteTarget& target) {
  if (!target.throughLink) return shortName(path) + " exists.  Replace it? (Y/N): ";
  // 78 columns, less the answer and the fixed words, for the link's name and
  // twice its target.
  constexpr std::size_t kRoom = 78 - 1 - std::string_view(" is a link to .  Replace ? (Y/N): ").size();
  const std::string name = shortName(path, 16);
  const std::string shown = shortPath(shownText(target.path), (kRoom - name.size()) / 2);
  return name + " is a link to " + shown + ".  Replace " + shown + "? (Y/N): ";
}

}  // namespace sumtrail
