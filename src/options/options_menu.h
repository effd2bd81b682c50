// The entries of the two options pages, laid out like the index of a book.
#pragma once

#include <span>
#include <string>

namespace sumtrail {

// What ENTER does on an entry.
enum class OptionAction {
  None,
  Degrees,
  Radians,
  Automatic,
  Decimal,
  Scientific,
  LabelsOff,
  LabelsOn,
  Exit,
  Resume,
  SaveNewName,
  SavePresentName,
  Help,
  Print,
  ShowIntermediate,
};

struct OptionEntry {
  int indent;  // levels of indentation
  bool acts;   // "■" for an entry that acts on ENTER, "∙" otherwise
  const char* name;
  OptionAction action;
  int helpPage;  // for OptionAction::Help
};

inline constexpr int kOptionsPage1Lines = 21;
inline constexpr int kOptionsPage2Lines = 11;
// Line k of an options page is on row k + 3.
inline constexpr int kOptionsFirstRow = 3;

// The lines of options page 1 that carry a "<" pointer.
namespace choiceLine {
inline constexpr int Degrees = 1;
inline constexpr int Radians = 2;
inline constexpr int Automatic = 5;
inline constexpr int Decimal = 6;
inline constexpr int Scientific = 7;
inline constexpr int LabelsOff = 9;
inline constexpr int LabelsOn = 10;
}  // namespace choiceLine

// The entries of options page 1 or 2.
std::span<const OptionEntry> optionEntries(int page);
int optionLineCount(int page);

// The code page 437 text of a line, as drawn from column 1: one "∙" and four
// blanks per level of indentation, then "∙" or "■", then the name.
std::string optionText(int page, int line);

// Two blanks after the text, then the "<" of a choice in force.
int pointerColumn(int page, int line);

}  // namespace sumtrail
