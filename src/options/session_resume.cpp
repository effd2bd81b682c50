#include "options/session_resume.h"

#include <utility>

#include "engine/recalc.h"
#include "options/session_names.h"
#include "worksheet/main_screen.h"
#include "worksheet/windows.h"

namespace sumtrail {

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
  message = fitToMessageLine("Resumed " + shortName(path) + " (" + std::to_string(lines) +
                             (lines == 1 ? " line)." : " lines)."));
  return true;
}

void replaceSession(Program& program, SessionFileContents&& contents, const std::string& path) {
  Session& s = program.session;
  ActivePageSaver page(program.screen, 0);
  ColourSaver colours(program.screen);
  if (s.intermediateShown) hideIntermediate(program);

  s.lines = std::move(contents.lines);
  s.lastLine = contents.lastLine;
  s.filledExtent = contents.filledExtent;
  s.pageCount = contents.pageCount;
  s.memories.fill(0.0);
  s.lastStoredMemory = 0;
  s.runningValue = 0.0;
  s.cursor = Cursor{};
  s.exitKey = KeyName::None;
  // A status message belonged to a line of the old session.
  s.messageNumber = 0;
  s.previousMessage = 0;
  s.insertedLinePending = false;
  s.cellChanged = false;
  s.editWithinExtent = false;
  s.currentClass = OperatorClass{};
  s.editBuffer.fill(0);
  s.gotoTarget = 0;
  s.highlightPending = true;
  s.intermediateShown = false;
  s.sessionPath = path;
  s.modified = false;
  s.restart = true;

  recalculateAll(s, program.settings, program.printSetup);
  drawPageLines(program, 0);
  showLineCounter(program);
  showPageCounter(program);
  showSessionName(program);
  showResult(program);
  showMemories(program);
}

}  // namespace sumtrail
