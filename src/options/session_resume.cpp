#include "options/session_resume.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/recalc.h"
#include "options/kept_work.h"
#include "options/session_names.h"
#include "platform/cp437.h"
#include "ui/messages.h"
#include "worksheet/redraw.h"
#include "worksheet/status_step.h"
#include "worksheet/tape_edits.h"
#include "worksheet/undo.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

// "Cannot resume NAME: " and the fault (UTF-8). A fault that would not fit
// keeps its words: the name gives way to it, down to 12 characters, and then
// altogether (the chooser shows it anyway).
std::string refusal(const std::string& path, std::string_view fault) {
  constexpr std::size_t kShortestName = 12, kLongestName = 40;
  const auto characters = [](std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  };
  const std::size_t rest = std::string_view("Cannot resume : ").size() + characters(fault);
  const std::size_t room = rest < kMessageColumns ? kMessageColumns - rest : 0;
  if (room < kShortestName) return "Cannot resume: " + std::string(fault);
  return "Cannot resume " + cp437ToUtf8(shortName(path, std::min(room, kLongestName))) + ": " + std::string(fault);
}

}  // namespace

ResumeOutcome resumeFromFile(Program& program, const std::string& path, std::string& message, ColourRole role) {
  std::string text;
  if (const FileOutcome read = readSessionFile(fileSystemPath(path), text); !read.ok) {
    message = refusal(path, read.error);
    return ResumeOutcome::Refused;
  }
  ParsedSessionFile parsed = parseSessionFile(text, program.session.lines.blockLimit);
  if (!parsed.ok) {
    message = refusal(path, parsed.error);
    return ResumeOutcome::Refused;
  }
  if (!mayOpenSession(program, path, role)) {
    message = cp437ToUtf8(notOpenedReport(path, "the current work is kept."));
    return ResumeOutcome::Declined;
  }
  message = resumeLines(program, std::move(parsed.contents), path).text;
  return ResumeOutcome::Resumed;
}

ResumeReport resumeLines(Program& program, SessionFileContents&& contents, const std::string& path) {
  const int lines = contents.lastLine + 1;
  replaceSession(program, std::move(contents), path);
  const std::string fault = firstValueFault(program.session);
  return ResumeReport{cp437ToUtf8(sessionReport("Resumed", path, lines, fault)), !fault.empty()};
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
  w.cellOpen = false;

  // The evaluation runs to the end: every reader of a tape refuses a ZAP
  // line, so none comes here.
  (void)recalculateAll(s, program.settings);
  // Another session, another history: the file's tape is the saved state.
  startHistory(program, true);
  showWholeSession(program);
}

}  // namespace sumtrail
