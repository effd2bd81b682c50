/*
 * Builds the settings file's path from the environment, then reads that file into start options;
 * every failure yields a ConfigReading, so the caller needs no error path.
 */
#include "app/config_file.h"

#include <string>

#include "files/small_file.h"

namespace sumtrail {

namespace {

// The leading slash joins it to a directory: "/x" gives "/x/sumtrail/config".
constexpr const char* kConfigName = "/sumtrail/config";

}  // namespace

std::string configFilePath(const char* xdgConfigHome, const std::string& home) {
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return xdgConfigHome + std::string(kConfigName);
  if (home.empty()) return {};
  return home + "/.config" + kConfigName;
}

ConfigReading readConfigFile(const std::string& path) {
  // No path means no file was looked for, so there is no warning either.
  if (path.empty()) return {};
  std::string text;
  const SmallFileRead read = readSmallFile(path, text, kMaxConfigFileBytes,
                                           "larger than " + std::to_string(kMaxConfigFileBytes / 1024) + " KiB");
  if (!read.ok) {
    // A settings file is for those who want one.
    ConfigReading none;
    if (!read.missing) none.warnings.push_back("config: cannot read " + path + ": " + read.error + "; not used");
    return none;
  }
  return readConfigText(text);
}

}  // namespace sumtrail
