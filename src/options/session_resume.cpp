#include "options/session_resume.h"

#include <utility>

#include "engine/number_entry.h"
#include "engine/recalc.h"
#include "options/session_names.h"
#include "ui/messages.h"
#include "worksheet/redraw.h"
#include "worksheet/tape_edits.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

// The first line that the entry checks would refuse now, with the results
// and memories of the resumed session, as "line 7: Division by zero is
// impossible." (numbered as the worksheet counts its lines); empty when none.
// Such a line is still resumed: a setting or an earlier line may have changed
// since it was typed, and a saved file must stay readable.
std::string firstValueFault(const Session& s) {
  for (std::int32_t i = 0; i <= s.lastLine; ++i) {
    const MessageId fault = lineEntryFault(s, i);
    if (fault != MessageId::None) return "line " + std::to_string(i + 1) + ": " + std::string(messageText(fault));
  }
  return {};
}

}  // namespace

bool resumeFromFile(Program& program, const std::string& path, std::string& message) {
  const std::string prefix = "Cannot resume " + shortName(path) + ": ";
  std::string text;
  if (const FileOutcome read = readSessionFile(fileSystemPath(path), text); !read.ok) {
    message = fitToMessageLine(prefix + read.error);
    return false;
  }
  ParsedSessionFile parsed = parseSessionFile(text, program.session.lines.blockLimit);
  if (!parsed.ok) {
    message = fitToMessageLine(prefix + parsed.error);
    return false;
  }
  const int lines = parsed.contents.lastLine + 1;
  replaceSession(program, std::move(parsed.contents), path);
  message = sessionReport("Resumed", path, lines, firstValueFault(program.session));
  return true;
}

void replaceSession(Program& program, SessionFileContents&& contents, const std::string& path) {
  Session& s = program.session;
  ColourSaver colours(program.screen);
  {
    ActivePageSaver page(program.screen, 0);
    hideIntermediate(program);
  }

  (void)replaceTape(s, std::move(contents), path);
  // The worksheet starts as for a new session, status messages included
  // (they belonged to lines of the old one); only the paste buffer stays.
  WorksheetState& w = program.worksheet;
  w.message = MessageId::None;
  w.insertedLinePending = false;
  w.editBuffer.fill(0);

  const RecalcOutcome outcome = recalculateAll(s, program.settings);
  (void)clearIfZapReached(s, program.printSetup, outcome);
  showWholeSession(program);
}

}  // namespace sumtrail
