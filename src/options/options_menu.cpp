// The entries of the two options pages.
#include "options/options_menu.h"

#include <array>

namespace sumtrail {

namespace {

using A = OptionAction;

// The order is fixed by the choiceLine constants, which are indexes into this table: "Decimal" is
// entry 6. Inserting a line above a choice means moving those constants, and the line count with
// them; a count larger than the table would leave entries with a null name.
constexpr std::array<OptionEntry, kOptionsPage1Lines> kPage1{{
    {0, false, "Angles", A::None, 0},
    {1, true, "Degrees", A::Degrees, 0},
    {1, true, "Radians", A::Radians, 0},
    {0, false, "Display", A::None, 0},
    {1, false, "Format for numbers", A::None, 0},
    {2, true, "Automatically pick best", A::Automatic, 0},
    {2, true, "Decimal", A::Decimal, 0},
    {2, true, "Scientific notation", A::Scientific, 0},
    {1, false, "Labels", A::None, 0},
    {2, true, "Off", A::LabelsOff, 0},
    {2, true, "On", A::LabelsOn, 0},
    {0, true, "Exit Sumtrail (Esc)", A::Exit, 0},
    {0, false, "File", A::None, 0},
    {1, true, "Resume old session", A::Resume, 0},
    {1, false, "Save transcript", A::None, 0},
    {2, true, "New name", A::SaveNewName, 0},
    {2, true, "Present name", A::SavePresentName, 0},
    {0, false, "Instructions", A::None, 0},
    {1, true, "General", A::Help, 1},
    {1, true, "Intermediate results, seeing", A::Help, 13},
    {1, true, "Keys, special", A::Help, 16},
}};

// The square is drawn from the second field and ENTER goes by the fourth, so the two must be kept
// in step.
constexpr std::array<OptionEntry, kOptionsPage2Lines> kPage2{{
    {0, false, "Instructions (continued)", A::None, 0},
    {1, true, "Memories, storing numbers in", A::Help, 12},
    {1, true, "Operator list", A::Help, 19},
    {1, true, "Options screen, using", A::Help, 8},
    {0, false, "Line", A::None, 0},
    {1, false, "Delete (Ctrl D)", A::None, 0},
    {1, false, "Insert (Ctrl A)", A::None, 0},
    {1, false, "Undelete (Ctrl U)", A::None, 0},
    {0, false, "Page, go to (Ctrl G)", A::None, 0},
    {0, true, "Print", A::Print, 0},
    {0, true, "Result, show intermediate (F2)", A::ShowIntermediate, 0},
}};

constexpr char kDot = '\xF9';     // "∙"
constexpr char kSquare = '\xFE';  // "■"

}  // namespace

// Any page but 2 gives page 1, as in optionLineCount. The span views a constant table and stays
// valid for the whole run.
std::span<const OptionEntry> optionEntries(int page) {
  if (page == 2) return kPage2;
  return kPage1;
}

int optionLineCount(int page) { return page == 2 ? kOptionsPage2Lines : kOptionsPage1Lines; }

std::string optionText(int page, int line) {
  const OptionEntry& e = optionEntries(page)[static_cast<std::size_t>(line)];
  std::string text;
  // The dot is made a string first: adding a char to a literal would move the pointer instead of
  // joining text.
  for (int i = 0; i < e.indent; ++i) text += std::string(1, kDot) + "    ";
  text += e.acts ? kSquare : kDot;
  text += e.name;
  return text;
}

// Code page 437 takes one byte per character, so the size is also the width. "Degrees" is 5 + 1 +
// 7 = 13 wide, giving column 16 after two blanks.
int pointerColumn(int page, int line) { return static_cast<int>(optionText(page, line).size()) + 3; }

}  // namespace sumtrail
