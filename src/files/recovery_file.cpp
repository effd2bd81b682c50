#include "files/recovery_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/descriptor.h"
#include "files/paths.h"
#include "files/safe_write.h"

namespace sumtrail {

namespace {

constexpr std::string_view kRecoveryHeader = "Sumtrail recovery 1";
constexpr std::string_view kRecoveryExtension = ".recovery";
constexpr std::string_view kLockExtension = ".lock";
// The part of a session file's own name kept in its recovery file's name.
constexpr std::size_t kNamePrefixBytes = 64;

// 64-bit FNV-1a: the same for a path in every run, unlike std::hash.
std::uint64_t pathHash(std::string_view text) {
  // Recovery files are found again by this hash, so other constants would leave files already on
  // disk under names no longer looked up.
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : text) {
    // Without the cast, a byte above 0x7F would be sign-extended where char is signed and would
    // flip the upper bits of h too.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

// Padded to sixteen digits, so the length never varies: 255 gives 00000000000000ff. The
// seventeenth byte is for the terminating NUL.
std::string hex(std::uint64_t value) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

RecoverySlot slotNamed(const std::string& directory, const std::string& base) {
  return RecoverySlot{joinPath(directory, base + std::string(kRecoveryExtension)),
                      joinPath(directory, base + std::string(kLockExtension))};
}

// At most n bytes of a name, cut at a character boundary.
std::string_view startOf(std::string_view name, std::size_t n) {
  // Past this test name[n] exists: it is the first byte to be dropped. If it continues a
  // character, the cut moves back to that character's start. With n 64 and a two-byte character at
  // bytes 63 and 64, 63 bytes are kept.
  if (name.size() <= n) return name;
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
  return name.substr(0, n);
}

// A name on one line of the file: "%", CR and LF written as %25, %0D, %0A.
std::string escapedName(std::string_view name) {
  // Escaping "%" itself makes this reversible: a name that really contains "%0A" is written as
  // "%250A" and comes back unchanged.
  std::string out;
  for (const char c : name) {
    if (c == '%') {
      out += "%25";
    } else if (c == '\n') {
      out += "%0A";
    } else if (c == '\r') {
      out += "%0D";
    } else {
      out += c;
    }
  }
  return out;
}

// One pass from left to right, so a "%" just decoded is never read as the start of another escape.
// A "%" that starts none of the three stays as it is, even at the very end, where substr gives an
// empty view.
std::string unescapedName(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && text.substr(i + 1, 2) == "25") {
      out += '%';
      i += 2;
    } else if (text[i] == '%' && text.substr(i + 1, 2) == "0A") {
      out += '\n';
      i += 2;
    } else if (text[i] == '%' && text.substr(i + 1, 2) == "0D") {
      out += '\r';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A time gmtime_r cannot convert gives an empty string, which parseUtcTime refuses.
std::string utcTime(std::time_t t) {
  std::tm tm{};
  char text[32] = "";
  if (::gmtime_r(&t, &tm) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// All seven conversions must succeed, the last being the "Z"; otherwise t is left untouched.
bool parseUtcTime(const std::string& text, std::time_t& t) {
  std::tm tm{};
  char zone = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec, &zone) != 7 ||
      zone != 'Z')
    return false;
  // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. timegm then reads
  // the fields as UTC, whatever the local time zone.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  t = ::timegm(&tm);
  return true;
}

// Makes a directory and any missing parents, each private to its owner.
bool makeDirectories(const std::string& directory) {
  struct stat st {};
  if (::stat(directory.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::string parent = directoryPart(directory);
  if (parent != directory && parent != "." && !makeDirectories(parent)) return false;
  return ::mkdir(directory.c_str(), 0700) == 0 || errno == EEXIST;
}

// The state directory, made if it is missing, open for the files in it; -1
// and why when it cannot be had or may not be used. Only a directory of the
// user's own that nobody else may write in is used: in any other, someone
// else could put a link at a recovery file's name, or swap the files, and
// so have the user write over a file of the user's own.
int openStateDirectory(const std::string& directory, FileOutcome& why) {
  if (!makeDirectories(directory)) {
    why = systemFailure(errno);
    return -1;
  }
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = systemFailure(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    why = systemFailure(errno);
  } else if (st.st_uid != ::geteuid()) {
    why = FileOutcome{false, std::string(kForeignStateDirectory)};
  } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    why = FileOutcome{false, std::string(kSharedStateDirectory)};
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

// Gives 0 for an empty or unreadable file, or one that holds no positive number. Empty can happen
// in normal use, as a new holder truncates the file before writing its number.
pid_t pidIn(int fd) {
  char text[24] = "";
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = 0;
  const long pid = std::strtol(text, nullptr, 10);
  return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

// n of a name that ends as the nth emergency copy of a file's does (".save",
// ".save.n"); -1 for any other name.
int emergencyCopyNumber(std::string_view name) {
  if (name.ends_with(".save")) return 0;
  const std::size_t dot = name.rfind('.');
  const std::string_view digits = name.substr(dot + 1);
  if (dot == std::string_view::npos || !name.substr(0, dot).ends_with(".save") || digits.empty() || digits.size() > 3 ||
      digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  return std::stoi(std::string(digits));
}

// Strict: equal times are not newer. Nanoseconds count only when the seconds are equal.
bool newer(const timespec& a, const timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

std::string recoveryDirectory(const char* stateHome, const std::string& home) {
  if (stateHome != nullptr && stateHome[0] == '/') return joinPath(stateHome, "sumtrail");
  if (home.empty()) return {};
  return joinPath(home, ".local/state/sumtrail");
}

std::string absoluteSessionPath(std::string_view path) {
  std::string p(path);
  if (p.empty()) return p;
  if (p[0] != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return p;
    p = joinPath(cwd, p);
  }
  const std::string name(fileNamePart(p));
  char* real = ::realpath(directoryPart(p).c_str(), nullptr);
  if (real == nullptr) return p;
  std::string resolved = joinPath(real, name);
  std::free(real);
  return resolved;
}

std::string recoveryKeyPath(std::string_view sessionPath) {
  const std::string path(sessionPath);
  const WriteTarget target = writeTarget(path);
  // A link a save would refuse to follow leads nowhere: the session keeps
  // the slot of its own name.
  return absoluteSessionPath(target.outcome.ok ? target.path : path);
}

// At most 64 + 1 + 16 bytes, 90 with ".recovery". Files of the same name in different directories
// share the readable start and differ in the hash.
RecoverySlot namedRecoverySlot(const std::string& directory, std::string_view absolutePath) {
  const std::string base =
      std::string(startOf(fileNamePart(absolutePath), kNamePrefixBytes)) + "-" + hex(pathHash(absolutePath));
  return slotNamed(directory, base);
}

RecoverySlot untitledRecoverySlot(const std::string& directory, std::string_view workingDirectory, int n) {
  // An absolute path starts with "/", so this key never equals one. That matters for a file named
  // "untitled", whose slot has the same readable start.
  std::string key = "untitled\n";
  key += workingDirectory;
  std::string base = "untitled-";
  base += hex(pathHash(key));
  if (n > 0) base.append("-").append(std::to_string(n));
  return slotNamed(directory, base);
}

std::string recoveryText(std::string_view name, std::time_t written, std::string_view sessionText) {
  std::string text(kRecoveryHeader);
  // Escaping keeps a line break in the name from ending its line early. The session text follows
  // unchanged and must begin with kSessionFileHeader, where the parser stops looking for keys.
  text += "\nname\t" + escapedName(name) + "\ntime\t" + utcTime(written) + "\n";
  text += sessionText;
  return text;
}

KeptTape parseRecoveryText(std::string_view text, std::size_t blockLimit) {
  KeptTape kept;
  auto takeLine = [&text] {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  };
  if (takeLine() != kRecoveryHeader) {
    kept.error = "not a Sumtrail recovery file";
    return kept;
  }
  bool timed = false;
  // Each turn takes a line off the text, so the loop ends even without a session header. Unknown
  // keys are passed over, and a missing name leaves the tape untitled.
  while (!text.empty() && !text.starts_with(kSessionFileHeader)) {
    const std::string_view line = takeLine();
    const std::size_t tab = line.find('\t');
    const std::string_view key = line.substr(0, tab);
    const std::string value(tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1));
    if (key == "name") kept.name = unescapedName(value);
    if (key == "time") timed = parseUtcTime(value, kept.written);
  }
  if (text.empty() || !timed) {
    kept.error = text.empty() ? "it holds no session" : "it has no time";
    return kept;
  }
  ParsedSessionFile parsed = parseSessionFile(text, blockLimit, LineShapes::WhileCorrected);
  if (!parsed.ok) {
    kept.error = std::move(parsed.error);
    return kept;
  }
  kept.contents = std::move(parsed.contents);
  kept.lines = kept.contents.lastLine + 1;
  kept.ok = true;
  return kept;
}

KeptTape readRecoveryFile(const std::string& path, bool& exists, std::size_t blockLimit) {
  struct stat st {};
  // lstat does not follow links, so even a link that leads nowhere counts as existing and its read
  // error is reported.
  exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists) return {};
  std::string text;
  if (const FileOutcome read = readSessionFile(path, text); !read.ok) {
    KeptTape kept;
    kept.error = read.error;
    return kept;
  }
  return parseRecoveryText(text, blockLimit);
}

FileOutcome writeRecoveryFile(const std::string& path, std::string_view text) {
  FileOutcome why;
  const Descriptor directory(openStateDirectory(directoryPart(path), why));
  if (directory.get() < 0) return why;
  return replaceFileInDirectory(directory.get(), fileNamePart(path), text, 0600);
}

void removeRecoveryFile(const std::string& path) {
  // The removal lasts through a power cut too: no stale copy is offered.
  if (::unlink(path.c_str()) == 0) syncDirectory(directoryPart(path));
}

RecoveryLock lockRecoverySlot(const std::string& lockPath) {
  FileOutcome why;
  const Descriptor directory(openStateDirectory(directoryPart(lockPath), why));
  if (directory.get() < 0) return RecoveryLock{-1, 0, why.error};
  const std::string name(fileNamePart(lockPath));
  // A lock file removed by its last holder between our open and our lock is
  // no lock at all: then the file at the path is opened again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::openat(directory.get(), name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return RecoveryLock{-1, 0, systemFailure(errno).error};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int e = errno;
      const pid_t holder = e == EWOULDBLOCK ? pidIn(fd) : 0;
      ::close(fd);
      return RecoveryLock{-1, holder, holder != 0 ? std::string() : systemFailure(e).error};
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) != 0 || ::fstatat(directory.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
      ::close(fd);
      continue;
    }
    // Should this fail, the lock holds all the same; only the process
    // number is not told to a second program.
    const std::string pid = std::to_string(::getpid()) + "\n";
    (void)(::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size()));
    return RecoveryLock{fd, 0, {}};
  }
  return RecoveryLock{-1, 0, systemFailure(EAGAIN).error};
}

// The file is unlinked while the lock is still held. Closed first, it could be locked by another
// program, whose lock file would then be removed. A negative fd does nothing, so a second call is
// harmless.
void unlockRecoverySlot(int& fd, const std::string& lockPath) {
  if (fd < 0) return;
  ::unlink(lockPath.c_str());
  ::close(fd);
  fd = -1;
}

EmergencyCopy newestEmergencyCopy(const std::string& sessionFile) {
  EmergencyCopy newest;
  const std::string_view name = fileNamePart(sessionFile);
  if (name.empty()) return newest;
  const std::string directory = directoryPart(sessionFile);
  const std::string stem = sessionFile.substr(0, sessionFile.size() - name.size());
  struct stat file {};
  const bool fileExists = ::stat(sessionFile.c_str(), &file) == 0;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return newest;
  timespec best{};
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    const int n = emergencyCopyNumber(entryName);
    // A long name is cut to leave its copies' suffixes room, so a copy is
    // known by the whole name its writer gave it.
    if (n < 0 || fileNamePart(emergencyCopyPath(sessionFile, n)) != entryName) continue;
    const std::string path = stem + std::string(entryName);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (fileExists && !newer(st.st_mtim, file.st_mtim)) continue;
    if (!newest.copy.empty() && !newer(st.st_mtim, best)) continue;
    newest.copy = path;
    newest.written = st.st_mtim.tv_sec;
    best = st.st_mtim;
  }
  ::closedir(dir);
  return newest;
}

KeptTape readKeptSessionFile(const std::string& path, std::size_t blockLimit) {
  KeptTape kept;
  std::string text;
  if (const FileOutcome read = readSessionFile(path, text); !read.ok) {
    kept.error = read.error;
    return kept;
  }
  ParsedSessionFile parsed = parseSessionFile(text, blockLimit, LineShapes::WhileCorrected);
  if (!parsed.ok) {
    kept.error = std::move(parsed.error);
    return kept;
  }
  struct stat st {};
  // The copy has no time line, so its modification time stands in; should stat fail, written stays
  // 0.
  if (::stat(path.c_str(), &st) == 0) kept.written = st.st_mtim.tv_sec;
  kept.contents = std::move(parsed.contents);
  kept.lines = kept.contents.lastLine + 1;
  kept.ok = true;
  return kept;
}

}  // namespace sumtrail
