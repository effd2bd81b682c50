#include "options/session_actions.h"

#include <string>

#include "files/file_checks.h"
#include "files/paths.h"
#include "files/safe_write.h"
#include "files/session_file.h"
#include "options/kept_work.h"
#include "options/session_chooser.h"
#include "options/session_names.h"
#include "ui/answer_field.h"
#include "ui/messages.h"
#include "ui/yes_no_question.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

namespace {

void clearMessageLine(Program& program, ColourRole role) { showMessage(program, "", clearedLineOf(role)); }

// Asks for the name to save under; target receives where a write to it
// lands, the file the user was asked about. False when the user gives none,
// declines to replace an existing file, or the name cannot be saved to.
bool askSaveName(Program& program, std::string& path, WriteTarget& target, ColourRole role) {
  showMessage(program, "Save session as: ", role);
  std::string answer;
  if (readAnswer(program, answer, kLongestTypedName, "", role) == AnswerEnd::Cancelled) {
    clearMessageLine(program, role);
    return false;
  }
  path = sessionPathFromAnswer(answer, true);
  if (path.empty()) {
    clearMessageLine(program, role);
    return false;
  }
  target = writeTarget(fileSystemPath(path));
  if (!target.outcome.ok) {
    showMessage(program, cannotMessage("Cannot save", path, shownText(target.outcome.error)), ColourRole::Error);
    return false;
  }
  const FileFacts facts = fileFacts(target.path);
  if (facts.kind == FileKind::Missing) return true;
  if (facts.kind == FileKind::Directory) {
    showMessage(program, cannotMessage("Cannot save", path, "Is a directory"), ColourRole::Error);
    return false;
  }
  return askYesNo(program, replaceQuestion(path, target), role, Answer::No);
}

// Why a save failed: the system's reason, or which directory the file lacked,
// shortened from its start to what the message line has room for.
std::string saveFailure(const std::string& path, const std::string& error) {
  const DirectoryState state = directoryStateOf(fileSystemPath(path));
  if (state == DirectoryState::Present) return cannotMessage("Cannot save", path, shownText(error));
  const std::string start = "Cannot save " + shortName(path) + ": ";
  // The file name is at most 40 characters, so the end of the directory's always shows.
  return fitToMessageLine(
      start + directoryStateText(directoryPart(path), state, static_cast<std::size_t>(kMessageColumns) - start.size()));
}

bool saveToFile(Program& program, const std::string& path, const WriteTarget& target, ColourRole role) {
  Session& s = program.session;
  const FileOutcome written = writeFileAtomically(target, sessionFileText(s));
  if (!written.ok) {
    showMessage(program, saveFailure(path, written.error), ColourRole::Error);
    return false;
  }
  s.sessionPath = path;
  s.modified = false;
  program.worksheet.history.markSaved();
  {
    ActivePageSaver page(program.screen, 0);
    showSessionName(program);
  }
  // Through a link the file written is named, wherever it is; the session
  // keeps the link's name, as the title row shows.
  const std::string report =
      target.throughLink ? sessionReport("Saved", shownText(target.path), s.lastLine + 1, {}, NameShown::WholePath)
                         : sessionReport("Saved", path, s.lastLine + 1);
  showMessage(program, report, reportRole(role));
  return true;
}

}  // namespace

bool saveSession(Program& program, SaveMode mode, ColourRole role) {
  std::string path = program.session.sessionPath;
  WriteTarget target;
  if (mode == SaveMode::NewName || path.empty()) {
    if (!askSaveName(program, path, target, role)) return false;
  } else {
    target = writeTarget(fileSystemPath(path));
  }
  return saveToFile(program, path, target, role);
}

bool resumeSession(Program& program) {
  TextScreen& screen = program.screen;
  const int visible = screen.visiblePage();
  const int active = screen.activePage();
  ColourSaver colours(screen);
  PositionSaver position(screen);
  std::string message;
  const bool resumed = runSessionChooser(program, message);
  screen.setVisiblePage(visible);
  screen.setActivePage(active);
  if (resumed) {
    showUtf8Message(program, message, ColourRole::OptionsMessage);
    openKeptWork(program, ColourRole::OptionsMessage, message);
  }
  return resumed;
}

}  // namespace sumtrail
