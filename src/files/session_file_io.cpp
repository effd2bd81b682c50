// Reading session files from disk: one whole, or only as far as counting
// its lines needs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "files/descriptor.h"
#include "files/session_file.h"
#include "files/small_file.h"

namespace sumtrail {

namespace {

constexpr std::string_view kTooLarge = "Too large for a session file";

}  // namespace

FileOutcome readSessionFile(const std::string& path, std::string& text) {
  // The result is cut down to its FileOutcome part, so whether the file was missing is not passed
  // on.
  return readSmallFile(path, text, kMaxSessionFileBytes, kTooLarge);
}

FileOutcome readSessionStream(int fd, std::string& text) {
  return readAllOf(fd, text, kMaxSessionFileBytes, kTooLarge);
}

int countSessionFileLines(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer when path names a FIFO, which the S_ISREG
  // check then turns away.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSessionFileBytes) return -1;
  SessionLineCounter counter;
  char buffer[65536];
  std::size_t total = 0;
  // A wrong header or too many lines ends the reading early, often within the first block.
  while (!counter.done()) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    // The file may have grown since fstat, so the bytes really read are held to the limit too.
    if (total > kMaxSessionFileBytes) return -1;
    counter.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  // count() also closes a last line that has no line feed; an empty file gives -1, as its header
  // never matched.
  return counter.count();
}

}  // namespace sumtrail
