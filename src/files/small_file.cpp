/*
 * Reads a whole file or open descriptor into a string, up to a byte limit the caller sets.
 * readSmallFile opens the path, turns away what is not a regular file or is already too large, and
 * leaves the reading to readAllOf, which loops until end of input. The caller's text is assigned
 * only after a complete read, so a failure leaves it as it was.
 */
#include "files/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "files/descriptor.h"
#include "files/file_outcome.h"

namespace sumtrail {

namespace {

SmallFileRead failed(std::string why) {
  SmallFileRead read;
  read.error = std::move(why);
  return read;
}

}  // namespace

SmallFileRead readSmallFile(const std::string& path, std::string& text, std::size_t limit, std::string_view tooLarge) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    // Saved first, since building the reason may change errno.
    const int e = errno;
    SmallFileRead read = failed(systemReason(e));
    read.missing = e == ENOENT || e == ENOTDIR;
    return read;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failed(systemReason(errno));
  // Opening a directory read-only succeeds, so it has to be refused here.
  if (S_ISDIR(st.st_mode)) return failed(systemReason(EISDIR));
  if (!S_ISREG(st.st_mode)) return failed("Not a regular file");
  if (static_cast<std::uintmax_t>(st.st_size) > limit) return failed(std::string(tooLarge));
  SmallFileRead read;
  static_cast<FileOutcome&>(read) = readAllOf(fd.get(), text, limit, tooLarge);
  return read;
}

FileOutcome readAllOf(int fd, std::string& text, std::size_t limit, std::string_view tooLarge) {
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileOutcome{false, systemReason(errno)};
    }
    if (n == 0) break;
    // Content can pass the limit by at most one buffer before it is refused; exactly limit bytes
    // are accepted.
    content.append(buffer, static_cast<std::size_t>(n));
    // A file may grow while it is read, and a pipe has no size to check first.
    if (content.size() > limit) return FileOutcome{false, std::string(tooLarge)};
  }
  text = std::move(content);
  return FileOutcome{true, {}};
}

}  // namespace sumtrail
