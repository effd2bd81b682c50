// The names users type for files (in code page 437, as the screen shows
// them): what a typed name becomes as a path, and a path as the few
// characters a message line has room for.
#pragma once

#include <string>
#include <string_view>

#include "files/safe_write.h"

namespace sumtrail {

// A name typed for a file may be as long as a path may be (4096 bytes with
// its terminator); the field it is typed into scrolls over it.
inline constexpr int kLongestTypedName = 4095;

// A typed name as a path: blanks around it dropped, a leading "~/" turned into
// the home directory, and the extension (".st", ".txt") added when the file
// name has none of its own and an extension is given. Empty when nothing but
// blanks was typed.
std::string pathFromAnswer(std::string_view typed, std::string_view extension);

// True when the file name part has an extension: a dot after its first
// character that is not its last.
bool hasExtension(std::string_view path);

// A file name as a field of room characters shows it: whole (head alone),
// or, when longer, its start and its end (its extension kept) either side of
// one "…" (U+2026, which code page 437 lacks, so the caller draws it).
struct MiddleCut {
  std::string_view head;
  std::string_view tail;
  bool cut = false;
  std::size_t length() const { return head.size() + (cut ? 1 + tail.size() : 0); }
  // The name as the screen shows it, in UTF-8.
  std::string utf8() const;
};
MiddleCut cutInMiddle(std::string_view name, std::size_t room);

// The file name part of a path, cut to at most width characters for a
// message ("..." and its last characters when longer).
std::string shortName(std::string_view path, std::size_t width = 40);

// A whole path cut from its start to at most width characters ("..." and
// its last characters when longer), for a message that must say where.
std::string shortPath(std::string_view path, std::size_t width);

// The path the operating system knows a code page 437 path by (UTF-8).
std::string fileSystemPath(std::string_view path);

// A text of the system (UTF-8: its reasons, a spooler's answer, the path a
// link names) as the message line shows it, in code page 437: what it cannot
// show becomes "?", a tab a blank.
std::string shownText(std::string_view utf8);

// "Cannot save budget.st: No space left on device" and the like (failed is
// "Cannot save", the reason the system's or ours), fitted to the 78 columns
// of the message line: a reason beginning "it is " loses those words when
// the whole name leaves it no room, then the name gives way, down to 12
// characters, and only then is the end cut.
std::string cannotMessage(std::string_view failed, std::string_view path, std::string_view reason);

// The question before a file is written over, for the path typed (code page
// 437) and where writing it lands: "budget.st exists.  Replace it? (Y/N): ",
// or, through a link, "notes.st is a link to /x/y.st.  Replace /x/y.st?
// (Y/N): ", cut to leave the answer its place on the message line.
std::string replaceQuestion(std::string_view path, const WriteTarget& target);

}  // namespace sumtrail
