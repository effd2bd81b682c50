// Undo and redo on the worksheet. Every change of the tape goes into the
// worksheet's history at the place it is made, with recordChange; Ctrl-Z and
// Ctrl-Y then step the history back and forth: the cursor goes to the changed
// cell, every result is worked out again, the page shows the line and the
// message line says what happened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "records/tape_change.h"
#include "ui/program.h"

namespace sumtrail {

// A change a tape edit just made, as a step of its own. True when there was
// a change: a store that left the cell as it was is none.
bool recordChange(Program& program, std::optional<TapeChange> change);
// A change the same key made after the one recorded last: the clearing that
// evaluating a stored "ZAP" reached, undone together with it. True when there
// was a change.
bool recordWithLastChange(Program& program, std::optional<TapeChange> change);
// A fresh history on the session as it stands; saved when its tape is the
// one on disk.
void startHistory(Program& program, bool saved);

enum class HistoryMove { Undo, Redo };

// Ctrl-Z and Ctrl-Y: takes the last step back or makes the next one again.
// False, with "Nothing to undo." (or "Nothing to redo.") on the message line,
// when there is no step; also false when the lines a step puts back cannot
// be had, and then nothing changes.
bool stepHistory(Program& program, HistoryMove move);

// What Ctrl-Z says when it puts back the stored text of a cell whose typing
// was not stored yet.
std::string typingUndoneReport(const Session& session, Column column, std::string_view typed);

// Shows what an undo or redo did in the status colour, with the status
// message of the line after it when one stands and both fit.
void showHistoryReport(Program& program, std::string_view report);

}  // namespace sumtrail
