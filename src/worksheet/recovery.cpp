#include "worksheet/recovery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <string_view>
#include <utility>

#include "files/paths.h"
#include "files/recovery_file.h"
#include "files/session_file.h"
#include "files/typed_names.h"
#include "ui/messages.h"
#include "worksheet/cell_editor.h"
#include "worksheet/cell_layout.h"
#include "worksheet/tape_edits.h"

namespace sumtrail {

namespace {

class Digest {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value_ ^= bytes[i];
      value_ *= 1099511628211ULL;
    }
  }
  template <typename T>
  void add(const T& value) {
    add(&value, sizeof value);
  }
  std::size_t value() const { return static_cast<std::size_t>(value_); }

 private:
  std::uint64_t value_ = 14695981039346656037ULL;
};

// What a copy of the session depends on, in a few bytes: when it stands
// still, so does the copy.
std::size_t stateDigest(const Program& p) {
  const Session& s = p.session;
  const WorksheetState& w = p.worksheet;
  Digest d;
  d.add(w.history.changeCount());
  d.add(s.modified);
  d.add(w.cellOpen);
  d.add(s.cursor.line);
  d.add(s.cursor.column);
  d.add(w.editBuffer);
  d.add(s.sessionPath.data(), s.sessionPath.size());
  return d.value();
}

// The edit buffer's text, as far as the column's slot would hold it.
std::string_view typedText(const WorksheetState& w, Column column) {
  const int width = column == Column::Operator ? kOperatorWidth : column == Column::Number ? kNumberWidth : kLabelWidth;
  return std::string_view(w.editBuffer.data(), strnlen(w.editBuffer.data(), static_cast<std::size_t>(width)));
}

// The open cell's typing when it differs from the stored text and the cell
// would take it. ZAP is never taken: evaluating it wipes the session the copy
// would be read into.
std::optional<std::string> acceptableTyping(const Program& p) {
  const Session& s = p.session;
  const WorksheetState& w = p.worksheet;
  if (!w.cellOpen || s.cursor.line < 0 || s.cursor.line >= s.lines.capacity) return std::nullopt;
  const Column column = s.cursor.column;
  const std::string_view typed = typedText(w, column);
  if (typed == lineText(s.lines, s.cursor.line, column)) return std::nullopt;
  if (column == Column::Operator && typed == "ZAP") return std::nullopt;
  if (entryCheck(s, column, typed) != MessageId::None) return std::nullopt;
  return std::string(typed);
}

std::string workingDirectory() {
  char cwd[PATH_MAX];
  if (::getcwd(cwd, sizeof cwd) == nullptr) return ".";
  return absoluteSessionPath(cwd);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// What the message line says when the work cannot be kept in directory,
// the path shortened from its start so that the reason always shows.
void noteFailure(RecoveryState& r, const std::string& directory, std::string_view reason) {
  constexpr std::string_view kStart = "Cannot keep unsaved work in ";
  const std::size_t fixed = kStart.size() + 2 + reason.size();
  r.failure = std::string(kStart) + shortPath(directory, roomBeside(fixed, 12)) + ": " + std::string(reason);
}

void noteKept(RecoveryState& r) {
  r.failure.clear();
  r.warned = false;
  r.retryAfterKey = false;
}

// The file chosen for the session as it is named now, claimed if need be.
void followSession(Program& p) {
  const RecoveryState& r = p.recovery;
  if (!r.chosen || r.chosenFor != p.session.sessionPath) (void)claimRecoverySlot(p, false);
}

// A session opened through a link is the session of the file a save of it
// writes: its slot and lock, and the question whether another program holds
// it, go by that file.
RecoverySlot slotOfNamedSession(const RecoveryState& r, const std::string& path) {
  return namedRecoverySlot(r.directory, recoveryKeyPath(fileSystemPath(path)));
}

}  // namespace

void noteKeyStruck(Program& p, RecoveryClock::time_point now) { p.recovery.lastKey = now; }

std::optional<RecoveryClock::time_point> recoveryDue(Program& p, RecoveryClock::time_point now) {
  RecoveryState& r = p.recovery;
  if (r.directory.empty()) return std::nullopt;
  const std::size_t digest = stateDigest(p);
  if (digest != r.seenDigest) {
    r.seenDigest = digest;
    if (!r.behind) r.behindSince = now;
    r.behind = true;
  }
  if (!r.behind) return std::nullopt;
  if (r.retryAfterKey && r.lastKey <= r.behindSince) return std::nullopt;
  return std::min(r.lastKey + kRecoveryPause, r.behindSince + kRecoveryLatest);
}

void keepRecovery(Program& p, RecoveryClock::time_point now) {
  RecoveryState& r = p.recovery;
  r.behind = false;
  if (r.directory.empty()) return;
  followSession(p);
  if (r.file.empty()) return;
  const Session& s = p.session;
  if (!s.modified && !acceptableTyping(p)) {
    // Nothing unsaved: the file this run wrote goes; one of an earlier run
    // stays until this run has something to keep.
    if (r.owned) removeRecoveryFile(r.file);
    r.owned = false;
    r.kept = false;
    noteKept(r);
    return;
  }
  const std::string text = sessionTextWithTyping(p);
  const std::size_t digest = std::hash<std::string>{}(text);
  if (r.kept && digest == r.keptDigest) {
    noteKept(r);
    return;
  }
  const std::string name = s.sessionPath.empty() ? std::string() : absoluteSessionPath(fileSystemPath(s.sessionPath));
  // The session itself is untouched by a failed write; the file stays
  // behind it, to be written once the user is back at the keys.
  if (const FileOutcome written = writeRecoveryFile(r.file, recoveryText(name, std::time(nullptr), text));
      !written.ok) {
    noteFailure(r, directoryPart(r.file), written.error);
    r.behind = true;
    r.behindSince = now;
    r.retryAfterKey = true;
    return;
  }
  noteKept(r);
  r.owned = true;
  r.kept = true;
  r.keptDigest = digest;
}

bool showRecoveryWarning(Program& p) {
  RecoveryState& r = p.recovery;
  if (r.failure.empty() || r.warned) return false;
  showUtf8Message(p, r.failure, ColourRole::Error);
  r.warned = true;
  return true;
}

ClaimedSlot claimRecoverySlot(Program& p, bool offerExisting) {
  releaseRecovery(p);
  RecoveryState& r = p.recovery;
  const std::string& path = p.session.sessionPath;
  r.chosen = true;
  r.chosenFor = path;
  if (r.directory.empty()) return {};
  auto take = [&r](const RecoverySlot& slot, int fd) {
    r.file = slot.file;
    r.lockFile = slot.lock;
    r.lockFd = fd;
    return ClaimedSlot{SlotClaim::Taken, 0};
  };
  if (!path.empty()) {
    const RecoverySlot slot = slotOfNamedSession(r, path);
    const RecoveryLock lock = lockRecoverySlot(slot.lock);
    if (lock.fd >= 0) return take(slot, lock.fd);
    if (lock.holder == 0) noteFailure(r, r.directory, lock.error);
    return ClaimedSlot{lock.holder != 0 ? SlotClaim::Locked : SlotClaim::None, lock.holder};
  }
  // Untitled sessions of one directory take the first slot no other running
  // program holds.
  const std::string cwd = workingDirectory();
  for (int n = 0; n < kUntitledRecoverySlots; ++n) {
    const RecoverySlot slot = untitledRecoverySlot(r.directory, cwd, n);
    RecoveryLock lock = lockRecoverySlot(slot.lock);
    if (lock.fd < 0 && lock.holder == 0) {
      // The directory refuses every slot alike.
      noteFailure(r, r.directory, lock.error);
      return {};
    }
    if (lock.fd < 0) continue;
    if (offerExisting || !exists(slot.file)) return take(slot, lock.fd);
    unlockRecoverySlot(lock.fd, slot.lock);
  }
  return {};
}

pid_t recoveryHolder(const Program& p, const std::string& path) {
  const RecoveryState& r = p.recovery;
  if (r.directory.empty() || path.empty()) return 0;
  const RecoverySlot slot = slotOfNamedSession(r, path);
  if (r.lockFd >= 0 && slot.lock == r.lockFile) return 0;  // this run's own
  RecoveryLock lock = lockRecoverySlot(slot.lock);
  if (lock.fd < 0) return lock.holder;
  unlockRecoverySlot(lock.fd, slot.lock);
  return 0;
}

void releaseRecovery(Program& p) {
  RecoveryState& r = p.recovery;
  if (r.owned && !r.file.empty()) removeRecoveryFile(r.file);
  unlockRecoverySlot(r.lockFd, r.lockFile);
  r.file.clear();
  r.lockFile.clear();
  r.owned = false;
  r.kept = false;
  r.chosen = false;
  r.chosenFor.clear();
}

void leaveRecoveryFile(Program& p) {
  RecoveryState& r = p.recovery;
  unlockRecoverySlot(r.lockFd, r.lockFile);
}

std::string sessionTextWithTyping(Program& p) {
  Session& s = p.session;
  const std::optional<std::string> typed = acceptableTyping(p);
  if (!typed) return sessionFileText(s);
  // Stored for the moment of writing the text, then taken back exactly.
  const TapeShape shape = shapeOf(s);
  const bool modified = s.modified;
  std::optional<TapeChange> stored = storeCell(s, s.cursor.column, *typed);
  std::string text = sessionFileText(s);
  if (stored) (void)takeBack(s, RecordedChange{std::move(*stored), shape, shape});
  s.modified = modified;
  return text;
}

void storeTypingForCopy(Program& p) {
  if (const std::optional<std::string> typed = acceptableTyping(p))
    (void)storeCell(p.session, p.session.cursor.column, *typed);
}

}  // namespace sumtrail
