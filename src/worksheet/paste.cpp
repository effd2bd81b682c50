#include "worksheet/paste.h"

#include <string>
#include <vector>

#include "ui/messages.h"
#include "worksheet/main_screen.h"
#include "worksheet/pasted_lines.h"
#include "worksheet/redraw.h"
#include "worksheet/status_step.h"
#include "worksheet/tape_edits.h"
#include "worksheet/undo.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

struct ReadPaste {
  std::vector<LineTexts> lines;
  int skipped = 0;
  std::string firstSkipped;  // code page 437, blanks at its ends dropped
};

ReadPaste readPaste(std::string_view text) {
  ReadPaste read;
  for (const std::string_view line : pastedTextLines(text)) {
    const PastedLine pasted = parsePastedLine(line);
    switch (pasted.kind) {
      case PastedLine::Kind::Line:
        read.lines.push_back(pasted.texts);
        break;
      case PastedLine::Kind::Refused:
        if (read.skipped++ == 0) read.firstSkipped = shownInCodePage(line);
        break;
      case PastedLine::Kind::Empty:
        break;
    }
  }
  return read;
}

std::string lineCount(int n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); }

// "Pasted 10 lines; 2 skipped (first: "Balance"); 3 did not fit." and what
// else there is to say, fitted to the message line: the quoted line gives
// way first.
std::string report(int pasted, const ReadPaste& read, int notFitting, bool cut, const std::string& valueNote) {
  std::string tail;
  if (notFitting > 0) tail += "; " + std::to_string(notFitting) + " did not fit";
  if (cut) tail += "; the rest of a paste this long did not fit";
  if (!valueNote.empty()) tail += "; " + valueNote;
  // The worksheet's messages end in a full stop of their own.
  if (!tail.ends_with('.')) tail += '.';
  const std::string head = pasted > 0 ? "Pasted " + lineCount(pasted) : "Nothing pasted";
  if (read.skipped == 0) return fitToMessageLine(head + tail);
  const std::string skipped = "; " + std::to_string(read.skipped) + " skipped";
  const std::string open = " (first: \"";
  const std::string close = "\")";
  std::string quoted = read.firstSkipped;
  constexpr auto kColumns = static_cast<std::size_t>(kMessageColumns);
  const std::size_t used = head.size() + skipped.size() + open.size() + close.size() + tail.size();
  const std::size_t room = used < kColumns ? kColumns - used : 0;
  if (quoted.size() > room) quoted = room > 3 ? quoted.substr(0, room - 3) + "..." : std::string();
  // A line with nothing to show (or no room to show it) is only counted.
  if (quoted.empty()) return fitToMessageLine(head + skipped + tail);
  return fitToMessageLine(head + skipped + open + quoted + close + tail);
}

}  // namespace

bool pasteOnWorksheet(Program& p, std::string_view text, bool cut) {
  Session& s = p.session;
  WorksheetState& w = p.worksheet;
  // The line must be in order before lines go in above it, as for Ctrl-A.
  if (w.message != MessageId::None) {
    showUntilKey(p, "Complete the current line before pasting.", ColourRole::WorksheetMessage);
    return false;
  }
  ReadPaste read = readPaste(text);
  if (read.lines.empty() && read.skipped == 0 && !cut) return false;  // blanks alone
  const int wanted = static_cast<int>(read.lines.size());
  const int fitting = makeRoom(s, wanted);
  if (fitting == 0) {
    showUntilKey(p, report(0, read, wanted, cut, {}), ColourRole::WorksheetMessage);
    return false;
  }
  read.lines.resize(static_cast<std::size_t>(fitting));

  const std::int32_t first = s.cursor.line;
  // One paste is one step of the history, and a ZAP it brings in is undone with it.
  recordChange(p, insertLines(s, first, std::move(read.lines)));
  w.insertedLinePending = false;
  // What was typed into the open cell goes, as for Ctrl-A: while the report
  // stands, a copy of the work must not take it for the cell the cursor has
  // moved to.
  w.cellOpen = false;
  hideIntermediate(p);
  Cursor& c = s.cursor;
  placeCursor(c, first, Column::Operator);
  // The modified mark shows while the report stands, before the next pass.
  showChangedLines(p);
  const bool cleared = recalculateChangesAndShow(p);

  // The lines are taken as they are, like a resumed session's; one that the
  // cells would refuse for its value now is named.
  const std::string valueNote = cleared ? std::string() : firstValueFault(s, first, first + fitting - 1);
  highlightCell(p, true);
  p.screen.setTextPosition(c.screenRow, c.screenColumn + kOperatorWidth - 1);
  showUntilKey(p, report(fitting, read, wanted - fitting, cut, valueNote), ColourRole::WorksheetNote);
  return true;
}

}  // namespace sumtrail
