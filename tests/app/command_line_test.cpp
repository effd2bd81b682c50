// The command line read as getopt_long reads one: every option, bundles,
// values after "=" or in the next argument, "--", abbreviations, and the
// one-line reasons a wrong line is refused with.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace sumtrail {
namespace {

// A command line as one text, so a table row says all it expects at once.
std::string describe(const CommandLine& c) {
  // Both tables are indexed by the value of the enum, so their order must follow the order of its
  // members; a member put in between would shift every name after it.
  static constexpr const char* kModes[] = {"interactive", "help", "version", "csv", "list"};
  static constexpr const char* kLabels[] = {"left", "right", "none"};
  std::ostringstream s;
  s << kModes[static_cast<int>(c.mode)];
  // These four are optional values and appear only when an option set them. That keeps "not asked
  // for" apart from "asked to be off": no words at all against " no-intro".
  if (c.showIntro) s << (*c.showIntro ? " intro" : " no-intro");
  if (c.angleUnit) s << (*c.angleUnit == AngleUnit::Radians ? " radians" : " degrees");
  if (c.mouse) s << (*c.mouse ? " mouse" : " no-mouse");
  if (c.windowTitle) s << (*c.windowTitle ? " title" : " no-title");
  if (c.subtotals) s << " subtotals";
  // Labels on the right and spacing 2 are the start values and are left out, so "--labels=right
  // --spacing=1" is described as "list spacing=1" alone.
  if (c.labels != ListLabels::Right) s << " labels=" << kLabels[static_cast<int>(c.labels)];
  if (c.spacing != 2) s << " spacing=" << c.spacing;
  // The brackets make an empty title visible, as "title=[]", and show where a title with blanks
  // ends.
  for (const std::string& t : c.titles) s << " title=[" << t << "]";
  if (!c.file.empty()) s << " file=" << c.file;
  return s.str();
}

// A line that must be taken, without the program's name, and what describe makes of it.
struct Accepted {
  std::vector<std::string_view> args;
  std::string expected;
};

TEST(CommandLine, AcceptsEachOptionInEveryFormGetoptLongAllows) {
  // An abbreviation counts when just one option begins with it: "--no-m" can only be --no-mouse.
  // Letters may share one dash, so "-qV" is -q and then -V. Reading stops at a request for help or
  // the version, which is why "--help --bogus a b" is accepted although the rest would be refused,
  // and "--csv --he" needs no FILE.
  const std::vector<Accepted> cases = {
      {{}, "interactive"},
      {{"budget.st"}, "interactive file=budget.st"},
      {{"-q"}, "interactive no-intro"},
      {{"--no-intro", "budget"}, "interactive no-intro file=budget"},
      {{"budget", "-q"}, "interactive no-intro file=budget"},  // options after FILE count too
      {{"--radians", "-q", "x.st"}, "interactive no-intro radians file=x.st"},
      {{"--no-mouse", "--no-title"}, "interactive no-mouse no-title"},
      {{"--no-m", "x.st"}, "interactive no-mouse file=x.st"},
      {{"--csv", "t.st"}, "csv file=t.st"},
      {{"--csv", "--radians", "-"}, "csv radians file=-"},
      {{"--list", "t.st"}, "list file=t.st"},
      {{"--list", "--subtotals", "--labels=left", "--spacing=4", "t.st"},
       "list subtotals labels=left spacing=4 file=t.st"},
      {{"--list", "--labels", "none", "--spacing", "99", "t.st"}, "list labels=none spacing=99 file=t.st"},
      {{"--list", "--labels=right", "--spacing=1", "t.st"}, "list spacing=1 file=t.st"},
      {{"--list", "--title=March", "--title", "Rent and food", "t.st"},
       "list title=[March] title=[Rent and food] file=t.st"},
      {{"--list", "--title=", "t.st"}, "list title=[] file=t.st"},
      {{"--list", "--title=a=b", "t.st"}, "list title=[a=b] file=t.st"},
      {{"--list", "--title", "--csv", "t.st"}, "list title=[--csv] file=t.st"},  // a value is taken as it is
      // Unambiguous abbreviations, as getopt_long takes them.
      {{"--c", "t.st"}, "csv file=t.st"},
      {{"--li", "--sub", "--la=left", "--sp", "3", "--ti=X", "t.st"},
       "list subtotals labels=left spacing=3 title=[X] file=t.st"},
      {{"--no-i", "--rad"}, "interactive no-intro radians"},
      // "--" ends the options; a lone "-" is a FILE.
      {{"--", "-q"}, "interactive file=-q"},
      {{"-q", "--", "--csv"}, "interactive no-intro file=--csv"},
      {{"--csv", "--", "-"}, "csv file=-"},
      // --help and --version answer whatever else the line holds.
      {{"-h"}, "help"},
      {{"--help", "--bogus", "a", "b"}, "help"},
      {{"--csv", "--he"}, "help"},
      {{"-V"}, "version"},
      {{"--version"}, "version"},
      {{"-qV"}, "version"},
      {{"-qh", "x", "y"}, "help"},
      {{"-qq"}, "interactive no-intro"},
      // Of two opposite options the last wins.
      {{"--intro"}, "interactive intro"},
      {{"-q", "--intro"}, "interactive intro"},
      {{"--intro", "-q"}, "interactive no-intro"},
      {{"--degrees"}, "interactive degrees"},
      {{"--radians", "--deg"}, "interactive degrees"},
      {{"--csv", "--degrees", "--radians", "t.st"}, "csv radians file=t.st"},
  };
  for (const Accepted& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    std::string line;
    for (std::string_view a : c.args) line += " " + std::string(a);
    // An assertion, because the line of a refused parse is not worth describing; it ends the test
    // at the first such row.
    ASSERT_TRUE(parsed.ok) << "sumtrail" << line << ": " << parsed.error;
    EXPECT_EQ(describe(parsed.line), c.expected) << "sumtrail" << line;
  }
}

// A line that must be refused, with the whole reason. The "sumtrail: " in front of it and the hint
// to try --help are not part of the parser's error.
struct Refused {
  std::vector<std::string_view> args;
  std::string error;
};

TEST(CommandLine, RefusesAWrongLineWithItsReason) {
  // One character more than the 78 a title may have.
  const std::string longTitle = "--title=" + std::string(79, 'x');
  // The first fault met from left to right decides, so "--bogus --help" is refused while the
  // opposite order gives help. A spacing must be a number from its first character to its last,
  // which rules out "2x", "-3" and the empty text as well as 0 and 100. The last rows depend on
  // the line as a whole: a missing FILE, two modes at once, or a listing option without --list,
  // where even a valid value such as "--spacing=3" does not help.
  const std::vector<Refused> cases = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--csv=yes", "t.st"}, "option '--csv' doesn't allow an argument"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-qx"}, "invalid option -- 'x'"},
      {{"--bogus", "--help"}, "unrecognized option '--bogus'"},  // read in order, as getopt does
      {{"--s", "t.st"}, "option '--s' is ambiguous; possibilities: '--subtotals' '--spacing'"},
      {{"--no"}, "option '--no' is ambiguous; possibilities: '--no-intro' '--no-mouse' '--no-title'"},
      {{"--list", "t.st", "--title"}, "option '--title' requires an argument"},
      {{"--list", "t.st", "--labels"}, "option '--labels' requires an argument"},
      {{"--list", "--labels=middle", "t.st"}, "invalid argument 'middle' for '--labels' (left, right or none)"},
      {{"--list", "--labels=", "t.st"}, "invalid argument '' for '--labels' (left, right or none)"},
      {{"--list", "--spacing=0", "t.st"}, "invalid argument '0' for '--spacing' (a number from 1 to 99)"},
      {{"--list", "--spacing=100", "t.st"}, "invalid argument '100' for '--spacing' (a number from 1 to 99)"},
      {{"--list", "--spacing=2x", "t.st"}, "invalid argument '2x' for '--spacing' (a number from 1 to 99)"},
      {{"--list", "--spacing=-3", "t.st"}, "invalid argument '-3' for '--spacing' (a number from 1 to 99)"},
      {{"--list", "--spacing=", "t.st"}, "invalid argument '' for '--spacing' (a number from 1 to 99)"},
      {{"--list", "--title=a", "--title=b", "--title=c", "t.st"}, "at most two --title options"},
      {{"--list", longTitle, "t.st"}, "invalid argument for '--title' (longer than 78 characters)"},
      {{"--list", "--title=\xe2\x82\xac", "t.st"},  // the euro sign has no code page 437 character
       "invalid argument '\xe2\x82\xac' for '--title' (a character that cannot be printed)"},
      {{"a.st", "b.st"}, "extra operand 'b.st'"},
      {{"--csv"}, "--csv needs a FILE ('-' for standard input)"},
      {{"--list"}, "--list needs a FILE ('-' for standard input)"},
      {{"--csv", "--list", "t.st"}, "--csv and --list cannot be used together"},
      {{"-"}, "standard input ('-') can be read only with --csv or --list"},
      {{"--subtotals", "t.st"}, "--subtotals works only with --list"},
      {{"--csv", "--spacing=3", "t.st"}, "--spacing works only with --list"},
      {{"--title=x"}, "--title works only with --list"},
  };
  for (const Refused& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    std::string line;
    for (std::string_view a : c.args) line += " " + std::string(a);
    EXPECT_FALSE(parsed.ok) << "sumtrail" << line;
    // Compared whole, since the user sees this wording.
    EXPECT_EQ(parsed.error, c.error) << "sumtrail" << line;
  }
}

TEST(CommandLine, ATitleOfTheFullLineWidthIsTakenInCodePage437) {
  // With the degree sign this makes 78 characters but 79 bytes, as UTF-8 needs two for the sign.
  // The title is accepted, so the limit counts characters and not bytes.
  const std::string title(77, '=');
  const ParsedCommandLine parsed = parseCommandLine({"--list", "--title=" + title + "\xc2\xb0", "t.st"});
  ASSERT_TRUE(parsed.ok) << parsed.error;
  ASSERT_EQ(parsed.line.titles.size(), 1U);
  // The title is stored converted, with one byte for each character.
  EXPECT_EQ(parsed.line.titles[0], title + "\xf8");  // the degree sign, one character
}

TEST(CommandLine, TheUsageTextNamesEveryOption) {
  const std::string usage = usageText();
  EXPECT_TRUE(usage.starts_with("Usage: sumtrail [OPTION]... [FILE]\n"));
  // Looks only for the spelling of each option, not for its description. "--intro" needs its own
  // line in the text, because "--no-intro" does not contain it.
  for (const char* option :
       {"-q, --no-intro", "--intro", "--radians", "--degrees", "--no-mouse", "--no-title", "--csv", "--list",
        "--subtotals", "--labels=WHERE", "--spacing=N", "--title=TEXT", "-h, --help", "-V, --version"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLine, ItsOptionsWinOverTheSettingsFileAndLeaveTheOtherSettingsAsTheFileHasThem) {
  // Plays the part of the settings file. No row below has an option for the places or the mouse,
  // so 9 and false must come through unchanged, while the intro and the angle unit are there to be
  // overridden.
  StartOptions fromFile;
  fromFile.showIntro = false;
  fromFile.settings.angleUnit = AngleUnit::Radians;
  fromFile.settings.places = 9;
  fromFile.mouse = false;
  // The expected values are those after merging. The empty row shows the file's own values,
  // "--intro" and "--degrees" each turn one of them round and leave the other, and the last row
  // asks for what the file already says.
  const struct {
    std::vector<std::string_view> args;
    bool intro;
    AngleUnit angle;
  } cases[] = {
      {{}, false, AngleUnit::Radians},
      {{"--intro"}, true, AngleUnit::Radians},
      {{"--degrees"}, false, AngleUnit::Degrees},
      {{"-q", "--radians"}, false, AngleUnit::Radians},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // An option that was not given is an empty optional in the parsed line, and the file's value
    // then stands.
    const StartOptions o = startOptions(fromFile, parsed.line);
    const std::string line = describe(parsed.line);
    EXPECT_EQ(o.showIntro, c.intro) << line;
    EXPECT_EQ(o.settings.angleUnit, c.angle) << line;
    EXPECT_EQ(o.settings.places, 9) << line;
    EXPECT_FALSE(o.mouse) << line;
  }
}

// The opposite direction from the test before: here the starting values are on and the options
// switch them off.
TEST(CommandLine, NoMouseAndNoTitleTurnOffWhatTheSettingsFileLeftOn) {
  const struct {
    std::vector<std::string_view> args;
    bool mouse;
    bool title;
  } cases[] = {
      {{}, true, true},
      {{"--no-mouse"}, false, true},
      {{"--no-title"}, true, false},
      {{"--no-title", "--no-mouse"}, false, false},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = parseCommandLine(c.args);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // A default StartOptions has both the mouse and the window title on, which the row without
    // options confirms.
    const StartOptions o = startOptions(StartOptions{}, parsed.line);
    EXPECT_EQ(o.mouse, c.mouse) << describe(parsed.line);
    EXPECT_EQ(o.windowTitle, c.title) << describe(parsed.line);
  }
}

}  // namespace
}  // namespace sumtrail
