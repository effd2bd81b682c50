// Alt+C and Alt+T on the worksheet: the result after the current line, or
// the whole tape, handed to the terminal for the system clipboard. A
// terminal that does not take it loses nothing; the message line says what
// was copied and stands until the next key, which is left for the editor.
#pragma once

#include <string>

#include "records/session.h"
#include "ui/program.h"

namespace sumtrail {

// The shortest decimal that reads back as the same double, without the
// padding and rounding of the 14-column display: fixed digits from 1e-6 up
// to 1e21, an exponent outside (1e+21, 2.5e-07).
std::string plainDecimal(double value);

// The tape as tab-separated text in UTF-8: a header row, then operator,
// number, label and the result after the line for every line.
std::string tapeAsText(const Session& session);

void copyResultToClipboard(Program& program);
void copyTapeToClipboard(Program& program);

}  // namespace sumtrail
