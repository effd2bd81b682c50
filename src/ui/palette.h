// Colour roles: what a text on the screen is, each mapped here once to the
// colours it shows in. Colours are those of the 16-colour text palette
// (0 black, 1 blue, 3 cyan, 5 magenta, 6 brown, 7 light grey, 12 light red; 16 + n
// blinks); backgrounds are 0 to 7.
#pragma once

#include <cstdint>

#include "platform/text_screen.h"

namespace sumtrail {

enum class ColourRole : std::uint8_t {
  Cleared,             // a message line emptied, black on black
  WorksheetMessage,    // numbered messages and the worksheet's own prompts and questions
  Error,               // a failure reported on the options screen's message line
  OptionsMessage,      // the options screen's messages, questions and answers
  OptionsPage,         // the text of the options pages on their light-grey paper
  OptionsHighlight,    // the highlighted line of an options page
  Divider,             // the double line above the options pages' message line
  InsertIndicator,     // the "I" of insert mode, and the blank that stands for overwrite on page 0
  TitleRow,            // "Line", the counters and the session name above the worksheet
  CellText,            // the worksheet's unmarked cells and the memory labels
  MarkedCell,          // the current cell and what is typed into it
  MarkedText,          // a filled cell's text as its cell opens, which the first character typed replaces
  Frame,               // the worksheet's bars and the divider between its halves
  ColumnHeadings,      // "OPERATOR", "NUMBER" and "LABEL" above the lines
  ResultLabel,         // "RESULT" beside the result window
  Hint,                // the blinking "Press F1 for options menu"
  ResultWindow,        // the result of the whole calculation
  MemoryWindow,        // the ten memories
  IntermediateWindow,  // the result after the current line (F2)
  ListHeading,         // the heading row of the session chooser
  HelpText,            // the lines of a help page, yellow on blue
  HelpPaper,           // the blue of a help page around its lines, and the dot that hides the cursor
  PrintSetupPage,      // the print set-up screen's fixed text and boxes, and the gaps between preview columns
  PrintSetupKeys,      // "F3=PRINT" and "ESC=EXIT"
  PrintField,          // a print set-up field not being edited
  PrintFieldMarked,    // the print set-up field being edited
  PrintPrompt,         // what the current print set-up field asks for
  PreviewColumn,       // a column of the print preview
  WorksheetNote,       // a report on the worksheet's message line that is not an error (an undo, a paste, a save)
};

struct Colours {
  int foreground = 0;
  int background = 0;
};

constexpr Colours coloursOf(ColourRole role) {
  switch (role) {
    case ColourRole::Cleared:
      return {0, 0};
    case ColourRole::WorksheetMessage:
      return {12, 0};
    case ColourRole::Error:
      return {12, 0};
    case ColourRole::OptionsMessage:
      return {3, 0};
    case ColourRole::OptionsPage:
      return {0, 7};
    case ColourRole::OptionsHighlight:
      return {0, 3};
    case ColourRole::Divider:
      return {3, 0};
    case ColourRole::InsertIndicator:
      return {6, 0};
    case ColourRole::TitleRow:
      return {3, 0};
    case ColourRole::CellText:
      return {7, 0};
    case ColourRole::MarkedCell:
      return {0, 7};
    case ColourRole::MarkedText:
      return {15, 1};
    case ColourRole::Frame:
      return {6, 0};
    case ColourRole::ColumnHeadings:
      return {0, 5};
    case ColourRole::ResultLabel:
      return {12, 0};
    case ColourRole::Hint:
      return {19, 0};
    case ColourRole::ResultWindow:
      return {0, 7};
    case ColourRole::MemoryWindow:
      return {0, 3};
    case ColourRole::IntermediateWindow:
      return {1, 7};
    case ColourRole::ListHeading:
      return {1, 7};
    case ColourRole::HelpText:
      return {14, 1};
    case ColourRole::HelpPaper:
      return {1, 1};
    case ColourRole::PrintSetupPage:
      return {0, 3};
    case ColourRole::PrintSetupKeys:
      return {15, 3};
    case ColourRole::PrintField:
      return {1, 3};
    case ColourRole::PrintFieldMarked:
      return {1, 7};
    case ColourRole::PrintPrompt:
      return {7, 0};
    case ColourRole::PreviewColumn:
      return {0, 7};
    case ColourRole::WorksheetNote:
      return {3, 0};
  }
  return {};
}

constexpr std::uint8_t attributeOf(ColourRole role) {
  const Colours colours = coloursOf(role);
  return makeAttribute(colours.foreground, colours.background);
}

// The role a message line is cleared in once a question in this role has
// been answered: black for the worksheet's, the screen's own colour elsewhere.
constexpr ColourRole clearedLineOf(ColourRole role) {
  return role == ColourRole::WorksheetMessage ? ColourRole::Cleared : role;
}

// The role a report is shown in after a question in this role: the
// worksheet's questions are in the colour of its numbered messages, its
// reports in that of its notes; elsewhere one role serves both.
constexpr ColourRole reportRole(ColourRole role) {
  return role == ColourRole::WorksheetMessage ? ColourRole::WorksheetNote : role;
}

// Sets the text and background colours of the role; ColourSaver restores them.
inline void useColours(TextScreen& screen, ColourRole role) {
  const Colours colours = coloursOf(role);
  screen.setTextColour(colours.foreground);
  screen.setBackground(colours.background);
}

}  // namespace sumtrail
