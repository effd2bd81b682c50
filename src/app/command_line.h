// The command line: `sumtrail [OPTION]... [FILE]`, read the way getopt_long
// reads one (long options as --opt=value or --opt value and abbreviated while
// the abbreviation is unambiguous, short options bundled, options and FILE in
// any order, "--" ending the options), without touching the process: the
// caller decides what to print and how to exit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/config_text.h"
#include "records/settings.h"

namespace sumtrail {

enum class RunMode {
  Interactive,  // the full-screen program
  Help,         // usage text on standard output
  Version,      // "sumtrail VERSION" on standard output
  Csv,          // the session as CSV, no screen
  List,         // the session's listing, no screen
};

// Where --list puts the labels. Right is the print set-up's start value; the
// listing leaves the column out when no line has a label.
enum class ListLabels { Left, Right, None };

struct CommandLine {
  RunMode mode = RunMode::Interactive;
  // Unset when the line does not say, so the settings file's choice stands.
  std::optional<bool> showIntro;       // -q, --intro
  std::optional<AngleUnit> angleUnit;  // --degrees, --radians
  // --no-mouse and --no-title only ever turn these off; unset, the settings
  // file's choice stands.
  std::optional<bool> mouse;
  std::optional<bool> windowTitle;
  std::string file;  // as given, empty when none; "-" is standard input
  // --list only.
  bool subtotals = false;
  ListLabels labels = ListLabels::Right;
  int spacing = 2;
  std::vector<std::string> titles;  // up to two, in code page 437
};

inline constexpr int kMaxListSpacing = 99;
inline constexpr int kMaxListTitles = 2;

struct ParsedCommandLine {
  bool ok = false;
  CommandLine line;
  // Why the command line was refused, one line without the program's name,
  // such as: unrecognized option '--bogus'
  std::string error;
};

// args are the arguments after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args);

// The start options of the settings file with what the command line says
// over them.
StartOptions startOptions(StartOptions fromFile, const CommandLine& line);

// The text --help prints.
std::string usageText();

}  // namespace sumtrail
