// The top of the program: what runs from start-up to the main loop, and the
// wiring of the screens a lower screen opens.
#pragma once

#include <optional>
#include <string>

#include "files/session_file.h"
#include "records/config_text.h"
#include "ui/program.h"

namespace sumtrail {

// How the settings file and the command line ask the run to begin: the
// start options, and the session to begin with.
struct StartUp : StartOptions {
  // The session's file name (code page 437), empty for an untitled session;
  // with resumed, the lines read from it, otherwise the file does not exist
  // yet and the session starts empty under its name.
  std::string sessionPath;
  std::optional<SessionFileContents> resumed;
  // Shown on the worksheet's message line when it first appears (code page
  // 437), such as why the session cannot be saved under its name.
  std::string warning;
  // Where the run keeps its recovery file; empty for none.
  std::string recoveryDirectory;
};

// The whole run: start-up screens, the first lines, the worksheet, the main loop.
void runProgram(Program& program);
void runProgram(Program& program, StartUp start);

// Start-up: worksheet on page 0, options pages on 1 and 2, then page 0 shown.
void setUpScreens(Program& program);

// Fills in Program::screens.
void bindScreens(Program& program);

}  // namespace sumtrail
