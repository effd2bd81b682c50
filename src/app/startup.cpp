#include "app/startup.h"

#include <ostream>
#include <utility>

#include "app/main_loop.h"
#include "intro/startup_screens.h"
#include "options/kept_work.h"
#include "options/options_screen.h"
#include "options/session_resume.h"
#include "ui/key_press.h"
#include "worksheet/main_screen.h"
#include "worksheet/recovery.h"

namespace sumtrail {

void bindScreens(Program& p) { p.screens.openOptions = runOptionsScreen; }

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
  p.settings.angleUnit = start.angleUnit;
  p.session.sessionPath = start.sessionPath;
  p.screen.setTextMode();
  setUpScreens(p);
  // As "Resume old session" would, so the worksheet opens on the file's lines.
  if (start.resumed) replaceSession(p, std::move(*start.resumed), start.sessionPath);
  // From here on the work is kept; first comes what an earlier run kept.
  p.recovery.directory = std::move(start.recoveryDirectory);
  openKeptWork(p, ColourRole::WorksheetMessage);
  try {
    runMainLoop(p);
  } catch (const ProgramExit&) {
    // A quit, saved or not, takes its recovery file with it.
    releaseRecovery(p);
    throw;
  }
}

}  // namespace sumtrail
