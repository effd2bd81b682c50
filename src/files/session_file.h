// Session files: the lines of a session as UTF-8 text that any editor can
// read and write, and the reading of one from disk. The text is made and
// checked in session_file.cpp, the file read in session_file_io.cpp; writing
// it is safe_write.h's.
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

#include "files/file_outcome.h"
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
  // The first fault, in UTF-8 (it may name a character code page 437
  // lacks), such as: line 12: not a valid operator "SQRTX"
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

// Reads a whole regular file of at most kMaxSessionFileBytes bytes.
FileOutcome readSessionFile(const std::string& path, std::string& text);

// Reads all an open descriptor (standard input) gives, at most
// kMaxSessionFileBytes bytes; the error names why it cannot be read (a
// directory, a descriptor closed or open for writing only).
FileOutcome readSessionStream(int fd, std::string& text);

}  // namespace sumtrail
