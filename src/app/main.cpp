// Entry point: reads the command line, runs a batch output or sets up the
// terminal, runs the program and gives the terminal back however the run ends.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/batch_output.h"
#include "app/command_line.h"
#include "app/config_file.h"
#include "app/error_report.h"
#include "app/recovery_keyboard.h"
#include "app/session_argument.h"
#include "files/paths.h"
#include "app/startup.h"
#include "ui/messages.h"
#include "files/emergency.h"
#include "files/recovery_file.h"
#include "files/session_file.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/terminal_keyboard.h"
#include "worksheet/recovery.h"

namespace {

// Whatever goes wrong while keeping the work must not keep the terminal from
// being given back.
void keepWork(sumtrail::Program& program) {
  try {
    // The cell being typed is kept as typed when it could be stored.
    sumtrail::storeTypingForCopy(program);
    sumtrail::emergencySave(program.session);
    sumtrail::leaveRecoveryFile(program);
  } catch (...) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The user's locale decides only how characters reach and leave the
  // terminal, and the language of the system's error texts; numbers are
  // always written and read with a decimal point. The other categories are
  // not loaded: nothing reads them, and loading all of them took a third of
  // a millisecond at every start.
  std::setlocale(LC_CTYPE, "");
  std::setlocale(LC_MESSAGES, "");

  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const sumtrail::ParsedCommandLine parsed = sumtrail::parseCommandLine(args);
  if (!parsed.ok) {
    sumtrail::reportError(std::cerr, parsed.error);
    std::cerr << "Try 'sumtrail --help'.\n";
    return 2;
  }
  const sumtrail::CommandLine& line = parsed.line;
  switch (line.mode) {
    case sumtrail::RunMode::Help:
      std::cout << sumtrail::usageText() << std::flush;
      return std::cout ? 0 : 1;
    case sumtrail::RunMode::Version:
      std::cout << "sumtrail " SUMTRAIL_VERSION
                   "\n"
                   "Copyright (c) 2026 The Sumtrail developers\n"
                   "MIT License (see LICENSE): free to use, change and pass on; no warranty.\n"
                << std::flush;
      return std::cout ? 0 : 1;
    case sumtrail::RunMode::Csv:
    case sumtrail::RunMode::List:
      return sumtrail::runBatch(line, STDIN_FILENO, std::cout, std::cerr);
    case sumtrail::RunMode::Interactive:
      break;
  }
  // The settings file and FILE are read and checked before the terminal is
  // touched, so their warnings come first and a refused FILE starts nothing.
  // The command line's options win over the settings file's.
  sumtrail::StartUp start;
  {
    const sumtrail::ConfigReading config =
        sumtrail::readConfigFile(sumtrail::configFilePath(std::getenv("XDG_CONFIG_HOME"), sumtrail::homeDirectory()));
    for (const std::string& warning : config.warnings) sumtrail::reportError(std::cerr, warning);
    static_cast<sumtrail::StartOptions&>(start) = sumtrail::startOptions(config.options, line);
  }
  if (!line.file.empty()) {
    sumtrail::SessionArgument argument = sumtrail::readSessionArgument(line.file);
    if (argument.ok && !argument.nameShowable) {
      // The session keeps its name in code page 437, as the title row shows it.
      argument.ok = false;
      argument.error = "Cannot resume " + line.file + ": the name holds characters Sumtrail cannot show";
    }
    if (!argument.ok) {
      sumtrail::reportError(std::cerr, argument.error);
      return 1;
    }
    start.sessionPath = argument.path;
    if (!argument.missing) start.resumed = std::move(argument.contents);
    // Said now, not first at the save that would fail; the worksheet shows it too.
    if (argument.directory != sumtrail::DirectoryState::Present) {
      sumtrail::reportError(std::cerr, sumtrail::unsavableWarning(line.file, argument.directory));
      start.warning = sumtrail::unsavableWarning(argument.path, argument.directory,
                                                 static_cast<std::size_t>(sumtrail::kMessageColumns));
    }
  }

  bool delayValid = true;
  const int escapeDelay = sumtrail::escapeDelayFrom(std::getenv("ESCDELAY"), delayValid);
  if (!delayValid)
    sumtrail::reportError(std::cerr, "ESCDELAY must be a number of milliseconds from 0 to 10000; using " +
                                         std::to_string(sumtrail::kDefaultEscapeDelayMs) + ".");
  sumtrail::SignalWatcher signals;
  // NO_COLOR set and not empty asks for no colours.
  const char* noColour = std::getenv("NO_COLOR");
  sumtrail::TerminalFeatures features;
  features.monochrome = noColour != nullptr && *noColour != '\0';
  features.mouse = start.mouse;
  features.windowTitle = start.windowTitle;
  sumtrail::Terminal terminal(features);
  std::string why;
  if (!terminal.open(why)) {
    sumtrail::reportError(std::cerr, why + ".");
    return 1;
  }
  signals.rememberTerminal(STDOUT_FILENO, terminal.originalModes(), terminal.resetSequence());

  start.recoveryDirectory = sumtrail::recoveryDirectory(std::getenv("XDG_STATE_HOME"), sumtrail::homeDirectory());
  sumtrail::TerminalKeyboard terminalKeys(terminal, signals, escapeDelay);
  sumtrail::RecoveryKeyboard keyboard(terminalKeys);
  sumtrail::Program program(keyboard, std::cout);
  keyboard.serve(program);
  program.screen.setDisplayMode(&terminal);
  terminalKeys.show(program.screen);

  // Once the terminal is given back for good, a late signal leaves it alone.
  const auto giveBack = [&] {
    terminal.close();
    signals.forgetTerminal();
  };
  try {
    sumtrail::runProgram(program, std::move(start));
  } catch (const sumtrail::ProgramExit&) {
    giveBack();
    return 0;
  } catch (const sumtrail::TerminationRequested& request) {
    // Outside the handler now: keep the work, give the terminal back, and end
    // by the signal so whoever sent it sees it.
    keepWork(program);
    giveBack();
    sumtrail::SignalWatcher::endBy(request.signal);
  } catch (const std::exception& e) {
    keepWork(program);
    giveBack();
    std::cerr << "sumtrail: internal error: " << e.what() << "\n";
    return 1;
  } catch (...) {
    keepWork(program);
    giveBack();
    std::cerr << "sumtrail: internal error.\n";
    return 1;
  }
  giveBack();
  return 0;
}
