// The message line (row 25) and the texts of its named messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/message_id.h"
#include "ui/palette.h"
#include "ui/program.h"

namespace sumtrail {

// The message line's columns; 79 and 80 belong to the insert indicator.
inline constexpr int kMessageColumns = 78;

// The text of a message; MessageId::None is the empty text.
std::string_view messageText(MessageId id);

// Clears columns 1-78 of row 25 on the active page and writes the text there
// in the role's colour; the text position is left just after it.
void showMessage(Program& program, std::string_view text, ColourRole role);
// The same for a UTF-8 text, which may name a character code page 437 lacks
// (one that cannot be stored); it is cut to the 78 columns of the line.
void showUtf8Message(Program& program, std::string_view text, ColourRole role);
// A named message in the colour the worksheet shows them in; None clears the line.
void showMessage(Program& program, MessageId id);

// What the worksheet's own message is: the refusal of the open cell's text
// while one stands, otherwise the current line's status message.
MessageId standingMessage(const WorksheetState& worksheet);

// A message on the worksheet's line that stands until the next key, which is
// left to be read; the worksheet's own message then stands again. The text
// position stays where it was.
void showUntilKey(Program& program, std::string_view text, ColourRole role);

// A message cut to the 78 columns of the message line.
std::string fitToMessageLine(std::string text);
// The columns the message line leaves for a name beside text of `fixed`
// columns, never fewer than `shortest`: the name gives way to the words
// around it, down to that.
std::size_t roomBeside(std::size_t fixed, std::size_t shortest);

}  // namespace sumtrail
