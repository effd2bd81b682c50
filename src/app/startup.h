// The top of the program: what runs from start-up to the main loop, and the
// wiring of the screens a lower screen opens.
#pragma once

#include <optional>
#include <string>

#include "files/session_file.h"
#include "records/settings.h"
#include "ui/program.h"

namespace sumtrail {

// How the command line (and whatever else sets the start-up choices) asks
// the run to begin.
struct StartUp {
  bool showIntro = true;
  AngleUnit angleUnit = AngleUnit::Degrees;
  // Mouse reports on the screens; the window title set to the session's name.
  // Both are the terminal's, set up before the run begins.
  bool mouse = true;
  bool windowTitle = true;
  // The session's file name (code page 437), empty for an untitled session;
  // with resumed, the lines read from it, otherwise the file does not exist
  // yet and the session starts empty under its name.
  std::string sessionPath;
  std::optional<SessionFileContents> resumed;
};

// The whole run: start-up screens, the first lines, the worksheet, the main loop.
void runProgram(Program& program);
void runProgram(Program& program, StartUp start);

// Start-up: worksheet on page 0, options pages on 1 and 2, then page 0 shown.
void setUpScreens(Program& program);

// Fills in Program::screens.
void bindScreens(Program& program);

}  // namespace sumtrail
