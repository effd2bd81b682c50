// The settings file on disk: where it is looked for and how it is read at
// start (its text is read by readConfigText). The program never writes it.
#pragma once

#include <string>

#include "records/config_text.h"

namespace sumtrail {

// $XDG_CONFIG_HOME/sumtrail/config when XDG_CONFIG_HOME is an absolute path,
// as the XDG base directory rules ask; otherwise
// HOME/.config/sumtrail/config, or empty when there is no home either.
std::string configFilePath(const char* xdgConfigHome, const std::string& home);

// A file larger than this is not read: a settings file is a few lines.
inline constexpr std::size_t kMaxConfigFileBytes = 64 * 1024;

// The start options the file asks for, and its warnings. A file that does not
// exist gives the start values without a word; one that cannot be read gives
// them with a warning that says why.
ConfigReading readConfigFile(const std::string& path);

}  // namespace sumtrail
