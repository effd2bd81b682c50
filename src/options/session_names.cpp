#include "options/session_names.h"


namespace sumtrail {

std::string sessionPathFromAnswer(std::string_view typed, bool addExtension) {
  return pathFromAnswer(typed, addExtension ? kSessionExtension : std::string_view());
}

std::string sessionReport(std::string_view done, std::string_view path, int lines) {
  return fitToMessageLine(std::string(done) + " " + shortName(path) + " (" + std::to_string(lines) +
                          (lines == 1 ? " line)." : " lines)."));
}

}  // namespace sumtrail
