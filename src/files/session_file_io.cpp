// The disk side of session files: reading one whole, replacing one without
// ever leaving a half-written file, and writing an emergency copy that never
// takes the place of an existing file.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "files/session_file.h"

namespace sumtrail {

namespace {

std::string reason(int error) { return std::generic_category().message(error); }

FileOutcome failure(int error) { return FileOutcome{false, reason(error)}; }
FileOutcome failure(std::string text) { return FileOutcome{false, std::move(text)}; }

// Closes a descriptor on every way out unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the error close gave, 0 when none.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes all of text; 0 or the error that stopped it.
int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// A file size limit (ulimit -f) makes a write past it send SIGXFSZ, whose
// default action ends the process; while this lives the write fails with
// EFBIG instead, so the caller can say so and keep the work.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &old_);
  }
  ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &old_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction old_ {};
};

// Writes, flushes to disk and closes; 0 or the first error.
int writeSyncClose(Descriptor& fd, std::string_view text) {
  const FileSizeSignalIgnored fileSizeSignal;
  if (const int e = writeAll(fd.get(), text); e != 0) return e;
  if (::fsync(fd.get()) != 0) return errno;
  return fd.close();
}

std::string joinPath(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path != "/") path += '/';
  path.append(name);
  return path;
}

// The file a path finally names once symbolic links are followed; the path
// itself when it is no link. Dangling links are followed too, so a save
// creates the file the link points at.
bool resolveLinks(std::string& path, int& error) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) {
      error = errno;
      return false;
    }
    target.resize(static_cast<std::size_t>(n));
    path = !target.empty() && target[0] == '/' ? target : joinPath(directoryPart(path), target);
  }
  error = ELOOP;
  return false;
}

void syncDirectory(const std::string& directory) {
  // The rename is done; a file system that cannot sync a directory still
  // holds the new file, so a failure here changes nothing for the caller.
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string homeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != 0) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return {};
}

FileOutcome readSessionFile(const std::string& path, std::string& text) {
  // Non-blocking, so that naming a pipe does not hang the program.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) return failure(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return failure(errno);
  if (S_ISDIR(st.st_mode)) return failure(EISDIR);
  if (!S_ISREG(st.st_mode)) return failure("Not a regular file");
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSessionFileBytes) return failure("Too large for a session file");
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failure(errno);
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
    // The file may grow while it is read.
    if (content.size() > kMaxSessionFileBytes) return failure("Too large for a session file");
  }
  text = std::move(content);
  return FileOutcome{true, {}};
}

FileOutcome writeFileAtomically(const std::string& requested, std::string_view text) {
  std::string path = requested;
  int error = 0;
  if (!resolveLinks(path, error)) return failure(error);
  const std::string_view name = fileNamePart(path);
  if (name.empty() || name == "." || name == "..") return failure(EISDIR);

  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return failure(EISDIR);
  if (replacing && !S_ISREG(old.st_mode)) return failure("Not a regular file");
  // The rename would get past a write-protected file; it stays as it is.
  if (replacing && ::access(path.c_str(), W_OK) != 0) return failure(errno);

  // The temporary file lives beside the target, so the rename stays within
  // one file system and replaces the target in a single step.
  const std::string directory = directoryPart(path);
  std::string temporary;
  int fdNumber = -1;
  for (int attempt = 0; attempt < 100 && fdNumber < 0; ++attempt) {
    std::string hidden(1, '.');
    hidden.append(name).append(".").append(std::to_string(::getpid()));
    hidden.append("-").append(std::to_string(attempt)).append(".tmp");
    temporary = joinPath(directory, hidden);
    fdNumber = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fdNumber < 0 && errno != EEXIST) return failure(errno);
  }
  if (fdNumber < 0) return failure(EEXIST);
  Descriptor fd(fdNumber);

  auto abandon = [&](int e) {
    if (fd.get() >= 0) fd.close();
    ::unlink(temporary.c_str());
    return failure(e);
  };
  if (replacing && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return abandon(errno);
  if (const int e = writeSyncClose(fd, text); e != 0) return abandon(e);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon(errno);
  syncDirectory(directory);
  return FileOutcome{true, {}};
}

FileOutcome writeEmergencyFile(const std::string& base, std::string_view text, std::string& written) {
  for (int n = 0; n < 1000; ++n) {
    std::string path = base + ".save";
    if (n > 0) path.append(".").append(std::to_string(n));
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0) {
      if (errno == EEXIST) continue;
      return failure(errno);
    }
    if (const int e = writeSyncClose(fd, text); e != 0) {
      // A partial copy would only be refused on resume.
      ::unlink(path.c_str());
      return failure(e);
    }
    syncDirectory(directoryPart(path));
    written = path;
    return FileOutcome{true, {}};
  }
  return failure(EEXIST);
}

}  // namespace sumtrail
