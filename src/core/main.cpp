// Entry point: a placeholder that runs the program headless until the
// terminal backend lands.
#include <iostream>

#include "core/program.h"
#include "core/scripted_keyboard.h"

int main() {
  sumtrail::ScriptedKeyboard keyboard;
  sumtrail::Program program(keyboard, std::cout);
  try {
    sumtrail::runProgram(program);
  } catch (const sumtrail::ProgramExit&) {
  } catch (const sumtrail::ScriptEnded&) {
  }
  return 0;
}
