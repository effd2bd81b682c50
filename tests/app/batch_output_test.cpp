// The real binary in a pipe, with no terminal: --csv and --list of a session
// with memories, functions and awkward labels, from a file and from standard
// input; refused files; and the command line's statuses and texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace sumtrail::test {
namespace {

// Starts the built program as a child process and compares its exit status, standard output and
// standard error with the texts expected. The fixture writes a tape into a temporary directory
// before each test, and a test that needs other lines overwrites that same file before it calls
// run. Most batch tests go through both ways in, a file name and "-" for standard input, because
// the two must give the same output and differ only in how messages name the source. The last test
// uses no tape and checks the answers to the command line itself.
constexpr const char* kProgram = SUMTRAIL_BINARY;
// The version, then who holds the copyright and under which licence.
constexpr const char* kVersionText = "sumtrail " SUMTRAIL_VERSION
                                     "\n"
                                     "Copyright (c) 2026 The Sumtrail developers\n"
                                     "MIT License (see LICENSE): free to use, change and pass on; no warranty.\n";

// A memory stored and recalled, two functions, a label with a comma, one
// with quotes and one with blanks at both ends; "m3" is read as "M3".
constexpr const char* kTape =
    "Sumtrail session 1\n"
    "+\t12.5\tlunch, bread\n"
    "*\t4\tsay \"hi\"\n"
    "STR3\t\t  ends  \n"
    "SQRT\t\t\n"
    "+\tm3\t\n"
    "+\t30\t\n"
    "SIN\t\t\n";

class BatchOutput : public ::testing::Test {
 protected:
  // Runs before every test, so a tape overwritten by one test does not reach the next.
  void SetUp() override { writeFile(tape, kTape); }

  // Runs the program with FILE as the last argument; "-" feeds the tape on
  // standard input instead.
  CommandResult run(std::vector<std::string> args, const std::string& file) {
    // The program's path becomes the first argument. With a file name, standard input is
    // /dev/null, so output can only come from the named file; with "-" it is the fixture's tape,
    // whatever other file a test has written.
    args.insert(args.begin(), kProgram);
    args.push_back(file == "-" ? "-" : file);
    return runCommand(args, file == "-" ? tape : "/dev/null");
  }

  TempDir dir;
  // Built from dir, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  const std::string tape = dir / "tape.st";
};

// One run of the fixture's tape: the options, the way the tape gets in, and the whole of standard
// output, byte for byte.
struct OutputCase {
  std::vector<std::string> args;
  bool fromStandardInput;
  std::string expected;
};

TEST_F(BatchOutput, WritesTheEvaluatedSessionAsCsvOrAsItsListing) {
  // The results are those of plain double arithmetic: sqrt(50), 50 + sqrt(50),
  // + 30, then its sine in degrees or in radians.
  const std::string csvHead =
      "line,operator,number,label,result\n"
      "1,+,12.5,\"lunch, bread\",12.5\n"
      "2,*,4,\"say \"\"hi\"\"\",50\n"
      "3,STR3,,\"  ends  \",50\n"
      "4,SQRT,,,7.0710678118654755\n"
      "5,+,M3,,57.071067811865476\n"
      "6,+,30,,87.07106781186548\n";
  // The angle unit matters only to SIN, so the first six csv rows are shared. STR3 stores 12.5 * 4
  // = 50 and leaves the result alone, which is why M3 later adds 50 to 7.07. The csv gives a
  // double's full digits, while the listing rounds to 14 characters: 0.9986936823459553 becomes
  // 0.998693682346.
  const std::vector<OutputCase> cases = {
      {{"--csv"}, false, csvHead + "7,SIN,,,0.9986936823459553\n"},
      {{"--csv"}, true, csvHead + "7,SIN,,,0.9986936823459553\n"},
      {{"--radians", "--csv"}, true, csvHead + "7,SIN,,,-0.7792865254187566\n"},
      // The print set-up's start values: labels on the right, spacing 2.
      {{"--list"},
       false,
       "\n\n"
       "                12.5  lunch, bread\n"
       "   *               4  say \"hi\"    \n"
       "STR3                    ends      \n"
       "SQRT                              \n"
       "   +              M3              \n"
       "   +              30              \n"
       " SIN                              \n"
       "      --------------\n"
       "      0.998693682346\n"},
      {{"--list", "--subtotals", "--labels=left", "--spacing=1", "--title=Lunch", "--title", "Week 12"},
       true,
       "Lunch" + std::string(73, ' ') + "\n" + "Week 12" + std::string(71, ' ') +
           "\n\n\n"
           "lunch, bread                12.5           12.5\n"
           "say \"hi\"        *              4             50\n"
           "  ends       STR3                            50\n"
           "             SQRT                7.071067811865\n"
           "                +             M3 57.07106781187\n"
           "                +             30 87.07106781187\n"
           "              SIN                0.998693682346\n"
           "                  --------------\n"
           "                  0.998693682346\n"},
      {{"--list", "--labels=none", "--radians"},
       false,
       "\n\n                12.5\n   *               4\nSTR3                \nSQRT                \n"
       "   +              M3\n   +              30\n SIN                \n"
       "      --------------\n      -0.77928652542\n"},
  };
  for (const OutputCase& c : cases) {
    const CommandResult r = run(c.args, c.fromStandardInput ? "-" : tape);
    std::string line;
    // The options joined together tell in a failure message which row went wrong.
    for (const std::string& a : c.args) line += " " + a;
    EXPECT_EQ(r.status, 0) << line << ": " << r.errors;
    EXPECT_EQ(r.errors, "") << line;
    EXPECT_EQ(r.output, c.expected) << line;
  }
}

TEST_F(BatchOutput, AListingLongerThanAPrintedPageHasOneHeadingAndNoPageBreaks) {
  // Seventy lines of 1 make a listing too long for one page, with a total, 70, that is easy to
  // check.
  std::string text = "Sumtrail session 1\n";
  for (int i = 0; i < 70; ++i) text += "+\t1\t\n";
  writeFile(tape, text);
  const CommandResult r = run({"--list", "--title=Count"}, tape);
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.output.find('\f'), std::string::npos);
  // The first and the last place of the title are the same, so it is printed once and not again on
  // a later page.
  EXPECT_EQ(r.output.find("Count"), r.output.rfind("Count"));
  // The title line is padded to 78 characters: 5 for "Count" and 73 blanks.
  std::string expected = "Count" + std::string(73, ' ') + "\n\n\n";
  // The opening "+" is left out of the listing, so the first row has a blank in its place. The
  // columns are only as wide as this tape needs: 1 for the operator, 2 for spacing and 2 for the
  // number, since the total has two digits.
  for (int i = 0; i < 70; ++i) expected += i == 0 ? "    1\n" : "+   1\n";
  expected += "   --\n   70\n";
  EXPECT_EQ(r.output, expected);
}

// Line 5 divides by zero: every result from there on is infinite.
constexpr const char* kDivisionByZero =
    "Sumtrail session 1\n+\t10\t\n+\t2\t\n*\t3\t\n+\t1\t\n/\t0\t\n+\t1\t\n-\t2\t\n+\t5\t\n";

TEST_F(BatchOutput, ALineTheWorksheetWouldRefuseIsNamedOnStandardErrorAndTheOutputKept) {
  writeFile(tape, kDivisionByZero);
  for (const char* mode : {"--csv", "--list"}) {
    for (const bool fromStandardInput : {false, true}) {
      const CommandResult r = run({mode}, fromStandardInput ? "-" : tape);
      const std::string what = std::string(mode) + (fromStandardInput ? " -" : "");
      EXPECT_EQ(r.status, 0) << what;
      EXPECT_EQ(r.errors, "sumtrail: " + (fromStandardInput ? std::string("standard input") : tape) +
                              " line 5: Division by zero is impossible.\n")
          << what;
      EXPECT_NE(r.output.find(std::string(mode) == "--csv" ? "\n5,/,0,,inf\n" : "\n   Infinity\n"), std::string::npos)
          << what << ": " << r.output;
    }
  }
}

// Standard input that cannot be read is not taken for an empty file.
TEST_F(BatchOutput, StandardInputThatCannotBeReadIsRefusedWithTheReason) {
  struct Case {
    std::string redirection;
    const char* reason;
  };
  // Three ways for a read to fail: a directory can be opened but not read, a descriptor opened for
  // writing only cannot be read, and "<&-" leaves descriptor 0 closed.
  for (const Case& c : {Case{"< /", "Is a directory"}, Case{"0> " + dir / "out", "Bad file descriptor"},
                        Case{"<&-", "Bad file descriptor"}}) {
    // The shell is needed to set up the redirection. The argument after the script becomes $0, so
    // the program's path needs no quoting inside it, and exec puts the program in the shell's
    // place, so the status is its own.
    const CommandResult r = runCommand({"/bin/sh", "-c", "exec \"$0\" --csv - " + c.redirection, kProgram});
    EXPECT_EQ(r.status, 1) << c.redirection;
    EXPECT_EQ(r.output, "") << c.redirection;
    EXPECT_EQ(r.errors, "sumtrail: Cannot resume standard input: " + std::string(c.reason) + "\n") << c.redirection;
  }
}

// The adding machine's totals: the csv rows hold the operators as they stand,
// and the listing prints each total in the number column.
TEST_F(BatchOutput, TotalsAndGrandTotalsGoThroughCsvAndListingAsTheyStand) {
  // 200 plus 10% is 220. TOTAL closes that sum, so 119 starts from nothing, and taking 19% tax out
  // of it leaves 119 / 1.19 = 100. GT adds the two totals: 220 + 100 = 320. "net%" is typed in
  // small letters to show that it comes out as "NET%".
  writeFile(tape,
            "Sumtrail session 1\n+\t200\tprice\n+%\t10\ttax\nTOTAL\t\t\n+\t119\tgross\nnet%\t19\t\n"
            "TOTAL\t\t\nGT\t\tboth\n");
  const CommandResult csv = run({"--csv"}, "-");
  EXPECT_EQ(csv.status, 0) << csv.errors;
  EXPECT_EQ(csv.output,
            "line,operator,number,label,result\n"
            "1,+,200,price,200\n"
            "2,+%,10,tax,220\n"
            "3,TOTAL,,,220\n"
            "4,+,119,gross,119\n"
            "5,NET%,19,,100\n"
            "6,TOTAL,,,100\n"
            "7,GT,,both,320\n");
  // The number column is 3 wide here, as no number or total has more digits, and the operator
  // column 5 wide for "TOTAL".
  const CommandResult list = run({"--list"}, tape);
  EXPECT_EQ(list.status, 0) << list.errors;
  EXPECT_EQ(list.output,
            "\n\n"
            "       200  price\n"
            "   +%   10  tax  \n"
            "TOTAL  220       \n"
            "    +  119  gross\n"
            " NET%   19       \n"
            "TOTAL  100       \n"
            "   GT  320  both \n"
            "       ---\n"
            "       320\n");
}

// A tape that cannot be resumed, with the start of the reason expected; what follows it in the
// message is left open.
struct RefusedCase {
  const char* name;
  std::string text;  // the file's text; empty: the file does not exist
  std::string reason;
};

TEST_F(BatchOutput, ARefusedFileGivesTheResumeMessageStatusOneAndNothingOnStandardOutput) {
  const std::vector<RefusedCase> cases = {
      {"bad operator", "Sumtrail session 1\n+\t1\t\nSQRTX\t\t\n", "line 3: not a valid operator \"SQRTX\""},
      {"bad header", "Sumtrail session 2\n+\t1\t\n", "line 1: "},
      {"missing", "", "No such file or directory"},
  };
  for (const RefusedCase& c : cases) {
    for (const char* mode : {"--csv", "--list"}) {
      for (const bool fromStandardInput : {false, true}) {
        // A missing file has no form on standard input: there would be nothing to feed the
        // program.
        if (c.text.empty() && fromStandardInput) continue;
        const std::string file = dir / "refused.st";
        // Clears away what the round before left, so that the "missing" case really finds no file.
        std::filesystem::remove(file);
        if (!c.text.empty()) writeFile(file, c.text);
        const CommandResult r =
            runCommand({kProgram, mode, fromStandardInput ? "-" : file}, fromStandardInput ? file : "/dev/null");
        const std::string shown = fromStandardInput ? "standard input" : file;
        const std::string what = std::string(c.name) + " " + mode + (fromStandardInput ? " -" : "");
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_EQ(r.output, "") << what;
        EXPECT_TRUE(r.errors.starts_with("sumtrail: Cannot resume " + shown + ": " + c.reason))
            << what << ": " << r.errors;
        // The first line break is also the last character, so the message is one line even when
        // the reason quotes the file.
        EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << what << ": one line: " << r.errors;
      }
    }
  }
}

// Both texts are compared whole, so a row with an empty one demands that nothing is written there.
struct StatusCase {
  std::vector<std::string> args;
  int status;
  std::string output;
  std::string errors;
};

TEST(CommandLineStatus, HelpVersionAndWrongLinesAnswerWithTheirTextAndStatus) {
  const std::string tryHelp = "Try 'sumtrail --help'.\n";
  // Status 0 is an answer given, 2 a command line that is wrong in itself, and 1 a correct line
  // whose work could not be done. In quoted text a control character appears as its code point, so
  // the bytes C2 9B become U+009B, and a byte that is not UTF-8 appears as \xFF; a printable
  // character such as the euro sign stays as it is.
  const std::vector<StatusCase> cases = {
      {{"--version"}, 0, kVersionText, ""},
      {{"-V"}, 0, kVersionText, ""},
      {{"--bogus"}, 2, "", "sumtrail: unrecognized option '--bogus'\n" + tryHelp},
      {{"-qz"}, 2, "", "sumtrail: invalid option -- 'z'\n" + tryHelp},
      {{"--list", "x.st", "--spacing"}, 2, "", "sumtrail: option '--spacing' requires an argument\n" + tryHelp},
      {{"a.st", "b.st"}, 2, "", "sumtrail: extra operand 'b.st'\n" + tryHelp},
      // What the message quotes cannot act on the terminal.
      {{"--csv", "a\x1b[2Jb"}, 1, "", "sumtrail: Cannot resume aU+001B[2Jb: No such file or directory\n"},
      {{"--list", "--title=\x1b[7m\u20ac", "x.st"},
       2,
       "",
       "sumtrail: invalid argument 'U+001B[7m\u20ac' for '--title' (a character that cannot be printed)\n" + tryHelp},
      {{"--csv", "\xff\xc2\x9b.st"}, 1, "", "sumtrail: Cannot resume \\xFFU+009B.st: No such file or directory\n"},
      // Without a batch option the program needs a terminal.
      {{"-q"}, 1, "", "sumtrail: standard input and output must be a terminal.\n"},
  };
  for (const StatusCase& c : cases) {
    std::vector<std::string> args = {kProgram};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CommandResult r = runCommand(args);
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(r.output, c.output) << c.args[0];
    EXPECT_EQ(r.errors, c.errors) << c.args[0];
  }
  // Only the first line of the help is checked, as the options it must name are tested on
  // usageText directly.
  const CommandResult help = runCommand({kProgram, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: sumtrail [OPTION]... [FILE]\n")) << help.output;
  EXPECT_EQ(help.errors, "");
}

}  // namespace
}  // namespace sumtrail::test
