// The one-line answer field behind a question, and the Ins key.
#pragma once

#include <string>
#include <string_view>

#include "ui/palette.h"
#include "ui/program.h"

namespace sumtrail {

enum class AnswerEnd { Entered, Cancelled };

// What a paste does in the field: its first line is typed there, or, in the
// answer to a yes/no question, it is passed over (a paste that starts with a
// Y must not say yes).
enum class AnswerPaste { FirstLine, Ignored };

// How an offered answer (initial) is typed over: as a default that gives way
// to the first character typed, or as a text to edit, with the cursor after
// it and typed characters inserted (a file name to change).
enum class AnswerStart { ReplaceOffered, EditOffered };

// Reads an answer of at most maxLength characters at the text position, in
// the role's colours. The field takes the places up to column 78; a longer
// answer scrolls sideways in it. Enter puts the answer in `answer`; Esc
// cancels and leaves `answer` as it was. Control keys type nothing (a Tab or
// Ctrl key never becomes a glyph in the answer).
AnswerEnd readAnswer(Program& program, std::string& answer, int maxLength, std::string_view initial, ColourRole role,
                     AnswerPaste paste = AnswerPaste::FirstLine, AnswerStart start = AnswerStart::ReplaceOffered);

// Draws the insert indicator of display page 0 or of the print set-up screen
// on page 3 (at row 25, column 79), or of options page 1 or 2 (the last place
// of the dividing line on row 24) as insert mode now stands. Colours, text
// position and active page are kept.
void showInsertIndicator(Program& program, int page);
// Switches insert mode and brings the indicators on pages 0, 1 and 2 up to date.
void toggleInsertMode(Program& program);

}  // namespace sumtrail
