// The atomic replacement and the emergency copy; see safe_write.h.
#include "files/safe_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

#include "files/descriptor.h"
#include "files/paths.h"
#include "files/signal_ignored.h"

namespace sumtrail {

namespace {

FileOutcome failure(std::string text) { return FileOutcome{false, std::move(text)}; }

// The bits a new file gets: read and write for everyone, less the umask,
// as open would give it.
unsigned newFileBits() {
  const mode_t mask = ::umask(077);
  ::umask(mask);
  return 0666 & ~static_cast<unsigned>(mask);
}

// Writes text to a new file, name in the directory open as directory (or a
// path, with AT_FDCWD), that nobody else can open while it is being written
// (see safe_write.h); on failure the file is removed. 0 or the error, EEXIST
// when the name exists.
int writePrivately(int directory, const std::string& name, std::string_view text, unsigned permissions) {
  Descriptor fd(::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return errno;
  int e = 0;
  {
    const SignalIgnored fileSizeSignal(SIGXFSZ);
    e = writeAll(fd.get(), text);
  }
  // Only a complete text is opened up to others.
  if (e == 0 && (permissions & 07777) != 0600 && ::fchmod(fd.get(), permissions & 07777) != 0) e = errno;
  if (e == 0 && ::fsync(fd.get()) != 0) e = errno;
  if (e == 0) e = fd.close();
  if (e != 0) {
    if (fd.get() >= 0) fd.close();
    ::unlinkat(directory, name.c_str(), 0);
  }
  return e;
}

// The kernel's rule for links in shared directories (protected_symlinks),
// applied to the links followed here by hand, where the kernel never sees
// them: in a sticky directory that everyone may write to, anyone could have
// planted the link, so it is followed only when it belongs to the user or to
// the directory's owner.
bool mayFollow(const std::string& link, const struct stat& linkFacts) {
  struct stat directory {};
  if (::stat(directoryPart(link).c_str(), &directory) != 0) return false;
  const bool shared = (directory.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || linkFacts.st_uid == ::geteuid() || linkFacts.st_uid == directory.st_uid;
}

// Temporary files are named .sumtrail-PID-XXXXXXXX.tmp: the process that
// writes one, and eight random hex digits.
constexpr std::string_view kTemporaryPrefix = ".sumtrail-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandomDigits = 8;

std::string temporaryName(int attempt) {
  std::uint32_t randomPart = 0;
  if (::getrandom(&randomPart, sizeof randomPart, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof randomPart)) {
    // Without the kernel's randomness the clock still makes a clash unlikely,
    // and O_EXCL makes one harmless.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    randomPart = static_cast<std::uint32_t>(now.tv_nsec) ^ (static_cast<std::uint32_t>(attempt) * 2654435761u);
  }
  char digits[kTemporaryRandomDigits + 1];
  std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(randomPart));
  std::string name(kTemporaryPrefix);
  name.append(std::to_string(::getpid())).append("-").append(digits).append(kTemporarySuffix);
  return name;
}

// The process that wrote a temporary of ours, or 0 when name is none.
pid_t temporaryWriter(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return 0;
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 9) return 0;
  const std::string_view pid = name.substr(0, dash);
  const std::string_view randomPart = name.substr(dash + 1);
  auto all = [](std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
  };
  if (!all(pid, "0123456789") || randomPart.size() != kTemporaryRandomDigits || !all(randomPart, "0123456789abcdef"))
    return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Where a replacement is written: a directory open as fd, its files named
// relative to it, or (fd AT_FDCWD) a directory named by its path.
struct Place {
  int fd = AT_FDCWD;
  std::string directory;
  std::string name(std::string_view file) const {
    return fd == AT_FDCWD ? joinPath(directory, file) : std::string(file);
  }
};

// A save ended by a kill or a crash leaves its temporary behind. Ours are
// recognised by their name and owner; one is stale once the process that
// wrote it is gone (or is this one, which has no save under way). A save of
// another running copy of the program is left alone.
void removeStaleTemporaries(const Place& place) {
  DIR* dir = nullptr;
  if (place.fd == AT_FDCWD) {
    dir = ::opendir(place.directory.c_str());
  } else if (const int copy = ::fcntl(place.fd, F_DUPFD_CLOEXEC, 0); copy >= 0) {
    // The listing takes a descriptor of its own and closes it.
    dir = ::fdopendir(copy);
    if (dir == nullptr) ::close(copy);
  }
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t writer = temporaryWriter(entry->d_name);
    if (writer <= 0) continue;
    const bool gone = writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH);
    if (!gone) continue;
    const std::string path = place.name(entry->d_name);
    struct stat st {};
    if (::fstatat(place.fd, path.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
        st.st_uid == ::geteuid())
      ::unlinkat(place.fd, path.c_str(), 0);
  }
  ::closedir(dir);
}

// name + suffix in at most longest bytes: the end of a name too long for the
// suffix is dropped, at a character boundary, so the name stays valid UTF-8.
std::string nameWithin(std::string_view name, std::string_view suffix, std::size_t longest) {
  if (name.size() + suffix.size() > longest) {
    std::size_t keep = longest > suffix.size() ? longest - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    name = name.substr(0, keep);
  }
  return std::string(name).append(suffix);
}

// The rename is done; see syncDirectory.
void syncPlace(const Place& place) {
  if (place.fd == AT_FDCWD) {
    syncDirectory(place.directory);
  } else {
    ::fsync(place.fd);
  }
}

// The temporary file lives beside the target, so the rename stays within
// one file system and replaces the target in a single step. Its name does
// not grow with the target's, which may itself be as long as a name can be.
// target: the file replaced, named as the place names its files.
FileOutcome replaceIn(const Place& place, const std::string& target, std::string_view text, unsigned permissions) {
  removeStaleTemporaries(place);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = place.name(temporaryName(attempt));
    const int e = writePrivately(place.fd, temporary, text, permissions);
    if (e == EEXIST) continue;
    if (e != 0) return systemFailure(e);
    const int renamed = place.fd == AT_FDCWD ? ::rename(temporary.c_str(), target.c_str())
                                             : ::renameat(place.fd, temporary.c_str(), place.fd, target.c_str());
    if (renamed != 0) {
      const int renameError = errno;
      ::unlinkat(place.fd, temporary.c_str(), 0);
      return systemFailure(renameError);
    }
    syncPlace(place);
    return FileOutcome{true, {}};
  }
  return systemFailure(EEXIST);
}

}  // namespace

void syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

WriteTarget writeTarget(const std::string& requested) {
  WriteTarget target;
  target.path = requested;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(target.path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target.outcome.ok = true;
      return target;
    }
    if (!mayFollow(target.path, st)) {
      target.outcome.error = kForeignLinkRefusal;
      return target;
    }
    std::string next(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(target.path.c_str(), next.data(), next.size());
    if (n < 0) {
      target.outcome = systemFailure(errno);
      return target;
    }
    next.resize(static_cast<std::size_t>(n));
    const std::string directory = directoryPart(target.path);
    if (!next.empty() && next[0] != '/' && directory != ".") next = joinPath(directory, next);
    target.path = next;
    target.throughLink = true;
  }
  target.outcome = systemFailure(ELOOP);
  return target;
}

FileOutcome writeFileAtomically(const std::string& requested, std::string_view text) {
  return writeFileAtomically(writeTarget(requested), text);
}

FileOutcome writeFileAtomically(const WriteTarget& target, std::string_view text) {
  if (!target.outcome.ok) return target.outcome;
  const std::string& path = target.path;
  const std::string_view name = fileNamePart(path);
  if (name.empty() || name == "." || name == "..") return systemFailure(EISDIR);

  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return systemFailure(EISDIR);
  if (replacing && !S_ISREG(old.st_mode)) return failure("Not a regular file");
  // The rename would get past a write-protected file; it stays as it is.
  if (replacing && ::access(path.c_str(), W_OK) != 0) return systemFailure(errno);

  const unsigned permissions = replacing ? old.st_mode & 07777 : newFileBits();
  return replaceIn(Place{AT_FDCWD, directoryPart(path)}, path, text, permissions);
}

FileOutcome replaceFileInDirectory(int directoryFd, std::string_view name, std::string_view text,
                                   unsigned permissions) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
    return systemFailure(EINVAL);
  return replaceIn(Place{directoryFd, {}}, std::string(name), text, permissions);
}

std::string emergencyCopyPath(const std::string& base, int n) {
  const std::string_view name = fileNamePart(base);
  const long nameMax = ::pathconf(directoryPart(base).c_str(), _PC_NAME_MAX);
  const std::size_t longest = nameMax > 0 ? static_cast<std::size_t>(nameMax) : NAME_MAX;
  std::string suffix = ".save";
  if (n > 0) suffix.append(".").append(std::to_string(n));
  return base.substr(0, base.size() - name.size()) + nameWithin(name, suffix, longest);
}

FileOutcome writeEmergencyFile(const std::string& base, std::string_view text, std::string& written,
                               unsigned permissions) {
  for (int n = 0; n < kEmergencyCopies; ++n) {
    const std::string path = emergencyCopyPath(base, n);
    const int e = writePrivately(AT_FDCWD, path, text, permissions & 0777);
    if (e == EEXIST) continue;
    // A partial copy is removed: it would only be refused on resume.
    if (e != 0) return systemFailure(e);
    syncDirectory(directoryPart(base));
    written = path;
    return FileOutcome{true, {}};
  }
  return systemFailure(EEXIST);
}

}  // namespace sumtrail
