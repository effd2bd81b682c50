// Session files: the lines of a session as UTF-8 text that any editor can
// read and write, and the disk operations that keep such a file safe.
//
// The first line is exactly "Sumtrail session 1"; then one line per worksheet
// line from line 0 to lastLine: operator text, TAB, number text, TAB, label
// text, ended by a line feed (a CR before it is accepted when reading).
// Results and memories are not stored: they are worked out again on resume.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/session.h"

namespace sumtrail {

inline constexpr std::string_view kSessionFileHeader = "Sumtrail session 1";
inline constexpr int kMaxSessionFileLines = 4090;
// A full session of the widest lines is under half a megabyte.
inline constexpr std::size_t kMaxSessionFileBytes = std::size_t{1} << 20;

// The text of a session file for lines 0 to lastLine.
std::string sessionFileText(const Session& session);

// Lines read from a session file, ready to take the place of the session's.
struct SessionFileContents {
  LineStore lines;
  std::int32_t lastLine = -1;
  std::int32_t filledExtent = 0;
  std::uint16_t pageCount = 0;
};

struct ParsedSessionFile {
  bool ok = false;
  // The first fault, in code page 437, such as: line 12: not a valid operator "SQRTX"
  std::string error;
  SessionFileContents contents;
};

// The lines a reader accepts: those of a saved session, or also the shapes a
// line passes through while it is corrected on the worksheet (a number whose
// operator was taken out, a function given a number), which a copy of
// unsaved work can hold.
enum class LineShapes { Saved, WhileCorrected };

// Checks the whole text before anything is built: either every line is
// acceptable and the new store holds them all, or nothing is returned but the
// first fault. The store gets the block limit given (the current store's), so
// a resume cannot take more memory than typing could.
ParsedSessionFile parseSessionFile(std::string_view text, std::size_t blockLimit = static_cast<std::size_t>(-1),
                                   LineShapes shapes = LineShapes::Saved);

// Counts the worksheet lines of a session file's text given piece by piece,
// as the reader splits them: the lines after the header, without the empty
// lines at the end. Quick: the lines are not checked, and counting stops as
// soon as the count can no longer be one the reader accepts.
class SessionLineCounter {
 public:
  void feed(std::string_view piece);
  // True once more text cannot change the count.
  bool done() const;
  // The lines fed so far: -1 when the text is no session file,
  // kMaxSessionFileLines + 1 when it has more lines than a session may.
  int count();

 private:
  void endLine();

  std::string header_;
  bool inHeader_ = true;
  bool noSession_ = false;
  bool lineHasText_ = false;
  bool lineStartsWithCr_ = false;
  std::size_t lineBytes_ = 0;
  int lines_ = 0;
  int counted_ = 0;
};

// The count of SessionLineCounter for a whole text.
int sessionFileLineCount(std::string_view text);

// The same for the file at path, reading no further than the count needs;
// -1 also when the file cannot be read or is too large to be a session.
int countSessionFileLines(const std::string& path);

// Outcome of a disk operation; error is the system's reason ("No space left
// on device") or one of ours, in plain ASCII.
struct FileOutcome {
  bool ok = false;
  std::string error;
};

// Reads a whole regular file of at most kMaxSessionFileBytes bytes.
FileOutcome readSessionFile(const std::string& path, std::string& text);

// Replaces path by text atomically: a temporary file in the same directory is
// written and flushed to disk, renamed over the target, and the directory is
// synced. A replaced file's permission bits are kept and a symbolic link is
// followed to the file it names; a file without write permission is not
// replaced. On failure the old file is untouched and no temporary file is
// left behind; temporaries that saves ended by a kill left in the directory
// are removed.
FileOutcome writeFileAtomically(const std::string& path, std::string_view text);

// Writes text to base + ".save", or the first of ".save.1", ".save.2", ...
// that does not exist yet; an existing file is never overwritten. A name too
// long for the directory with its suffix is cut from its end to fit. The
// file gets the permission bits given (rwx for owner, group, others). written
// receives the name used.
FileOutcome writeEmergencyFile(const std::string& base, std::string_view text, std::string& written,
                               unsigned permissions = 0600);

// The home directory: $HOME, or the user's entry in the password file; empty
// when neither gives one.
std::string homeDirectory();

// The part of a path after its last "/".
std::string_view fileNamePart(std::string_view path);
// The directory part of a path: "." when it has none, "/" for the root.
std::string directoryPart(std::string_view path);

}  // namespace sumtrail
