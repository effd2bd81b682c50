// Where the cursor may go after an edit, and the moves themselves.
#pragma once

#include <cstdint>

#include "records/key_name.h"
#include "records/message_id.h"
#include "ui/program.h"

namespace sumtrail {

// The move an ended edit asks for.
struct Move {
  KeyName key = KeyName::None;
  // The operator class the rules go by (see the main loop for which line's).
  OperatorClass operatorClass;
  // With KeyName::GotoPage, the page to go to.
  std::uint16_t page = 0;
  // With KeyName::Click, the cell clicked (on the page shown).
  CellTarget target;
  // With KeyName::Wheel, how many lines down (up when negative).
  int lines = 0;
};

// The status of a line: LineIncomplete (FillInNewLine while a blank line just
// inserted is still to be filled in), LineInvalid, or None.
MessageId lineStatus(const Session& session, std::int32_t line, OperatorClass cls, bool insertedLinePending);
// The line Ctrl-Home (the first) or Ctrl-End (the last of the tape, the first
// when there is none) goes to.
std::int32_t targetLine(const Session& session, KeyName key);
// Whether the move may take the cursor from its cell now.
bool mayMove(const Program& program, const Move& move);
// Whether the move would take the cursor off its line.
bool leavesLine(const Program& program, const Move& move);
void moveCursor(Program& program, const Move& move);
void lineDown(Program& program);
void lineUp(Program& program);

}  // namespace sumtrail
