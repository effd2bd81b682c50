/*
 * Turns typed names into session paths and composes the one-line report on a file, dropping parts
 * of it when the message line is too short.
 */
#include "options/session_names.h"

#include <algorithm>

namespace sumtrail {

std::string sessionPathFromAnswer(std::string_view typed, bool addExtension) {
  return pathFromAnswer(typed, addExtension ? kSessionExtension : std::string_view());
}

std::string sessionReport(std::string_view done, std::string_view path, int lines, std::string_view note,
                          NameShown shown) {
  constexpr std::size_t kColumns = kMessageColumns, kShortestName = 12, kLongestName = 40;
  const std::string count = " (" + std::to_string(lines) + (lines == 1 ? " line)" : " lines)");
  std::string tail = count + (note.empty() ? "." : "; " + std::string(note));
  // A long note keeps its words: the count gives way to it first, then the
  // name, which the title row shows anyway.
  auto fitsWithName = [&] { return done.size() + 1 + kShortestName + tail.size() <= kColumns; };
  // The lambda reads tail by reference, so the next test measures the shortened tail; if that
  // fails too, the name is left out.
  if (!fitsWithName() && !note.empty()) tail = "; " + std::string(note);
  if (!fitsWithName() && !note.empty()) return fitToMessageLine(std::string(done) + tail);
  const std::size_t rest = done.size() + 1 + tail.size();
  // Guards the unsigned subtraction against wrapping. For "Resumed", 37 lines and no note, rest is
  // 7 + 1 + 12 = 20; the room left is then clamped to 12 to 40.
  const std::size_t room = rest < kColumns ? kColumns - rest : 0;
  const std::size_t width = std::clamp(room, kShortestName, kLongestName);
  return fitToMessageLine(std::string(done) + " " +
                          (shown == NameShown::WholePath ? shortPath(path, width) : shortName(path, width)) + tail);
}

}  // namespace sumtrail
