#include "app/startup.h"

#include <ostream>
#include <utility>

#include "app/main_loop.h"
#include "intro/startup_screens.h"
#include "options/kept_work.h"
#include "options/options_actions.h"
#include "options/options_screen.h"
#include "options/session_resume.h"
#include "platform/cp437.h"
#include "ui/key_press.h"
#include "ui/messages.h"
#include "worksheet/main_screen.h"
#include "worksheet/recovery.h"

namespace sumtrail {

void bindScreens(Program& p) {
  p.screens.openOptions = runOptionsScreen;
  p.screens.saveSession = saveFromWorksheet;
}

void setUpScreens(Program& program) {
  TextScreen& screen = program.screen;
  // Page 3 is still blank: the user sees an empty screen until page 0 is done.
  screen.setVisiblePage(3);
  drawMainScreen(program);
  drawOptionsPages(program);
  screen.setActivePage(0);
  screen.setVisiblePage(0);
}

void runProgram(Program& p) { runProgram(p, StartUp{}); }

void runProgram(Program& p, StartUp start) {
  initProgram(p);
  bindScreens(p);
  if (start.showIntro) showStartupScreens(p);
  if (!growStore(p.session.lines, 20)) {
    // The message goes to standard output, so the terminal is given back first.
    p.screen.restoreMode();
    p.standardOutput << "Insufficient memory to start.  Strike any key to exit.\n";
    p.standardOutput.flush();
    readKeyPress(p.keyboard);
    quitProgram(p);
  }
  p.settings = start.settings;
  p.session.sessionPath = start.sessionPath;
  p.screen.setTextMode();
  setUpScreens(p);
  // From here on the work is kept. A file another run has open is asked
  // about before it is read in; declined, the run starts untitled.
  p.recovery.directory = std::move(start.recoveryDirectory);
  std::string report;
  if (!start.sessionPath.empty() && !mayOpenSession(p, start.sessionPath, ColourRole::WorksheetMessage)) {
    report = cp437ToUtf8(notOpenedReport(start.sessionPath, "the work starts untitled."));
    SessionFileContents blank;
    blank.lines.blockLimit = p.session.lines.blockLimit;
    if (growStore(blank.lines, 20)) replaceSession(p, std::move(blank), "");
    start.warning.clear();  // of the file not opened
  } else if (start.resumed) {
    // As "Resume old session" would, so the worksheet opens on the file's
    // lines; its report is said only when it names a line the entry checks
    // would refuse now.
    const ResumeReport resumed = resumeLines(p, std::move(*start.resumed), start.sessionPath);
    if (resumed.namesFault) report = resumed.text;
  }
  // Then what an earlier run kept. Its question comes before the report on
  // the file, which stands again when the file's tape stays the session's.
  openKeptWork(p, ColourRole::WorksheetMessage, report);
  // Whatever was restored, a session that cannot be saved under its name says so last.
  if (!start.warning.empty()) showMessage(p, fitToMessageLine(start.warning), ColourRole::WorksheetMessage);
  try {
    runMainLoop(p);
  } catch (const ProgramExit&) {
    // A quit, saved or not, takes its recovery file with it.
    releaseRecovery(p);
    throw;
  }
}

}  // namespace sumtrail
