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

void clearMessageLine(Program& program) { showMessage(program, "", ColourRole::OptionsMessage); }

// Asks for the name to save under. False when the user gives none, declines
// to replace an existing file, or the name cannot be saved to.
bool askSaveName(Program& program, std::string& path) {
  showMessage(program, "Save session as: ", ColourRole::OptionsMessage);
  std::string answer;
  if (readAnswer(program, answer, kNameLength, "", ColourRole::OptionsMessage) == AnswerEnd::Cancelled) {
    clearMessageLine(program);
    return false;
  }
  path = sessionPathFromAnswer(answer, true);
  if (path.empty()) {
    clearMessageLine(program);
    return false;
  }
  struct stat st {};
  if (::stat(fileSystemPath(path).c_str(), &st) != 0) return true;
  if (S_ISDIR(st.st_mode)) {
    showMessage(program, fitToMessageLine("Cannot save " + shortName(path) + ": Is a directory"), ColourRole::Error);
    return false;
  }
  return askYesNo(program, shortName(path) + " exists.  Replace it? (Y/N): ", ColourRole::OptionsMessage, Answer::No);
}

bool saveToFile(Program& program, const std::string& path) {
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
  showMessage(program, sessionReport("Saved", path, s.lastLine + 1), ColourRole::OptionsMessage);
  return true;
}

}  // namespace

bool saveSession(Program& program, SaveMode mode) {
  std::string path = program.session.sessionPath;
  if (mode == SaveMode::NewName || path.empty()) {
    if (!askSaveName(program, path)) return false;
  }
  return saveToFile(program, path);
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
  if (resumed) showMessage(program, message, ColourRole::OptionsMessage);
  return resumed;
}

}  // namespace sumtrail
