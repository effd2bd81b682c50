// Lines of text pasted on the worksheet, such as a column of figures copied
// from a spreadsheet or a mail, turned into tape lines. Each line is read on
// its own, by rules that know nothing of the tape it goes into:
//
// - blanks (spaces, TABs, no-break spaces) at both ends are dropped, and a
//   line of blanks and control characters alone is empty;
// - an operator that takes a number (+ - * / ^ BINOM CO POISSON, in small
//   letters too) may stand first, followed by a blank or TAB and the number;
//   a function, a memory store or a word is no operator here;
// - without one, a leading - (or the minus sign U+2212) makes the line - with
//   the number after it, a leading + makes it + with the number after it,
//   and anything else makes it + with the whole number;
// - the number is what the number cell accepts (in capitals, at most 14
//   characters) after thousands separators are dropped: groups of three
//   digits after 1 to 3 digits, all set off by commas or all by blanks
//   (1,234.50 and 1 234.50 are 1234.50);
// - what follows the number after a TAB or a blank, up to a further TAB, is
//   the label: control characters and characters code page 437 has not are
//   dropped, and it is cut to the label's 15 characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/session.h"

namespace sumtrail {

struct PastedLine {
  enum class Kind {
    Line,     // texts holds the tape line
    Empty,    // nothing but blanks: skipped, and not counted
    Refused,  // no valid line: skipped and counted
  };
  Kind kind = Kind::Empty;
  LineTexts texts;
};

// One line of the paste (UTF-8, without its line end).
PastedLine parsePastedLine(std::string_view line);

// What code page 437 can show of pasted text (UTF-8), as a label takes it
// and a message quotes it: a TAB becomes a blank, control characters and
// characters code page 437 has not are dropped, and so are the blanks at
// both ends.
std::string shownInCodePage(std::string_view utf8);

// The lines of a pasted text, split at LF, CR LF and a lone CR (terminals
// send a pasted line end as CR); a line end at the very end starts no line.
std::vector<std::string_view> pastedTextLines(std::string_view text);

}  // namespace sumtrail
