#include "options/session_actions.h"

#include <sys/stat.h>

#include <string>

#include "files/session_file.h"
#include "options/session_chooser.h"
#include "options/session_names.h"
#include "ui/answer_field.h"
#include "ui/messages.h"
#include "ui/yes_no_question.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

namespace {

constexpr int kNameLength = 60;

void clearMessageLine(Program& program, ColourRole role) { showMessage(program, "", clearedLineOf(role)); }

// Asks for the name to save under. False when the user gives none, declines
// to replace an existing file, or the name cannot be saved to.
bool askSaveName(Program& program, std::string& path, ColourRole role) {
  showMessage(program, "Save session as: ", role);
  std::string answer;
  if (readAnswer(program, answer, kNameLength, "", role, AnswerText::Name) == AnswerEnd::Cancelled) {
    clearMessageLine(program, role);
    return false;
  }
  path = sessionPathFromAnswer(answer, true);
  if (path.empty()) {
    clearMessageLine(program, role);
    return false;
  }
  struct stat st {};
  if (::stat(fileSystemPath(path).c_str(), &st) != 0) return true;
  if (S_ISDIR(st.st_mode)) {
    showMessage(program, fitToMessageLine("Cannot save " + shortName(path) + ": Is a directory"), ColourRole::Error);
    return false;
  }
  return askYesNo(program, shortName(path) + " exists.  Replace it? (Y/N): ", role, Answer::No);
}

bool saveToFile(Program& program, const std::string& path, ColourRole role) {
  Session& s = program.session;
  const FileOutcome written = writeFileAtomically(fileSystemPath(path), sessionFileText(s));
  if (!written.ok) {
    showMessage(program, fitToMessageLine("Cannot save " + shortName(path) + ": " + written.error), ColourRole::Error);
    return false;
  }
  s.sessionPath = path;
  s.modified = false;
  {
    ActivePageSaver page(program.screen, 0);
    showSessionName(program);
  }
  showMessage(program, sessionReport("Saved", path, s.lastLine + 1), role);
  return true;
}

}  // namespace

bool saveSession(Program& program, SaveMode mode, ColourRole role) {
  std::string path = program.session.sessionPath;
  if (mode == SaveMode::NewName || path.empty()) {
    if (!askSaveName(program, path, role)) return false;
  }
  return saveToFile(program, path, role);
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
  if (resumed) showUtf8Message(program, message, ColourRole::OptionsMessage);
  return resumed;
}

}  // namespace sumtrail
