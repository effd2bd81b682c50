// The one place where the lines of the tape change: storing a cell, putting
// a line in (or many, pasted), taking one out, ZAP and a resumed session
// taking the place of the lines. Nothing else writes the texts of the line store; each edit keeps
// the bookkeeping (last line, filled part, pages, modified) in step and
// returns a description of what it changed. Results are left to the next
// evaluation, and drawing to the screens.
//
// An edit stores new texts with setLineTexts, which reads their operand, and
// moves lines with LineStore::copyLine, which takes theirs along; either way
// the store notes the lines changed, so the next evaluation goes over them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/recalc.h"
#include "files/session_file.h"
#include "records/session.h"
#include "records/settings.h"
#include "records/tape_change.h"
#include "records/tape_history.h"

namespace sumtrail {

// Stores the text of one cell of the cursor's line (the cursor's cell number
// is that cell's). A label of blanks alone is stored as no label. Nothing,
// with the tape and its modified mark untouched, when the cell already holds
// what would be stored: such a store is no change and no step to undo.
std::optional<TapeChange> storeCell(Session& session, Column column, std::string_view text);
// Whether storing the text in that cell of the cursor's line would change it.
bool storeWouldChange(const Session& session, Column column, std::string_view text);

// Grows the store, in the steps of ten lines it grows by, for `wanted` more
// lines after the last and the three free ones every pass keeps (a paste);
// how many of the wanted lines fit.
int makeRoom(Session& session, int wanted);

// Puts a line in before `line`, moving it and the lines below it down one.
TapeChange insertLine(Session& session, std::int32_t line, const LineTexts& texts = {});

// Puts lines in before `line`, all in one change (one paste), moving it and
// the lines below it down. The store must already have room for them.
TapeChange insertLines(Session& session, std::int32_t line, std::vector<LineTexts> lines);

// Takes line `line` out, moving the lines below it up one; the line taken
// out is the change's only line.
TapeChange deleteLine(Session& session, std::int32_t line);

// ZAP: a new blank tape of 20 lines in place of the old one, with memories,
// running value, name and cursor back at their start; the print title and
// header lines are blanked. Nothing, with every line kept, when the new
// lines cannot be had.
std::optional<TapeChange> clearTape(Session& session, PrintSetup& print);

// An evaluation that reached a ZAP line clears the tape here; nothing when it
// reached none or the new lines cannot be had.
std::optional<TapeChange> clearIfZapReached(Session& session, PrintSetup& print, const RecalcOutcome& outcome);

// Lines read from a file take the place of the session's: everything starts
// over as in a new session, under the name given, not modified.
TapeChange replaceTape(Session& session, SessionFileContents&& contents, const std::string& path);

// Undo and redo: a recorded change taken back, or made again, leaving the
// bookkeeping exactly as it was before (after) the change. The session's
// name, the modified mark and the cursor are the caller's. False, with
// nothing done, when lines must come back and the store cannot grow for
// them, or for a change no history holds (Replace).
bool takeBack(Session& session, const RecordedChange& change);
bool makeAgain(Session& session, const RecordedChange& change);

}  // namespace sumtrail
