// A text pasted on the worksheet: its lines (see pasted_lines.h) go in at
// the cursor as one change of the tape, and the message line says what came
// of them.
#pragma once

#include <string_view>

#include "ui/program.h"

namespace sumtrail {

// Puts the lines of a paste in before the cursor's line, recalculates once,
// and leaves the cursor on the operator cell of the first line put in. The
// message stands until the next key, which is left for the editor. A paste
// while the current line has a status message is refused, as Ctrl-A is
// there; a paste too long for the tape puts in what fits. `cut`: the
// terminal's paste was longer than the keyboard keeps. True when lines went
// in, so the edit of the cell is over.
bool pasteOnWorksheet(Program& program, std::string_view text, bool cut);

}  // namespace sumtrail
