// Writing a file so that nobody ever finds it half-written, nor open to
// others before it is complete: the atomic replacement behind every save,
// listing and recovery file, and the emergency copy that never takes the
// place of an existing file. Both write a new file that is created readable
// and writable by its owner alone (never over an existing file, never
// through a symbolic link), and that gets the permission bits asked for only
// once the whole text is in it and before it is flushed to disk.
#pragma once

#include <string>
#include <string_view>

#include "files/file_outcome.h"

namespace sumtrail {

// Why a symbolic link is not written through: someone else may have planted
// it where anyone may put files (/tmp), to have the user's file written
// where that someone wants. Like the system's reasons it has no full stop.
inline constexpr std::string_view kForeignLinkRefusal = "it is a link owned by another user in a shared directory";

// Where a write to a path lands.
struct WriteTarget {
  // Not ok when a link on the way may not be followed or cannot be read.
  FileOutcome outcome;
  // The file written: the path itself, or the file its symbolic links
  // finally name (which need not exist yet), relative to the working
  // directory when the link's target is relative.
  std::string path;
  bool throughLink = false;
};

// Follows the symbolic links a path ends in, as opening it would, but with
// the kernel's rule for shared directories whether or not the system applies
// it: in a sticky directory that everyone may write to, a link is followed
// only when it belongs to the user or to the directory's owner.
WriteTarget writeTarget(const std::string& path);

// Flushes a directory's entries (a rename, a removal) to disk. A file
// system that cannot sync a directory has made the change all the same, so
// a failure here is none for the caller, and is not told.
void syncDirectory(const std::string& directory);

// Replaces path by text atomically: a temporary file in the same directory is
// written privately, flushed to disk, renamed over the target, and the
// directory is synced. A replaced file's permission bits are kept (a new
// file gets those the umask allows). A symbolic link is written through to
// the file it names, or refused, as writeTarget decides; a file without
// write permission is not replaced. On failure the old file is untouched and
// no temporary file is left behind; temporaries that saves ended by a kill
// left in the directory are removed.
FileOutcome writeFileAtomically(const std::string& path, std::string_view text);
// The same to where writeTarget found a write lands, for a caller that has
// already asked about that file: the file replaced is the one it asked about.
FileOutcome writeFileAtomically(const WriteTarget& target, std::string_view text);

// The same replacement of the file name in the directory open as
// directoryFd, naming nothing by a path: a symbolic link at name is itself
// replaced, never written through, and a directory moved meanwhile takes
// the new file with it. The file gets the permission bits given.
FileOutcome replaceFileInDirectory(int directoryFd, std::string_view name, std::string_view text, unsigned permissions);

// The nth emergency copy of the file at base: base + ".save" for 0, then
// ".save.1", ".save.2", ...; a name too long for the directory with its
// suffix is cut from its end to fit. The one name the writing of a copy and
// the looking for one both go by.
std::string emergencyCopyPath(const std::string& base, int n);
inline constexpr int kEmergencyCopies = 1000;

// Writes text to the first emergency copy of base that does not exist yet;
// an existing file is never overwritten. The file gets the permission bits
// given (rwx for owner, group, others). written receives the name used.
FileOutcome writeEmergencyFile(const std::string& base, std::string_view text, std::string& written,
                               unsigned permissions = 0600);

}  // namespace sumtrail
