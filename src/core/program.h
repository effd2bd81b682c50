// Everything one run of the program works on, gathered in one object that is
// passed by reference: no state lives anywhere else, so every test can build
// a fresh program.
#pragma once

#include <array>
#include <iosfwd>

#include "core/keyboard.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/text_screen.h"

namespace sumtrail {

// Highlighted line of options page 1 and of options page 2; kept between visits.
struct OptionsState {
  std::array<int, 2> highlight{0, 0};
};

struct WorksheetState {
  // The last text written into the result window; printing measures it.
  std::array<char, 15> resultText{};
};

struct Program {
  Program(Keyboard& keyboard, std::ostream& standardOutput);

  Session session;
  Settings settings;
  PrintSetup printSetup;
  OptionsState options;
  WorksheetState worksheet;
  TextScreen screen;
  Keyboard& keyboard;
  std::ostream& standardOutput;
};

// Thrown by quitProgram once the terminal is restored; main() catches it and
// ends with exit code 0, so destructors run on the way out.
struct ProgramExit {};

// Start-up values of every record of the run.
void initProgram(Program& program);

// The whole run: start-up screens, the first lines, the worksheet, the main loop.
void runProgram(Program& program);

// Restores the terminal and ends the run with exit code 0.
[[noreturn]] void quitProgram(Program& program);

}  // namespace sumtrail
