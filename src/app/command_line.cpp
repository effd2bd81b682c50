/*
 * Turns the program's arguments into a CommandLine, or into a reason for refusing them. A Parser
 * walks the arguments from left to right: each option is looked up in kOptions and carried out by
 * apply, which fills line_, while operands are gathered for the end. Helpers report trouble
 * through error_ and an early end through stopped_, and the loop looks at both after each
 * argument. What an option needs from the rest of the line is checked after the loop, so FILE may
 * stand before or after the options. startOptions then lays the result over the settings file's
 * values.
 */
#include "app/command_line.h"

#include <array>
#include <charconv>
#include <optional>

#include "platform/cp437.h"
#include "records/settings.h"

namespace sumtrail {

namespace {

enum class Option {
  Csv,
  List,
  Help,
  Version,
  NoIntro,
  Intro,
  Radians,
  Degrees,
  NoMouse,
  NoTitle,
  Subtotals,
  Labels,
  Spacing,
  Title
};

// The name is written without its dashes. A short name is applied with an empty value, so an
// option that takes a value has to be long only, as the three in the table are.
struct OptionEntry {
  std::string_view name;
  char shortName;  // 0 when the option is long only
  bool takesValue;
  Option option;
};

// Abbreviations are matched against this table, so a new name can make a short form ambiguous that
// worked before: "--t" means --title now, and would stop doing so if a second name began with t.
constexpr std::array<OptionEntry, 14> kOptions = {{
    {"csv", 0, false, Option::Csv},
    {"list", 0, false, Option::List},
    {"help", 'h', false, Option::Help},
    {"version", 'V', false, Option::Version},
    {"no-intro", 'q', false, Option::NoIntro},
    {"intro", 0, false, Option::Intro},
    {"radians", 0, false, Option::Radians},
    {"degrees", 0, false, Option::Degrees},
    {"no-mouse", 0, false, Option::NoMouse},
    {"no-title", 0, false, Option::NoTitle},
    {"subtotals", 0, false, Option::Subtotals},
    {"labels", 0, true, Option::Labels},
    {"spacing", 0, true, Option::Spacing},
    {"title", 0, true, Option::Title},
}};

// Built by appending: GCC 12 at -O2 misreads "'" + text + "'" as overlapping copies.
std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  out += text;
  out += '\'';
  return out;
}

class Parser {
 public:
  // The arguments are held by reference and must outlive the parser. The result owns its strings,
  // so it may outlive them both.
  explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

  ParsedCommandLine run() {
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    // The loop runs on the member next_ because longOption moves it on when an option takes the
    // following argument as its value.
    for (next_ = 0; next_ < args_.size() && !stopped_;) {
      const std::string_view arg = args_[next_++];
      // A lone "-" is an operand, standard input, and must be caught before the test for short
      // options. After "--" even "--csv" is taken as a file name.
      if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
        operands.push_back(arg);
      } else if (arg == "--") {
        optionsEnded = true;
      } else if (arg.starts_with("--")) {
        longOption(arg.substr(2));
      } else {
        shortOptions(arg.substr(1));
      }
      // The error is looked at before stopped_ ends the loop, so the first of the two to occur
      // decides: "--bogus --help" is refused, while "--help --bogus" shows the help.
      if (!error_.empty()) return refused();
    }
    // --help and --version answer at once, whatever else the line holds.
    if (stopped_) return accepted();
    if (operands.size() > 1) return refused("extra operand " + quoted(operands[1]));
    if (!operands.empty()) line_.file = std::string(operands[0]);
    return checkCombination();
  }

 private:
  ParsedCommandLine accepted() { return {true, line_, {}}; }
  // A refusal carries a fresh CommandLine, so the options read before the error do not reach the
  // caller. Without a reason of its own it gives the one in error_.
  ParsedCommandLine refused(std::string why = {}) { return {false, {}, why.empty() ? error_ : std::move(why)}; }

  ParsedCommandLine checkCombination() {
    const bool batch = line_.mode == RunMode::Csv || line_.mode == RunMode::List;
    if (batch && line_.file.empty()) {
      const std::string option = line_.mode == RunMode::Csv ? "--csv" : "--list";
      return refused(option + " needs a FILE ('-' for standard input)");
    }
    if (!batch && line_.file == "-") return refused("standard input ('-') can be read only with --csv or --list");
    if (line_.mode != RunMode::List && !listOnlyOption_.empty())
      return refused("--" + listOnlyOption_ + " works only with --list");
    return accepted();
  }

  void longOption(std::string_view text) {
    // The split is at the first '=', so "--title=a=b" has the value "a=b". With no '=' at all,
    // find gives npos and substr takes the whole text as the name.
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    const OptionEntry* entry = findLong(name);
    if (entry == nullptr) return;
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) {
      if (!entry->takesValue) {
        error_ = "option '--" + std::string(entry->name) + "' doesn't allow an argument";
        return;
      }
      value = text.substr(equals + 1);
    } else if (entry->takesValue) {
      // The next argument is taken as the value whatever it looks like: "--title --csv" makes
      // "--csv" the title and does not choose CSV.
      if (next_ == args_.size()) {
        error_ = "option '--" + std::string(entry->name) + "' requires an argument";
        return;
      }
      value = args_[next_++];
    }
    apply(*entry, value.value_or(""));
  }

  // An exact name, or else the one option the abbreviation starts.
  const OptionEntry* findLong(std::string_view name) {
    const OptionEntry* found = nullptr;
    std::string candidates;
    int matches = 0;
    for (const OptionEntry& entry : kOptions) {
      // An exact name returns at once, so it could not become ambiguous even if a longer name
      // began with it. The empty name, as in "--=x", starts every entry and is kept out of the
      // matches, so it is reported as unrecognized.
      if (entry.name == name) return &entry;
      if (!name.empty() && entry.name.starts_with(name)) {
        found = &entry;
        ++matches;
        candidates += " '--" + std::string(entry.name) + "'";
      }
    }
    if (matches == 1) return found;
    if (matches > 1)
      error_ = "option '--" + std::string(name) + "' is ambiguous; possibilities:" + candidates;
    else
      error_ = "unrecognized option '--" + std::string(name) + "'";
    return nullptr;
  }

  // Letters are applied in order, so "-qV" is -q and then -V. Help or version ends the bundle: in
  // "-Vx" the x is not looked at, while "-xV" is refused for it.
  void shortOptions(std::string_view bundle) {
    for (const char c : bundle) {
      const OptionEntry* entry = nullptr;
      for (const OptionEntry& s : kOptions)
        if (s.shortName != 0 && s.shortName == c) entry = &s;
      if (entry == nullptr) {
        error_ = "invalid option -- '" + std::string(1, c) + "'";
        return;
      }
      apply(*entry, "");
      if (stopped_) return;
    }
  }

  void setMode(RunMode mode) {
    // Interactive stands for no mode chosen yet. Giving the same mode twice is accepted.
    if (line_.mode != RunMode::Interactive && line_.mode != mode) {
      error_ = "--csv and --list cannot be used together";
      return;
    }
    line_.mode = mode;
  }

  void apply(const OptionEntry& entry, std::string_view value) {
    switch (entry.option) {
      case Option::Help:
      case Option::Version:
        // Whatever was read before is dropped, so "--csv --help" comes out as plain help and the
        // check that --csv has a FILE is not reached.
        line_ = CommandLine{};
        line_.mode = entry.option == Option::Help ? RunMode::Help : RunMode::Version;
        stopped_ = true;
        return;
      case Option::Csv:
        setMode(RunMode::Csv);
        return;
      case Option::List:
        setMode(RunMode::List);
        return;
      // The last of two opposite options wins, as it would over the settings file.
      case Option::NoIntro:
      case Option::Intro:
        line_.showIntro = entry.option == Option::Intro;
        return;
      case Option::Radians:
      case Option::Degrees:
        line_.angleUnit = entry.option == Option::Radians ? AngleUnit::Radians : AngleUnit::Degrees;
        return;
      case Option::NoMouse:
        line_.mouse = false;
        return;
      case Option::NoTitle:
        line_.windowTitle = false;
        return;
      case Option::Subtotals:
        line_.subtotals = true;
        // The cases from here on end with break instead of return, which leads to the line after
        // the switch that marks the option as one for --list. A new listing option has to do the
        // same, and another kind of option has to return.
        break;
      case Option::Labels:
        labels(value);
        break;
      case Option::Spacing:
        spacing(value);
        break;
      case Option::Title:
        title(value);
        break;
    }
    listOnlyOption_ = std::string(entry.name);
  }

  void labels(std::string_view value) {
    // The words must be given in full; unlike option names they cannot be shortened, so
    // "--labels=l" is refused.
    if (value == "left") {
      line_.labels = ListLabels::Left;
    } else if (value == "right") {
      line_.labels = ListLabels::Right;
    } else if (value == "none") {
      line_.labels = ListLabels::None;
    } else {
      error_ = "invalid argument " + quoted(value) + " for '--labels' (left, right or none)";
    }
  }

  void spacing(std::string_view value) {
    int n = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // from_chars stops at the first character that does not fit, so the end is compared too: "12x"
    // reads 12 but is refused for the x. It accepts no leading blank or '+', and a number too
    // large for an int comes back as an error in ec.
    if (value.empty() || ec != std::errc{} || end != value.data() + value.size() || n < 1 || n > kMaxListSpacing) {
      error_ = "invalid argument " + quoted(value) + " for '--spacing' (a number from 1 to " +
               std::to_string(kMaxListSpacing) + ")";
      return;
    }
    line_.spacing = n;
  }

  void title(std::string_view value) {
    std::string text;
    if (line_.titles.size() == kMaxListTitles) {
      error_ = "at most two --title options";
    } else if (!utf8ToCp437(value, text)) {
      error_ = "invalid argument " + quoted(value) + " for '--title' (a character that cannot be printed)";
    } else if (text.size() > static_cast<std::size_t>(kPrintLineWidth)) {
      // The length is measured on the converted text, where a character is one byte: an é takes
      // two bytes in UTF-8 but counts as one here.
      error_ = "invalid argument for '--title' (longer than " + std::to_string(kPrintLineWidth) + " characters)";
    } else {
      line_.titles.push_back(std::move(text));
    }
  }

  const std::vector<std::string_view>& args_;
  std::size_t next_ = 0;
  CommandLine line_;
  std::string error_;
  // Kept until the end of the line because --list may come after the option. With "--subtotals
  // --spacing=3" and no --list, the message names --spacing.
  std::string listOnlyOption_;  // the last option given that only --list uses
  bool stopped_ = false;
};

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args) { return Parser(args).run(); }

// An option that was not given is an empty optional and leaves the file's value as it is. That is
// why --intro and --degrees exist beside their opposites: they can turn back what the file sets.
StartOptions startOptions(StartOptions fromFile, const CommandLine& line) {
  if (line.showIntro) fromFile.showIntro = *line.showIntro;
  if (line.angleUnit) fromFile.settings.angleUnit = *line.angleUnit;
  if (line.mouse) fromFile.mouse = *line.mouse;
  if (line.windowTitle) fromFile.windowTitle = *line.windowTitle;
  return fromFile;
}

std::string usageText() {
  // This text is written by hand and does not follow kOptions or the limits. A new option, or a
  // change to kMaxListSpacing, has to be made here as well.
  return "Usage: sumtrail [OPTION]... [FILE]\n"
         "A full-screen tape calculator. With FILE, start with that session resumed\n"
         "(\".st\" is tried when FILE has no extension); a FILE that does not exist\n"
         "starts an empty session of that name.\n"
         "\n"
         "  -q, --no-intro       start at the worksheet, without the start-up screens\n"
         "      --intro          show the start-up screens, whatever the settings say\n"
         "      --radians        take angles in radians\n"
         "      --degrees        take angles in degrees (the start value)\n"
         "      --no-mouse       leave the mouse to the terminal (its own selection)\n"
         "      --no-title       leave the terminal window's title alone\n"
         "      --csv            write the session FILE as CSV to standard output\n"
         "      --list           write the session FILE's listing to standard output\n"
         "      --subtotals      with --list: add the column of results after each line\n"
         "      --labels=WHERE   with --list: labels left, right or none\n"
         "      --spacing=N      with --list: N blanks between columns (1-99, default 2)\n"
         "      --title=TEXT     with --list: a title line; give it twice for two\n"
         "  -h, --help           show this help and exit\n"
         "  -V, --version        show the version and exit\n"
         "\n"
         "Keys on the worksheet: Enter, Tab, Shift-Tab, Up and Down finish the cell and\n"
         "move, Left and Right move in a label's text; Home and End go to the first and\n"
         "last cell of the line, Ctrl-Home and Ctrl-End to the first and last line of\n"
         "the tape; PgUp, PgDn and Ctrl-G turn the page; F1 the options screen\n"
         "(settings, help, saving, resuming, printing); F2 the result after the line;\n"
         "Ctrl-A, Ctrl-D, Ctrl-U insert, delete, undelete a line; Ctrl-Z undo, Ctrl-Y\n"
         "redo; Ctrl-S save; Ins insert or overwrite; Esc quit.\n"
         "\n"
         "On the worksheet a pasted column goes in as lines, Alt+C and Alt+T copy the\n"
         "result and the whole tape to the clipboard, Ctrl-C does what Esc does, and a\n"
         "click moves to a cell (with the mouse on, Shift+drag selects text).\n"
         "\n"
         "With --csv or --list, FILE may be '-' for standard input; nothing is drawn.\n"
         "\n"
         "The full-screen program first reads its settings from the file\n"
         "$XDG_CONFIG_HOME/sumtrail/config (~/.config/sumtrail/config), never written\n"
         "by it: \"key = value\" lines and # comments, such as \"angle = radians\".\n"
         "Keys: intro, angle, format, places, labels, insert, mouse, title\n"
         "(see man sumtrail). The options above win over the file.\n"
         "\n"
         "Exit status: 0 on success, 1 when FILE cannot be read or is refused or the\n"
         "terminal cannot be used, 2 for a wrong command line.\n";
}

}  // namespace sumtrail
