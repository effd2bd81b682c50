// Reading session files from disk: one whole, or only as far as counting
// its lines needs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "files/descriptor.h"
#include "files/session_file.h"

namespace sumtrail {

namespace {

FileOutcome failure(int error) { return FileOutcome{false, std::generic_category().message(error)}; }
FileOutcome failure(std::string text) { return FileOutcome{false, std::move(text)}; }

}  // namespace

FileOutcome readSessionFile(const std::string& path, std::string& text) {
  // Non-blocking, so that naming a pipe does not hang the program.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return failure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failure(errno);
  if (S_ISDIR(st.st_mode)) return failure(EISDIR);
  if (!S_ISREG(st.st_mode)) return failure("Not a regular file");
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSessionFileBytes) return failure("Too large for a session file");
  return readSessionStream(fd.get(), text);
}

FileOutcome readSessionStream(int fd, std::string& text) {
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure(errno);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
    // A file may grow while it is read, and a pipe has no size to check first.
    if (content.size() > kMaxSessionFileBytes) return failure("Too large for a session file");
  }
  text = std::move(content);
  return FileOutcome{true, {}};
}

int countSessionFileLines(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSessionFileBytes) return -1;
  SessionLineCounter counter;
  char buffer[65536];
  std::size_t total = 0;
  while (!counter.done()) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    if (total > kMaxSessionFileBytes) return -1;
    counter.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  return counter.count();
}

}  // namespace sumtrail
