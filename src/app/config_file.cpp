/*
 * Picks the settings file's path and turns the file into start options. An empty path counts as no
 * file at all; otherwise the whole text is gathered under a size limit before readConfigText sees
 * it. A failure comes back as a reason string, which readConfigFile makes into one warning beside
 * untouched start values.
 */
#include "app/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sumtrail {

namespace {

constexpr const char* kConfigName = "/sumtrail/config";

// The file's text, or why it has none: empty when it does not exist.
bool readSmallFile(const std::string& path, std::string& text, std::string& why) {
  // Non-blocking, so that a pipe put in its place cannot hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // With no file, or a path part that is no directory, why stays empty: false without a reason
    // means no warning.
    if (errno != ENOENT && errno != ENOTDIR) why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    why = std::strerror(EISDIR);
  } else if (!S_ISREG(st.st_mode)) {
    why = "Not a regular file";
  } else {
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      // Checked after each read, so text overshoots by at most one buffer; 65536 bytes pass, 65537
      // do not.
      if (text.size() > kMaxConfigFileBytes) {
        why = "larger than " + std::to_string(kMaxConfigFileBytes / 1024) + " KiB";
        break;
      }
    }
  }
  ::close(fd);
  // On false, text may hold part of the file; the caller drops it.
  return why.empty();
}

}  // namespace

std::string configFilePath(const char* xdgConfigHome, const std::string& home) {
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') return xdgConfigHome + std::string(kConfigName);
  if (home.empty()) return {};
  return home + "/.config" + kConfigName;
}

ConfigReading readConfigFile(const std::string& path) {
  std::string text;
  std::string why;
  if (path.empty() || !readSmallFile(path, text, why)) {
    ConfigReading none;
    if (!why.empty()) none.warnings.push_back("config: cannot read " + path + ": " + why + "; not used");
    return none;
  }
  return readConfigText(text);
}

}  // namespace sumtrail
