// The text of the settings file: "key = value" lines, each setting once with
// the last line winning, blank lines and "#" comments (to the end of a line)
// ignored. The program reads the file at start and never writes it.
//
//   intro  = on | off                          the three start-up screens
//   angle  = degrees | radians
//   format = automatic | decimal | scientific
//   places = 0 .. 12                           0 .. 6 with scientific
//   labels = on | off
//   insert = on | off
//   mouse  = on | off                          mouse reports from the terminal
//   title  = on | off                          the terminal's window title
//
// Keys and values may be written in any case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/settings.h"

namespace sumtrail {

// How a run starts before the command line has its say.
struct StartOptions {
  bool showIntro = true;
  Settings settings;
  // For the terminal: whether it may report the mouse and show the session in
  // its window title (--no-mouse and --no-title turn them off).
  bool mouse = true;
  bool windowTitle = true;
};

// More warnings than this end in one that counts the rest.
inline constexpr std::size_t kMaxConfigWarnings = 10;

struct ConfigReading {
  StartOptions options;
  // One for each line skipped, such as: config line 3: unknown setting "colour" (...)
  std::vector<std::string> warnings;
};

// The start options the text asks for; a line that cannot be used is skipped
// with a warning and leaves its setting at its start value.
ConfigReading readConfigText(std::string_view text);

}  // namespace sumtrail
