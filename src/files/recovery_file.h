// Recovery files: the unsaved tape of a session, kept in the state directory
// while the program runs, so that a kill, a crash or a power cut loses
// nothing that was on the screen; and the kept copies the next start offers
// (recovery files and emergency copies).
//
// A recovery file is the line "Sumtrail recovery 1", a line "name" TAB and
// the session file's absolute path (empty for an untitled session), a line
// "time" TAB and when it was written (UTC, as 2026-12-28T14:02:11Z), then the
// text of a session file, so the tape can be copied out with any editor.
//
// One file serves one session path; an untitled session has its own, one per
// working directory. While a program keeps a file it holds the lock file
// beside it (same name, ".lock"), which names its process; the lock is a
// file of its own because every write replaces the recovery file by another.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "files/session_file.h"

namespace sumtrail {

// $XDG_STATE_HOME/sumtrail, or ~/.local/state/sumtrail when it is unset, empty
// or not absolute; empty when there is no home directory either.
std::string recoveryDirectory(const char* stateHome, const std::string& home);

// The absolute form of a session file's path (UTF-8), its directory resolved
// as far as it exists, so every way of naming one file gives one path.
std::string absoluteSessionPath(std::string_view path);

// The path a session's recovery file is kept for: the file a save of the
// session's path (UTF-8) writes, its links followed as writeTarget follows
// them, in its absolute form; so a session opened by a link and one opened
// by the file it names share one recovery file and one lock.
std::string recoveryKeyPath(std::string_view sessionPath);

struct RecoverySlot {
  std::string file;  // the recovery file
  std::string lock;  // the lock file beside it
};

// The files of the session at an absolute path, or of the nth untitled
// session started in a working directory (n from 0). Their names stay
// within NAME_MAX whatever the path: the start of the file's own name, for
// people, and a hash of the whole path.
RecoverySlot namedRecoverySlot(const std::string& directory, std::string_view absolutePath);
RecoverySlot untitledRecoverySlot(const std::string& directory, std::string_view workingDirectory, int n);
inline constexpr int kUntitledRecoverySlots = 10;

// The text of a recovery file.
std::string recoveryText(std::string_view name, std::time_t written, std::string_view sessionText);

struct KeptTape {
  bool ok = false;
  std::string error;  // why it cannot be read (UTF-8, as the session reader gives it)
  std::string name;   // the session file it was kept for; empty: untitled
  std::time_t written = 0;
  int lines = 0;
  SessionFileContents contents;
};

// A recovery file's text; its tape may hold the shapes of a line being
// corrected, as the worksheet held them.
KeptTape parseRecoveryText(std::string_view text, std::size_t blockLimit = static_cast<std::size_t>(-1));
// The recovery file at path; exists is false (and nothing else set) when
// there is none.
KeptTape readRecoveryFile(const std::string& path, bool& exists, std::size_t blockLimit = static_cast<std::size_t>(-1));

// Why a state directory is not used: a recovery file or lock is made only in
// a directory of the user's own that nobody else may write in. Like the
// system's reasons they have no full stop.
inline constexpr std::string_view kForeignStateDirectory = "it belongs to another user";
inline constexpr std::string_view kSharedStateDirectory = "others may write in it";

// Writes a recovery file: the directory is made first (0700, with any
// missing parents) and refused as above, the file is private (0600) and
// replaced atomically: written to a temporary file, flushed to disk, renamed
// over whatever has the name (a link is replaced, never followed), and the
// directory flushed too.
FileOutcome writeRecoveryFile(const std::string& path, std::string_view text);
void removeRecoveryFile(const std::string& path);

// The lock of a slot, made in its directory as a recovery file is (never
// through a link). Taken, fd is held open until unlockRecoverySlot;
// otherwise holder is the process that has it (0 when unknown) or fd is -1
// with holder 0 when the lock file cannot be made at all, error saying why.
struct RecoveryLock {
  int fd = -1;
  pid_t holder = 0;
  std::string error;
};
RecoveryLock lockRecoverySlot(const std::string& lockPath);
// Gives the lock up and removes the lock file; fd becomes -1.
void unlockRecoverySlot(int& fd, const std::string& lockPath);

// The newest emergency copy of a session file (NAME.save, NAME.save.1, ...)
// that is newer than the file itself, or than nothing when the file does
// not exist; copy is empty when there is none.
struct EmergencyCopy {
  std::string copy;
  std::time_t written = 0;
};
EmergencyCopy newestEmergencyCopy(const std::string& sessionFile);

// A kept copy's tape read leniently, as the worksheet may have held it.
KeptTape readKeptSessionFile(const std::string& path, std::size_t blockLimit = static_cast<std::size_t>(-1));

}  // namespace sumtrail
