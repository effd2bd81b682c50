// Entry point: sets up the terminal, runs the program and gives the terminal
// back however the run ends.
#include <unistd.h>

#include <clocale>
#include <exception>
#include <iostream>

#include "app/startup.h"
#include "files/emergency.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/terminal_keyboard.h"

namespace {

// Whatever goes wrong while keeping the work must not keep the terminal from
// being given back.
void keepWork(sumtrail::Program& program) {
  try {
    sumtrail::emergencySave(program.session);
  } catch (...) {
  }
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  // The user's locale decides only how characters reach and leave the
  // terminal; numbers are always written and read with a decimal point.
  std::setlocale(LC_NUMERIC, "C");
  sumtrail::SignalWatcher signals;
  sumtrail::Terminal terminal;
  std::string why;
  if (!terminal.open(why)) {
    std::cerr << "sumtrail: " << why << ".\n";
    return 0;
  }
  signals.rememberTerminal(STDOUT_FILENO, terminal.originalModes(), terminal.resetSequence());

  sumtrail::TerminalKeyboard keyboard(terminal, signals);
  sumtrail::Program program(keyboard, std::cout);
  program.screen.setDisplayMode(&terminal);
  keyboard.show(program.screen);

  try {
    sumtrail::runProgram(program);
  } catch (const sumtrail::ProgramExit&) {
    terminal.close();
    return 0;
  } catch (const sumtrail::TerminationRequested& request) {
    // Outside the handler now: keep the work, give the terminal back, and end
    // by the signal so whoever sent it sees it.
    keepWork(program);
    terminal.close();
    sumtrail::SignalWatcher::endBy(request.signal);
  } catch (const std::exception& e) {
    keepWork(program);
    terminal.close();
    std::cerr << "sumtrail: internal error: " << e.what() << "\n";
    return 1;
  } catch (...) {
    keepWork(program);
    terminal.close();
    std::cerr << "sumtrail: internal error.\n";
    return 1;
  }
  terminal.close();
  return 0;
}
