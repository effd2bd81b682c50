// The one yes/no question, asked on the message line of any screen.
#pragma once

#include <string_view>

#include "ui/palette.h"
#include "ui/program.h"

namespace sumtrail {

enum class Answer { No, Yes };

// Asks the question in the role's colour with the default answer offered
// behind it, then clears the message line. Only Y or y is yes; any other
// answer is no, and so is Esc.
bool askYesNo(Program& program, std::string_view question, ColourRole role, Answer defaultAnswer);
// The same for a question in UTF-8, which may hold characters code page 437
// lacks (the "…" of a shortened name).
bool askYesNoUtf8(Program& program, std::string_view question, ColourRole role, Answer defaultAnswer);

// Ends the run at once when nothing would be lost; otherwise asks first, in
// the role's colour. Typing in an open cell not yet stored counts as
// something to lose. Returns only when the user does not quit.
void confirmQuit(Program& program, ColourRole role, bool unstoredTyping = false);

}  // namespace sumtrail
