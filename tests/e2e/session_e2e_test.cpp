// Sessions in a real terminal (tmux): saved under a name and resumed in the
// next run from the chooser, and kept in an emergency copy when the program
// is ended from outside.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "files/session_file.h"
#include "support/temp_dir.h"
#include "support/tmux.h"

namespace sumtrail::test {
namespace {

constexpr const char* kProgram = SUMTRAIL_BINARY;

class SessionEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Starts the program in the test directory and passes the start-up screens.
  void startWorksheet(TmuxTerminal& t) {
    {
      // The pane's shell, and so the program, starts in the current directory.
      WorkingDirectory cwd(dir.path());
      t.start(kProgram);
    }
    ASSERT_NO_FATAL_FAILURE(passStartupScreens(t));
  }

  // Types the lines of a tape, each ended by Enter, labels included.
  static void typeTape(TmuxTerminal& t) {
    for (const char* cell : {"+", "12.5", "lunch", "*", "4", "twice"}) {
      t.sendKeys({cell, "Enter"});
    }
    ASSERT_TRUE(t.waitForText("twice"));
  }

  // Options page 1: the highlight moves from where it stands to the line.
  static void chooseOption(TmuxTerminal& t, int downs) {
    t.sendKeys({"F1"});
    ASSERT_TRUE(t.waitForText("OPTIONS"));
    for (int i = 0; i < downs; ++i) t.sendKeys({"Down"});
    t.sendKeys({"Enter"});
  }

  static bool shows(const TmuxTerminal& t, const std::string& text) {
    return t.screen().find(text) != std::string::npos;
  }

  TempDir dir;
};

TEST_F(SessionEndToEnd, ATapeSavedUnderANameComesBackInTheNextRun) {
  {
    TmuxTerminal t(80, 25);
    ASSERT_NO_FATAL_FAILURE(startWorksheet(t));
    ASSERT_NO_FATAL_FAILURE(typeTape(t));
    ASSERT_TRUE(t.waitForText("50"));
    // File, Save transcript, New name is line 15 of the first options page.
    chooseOption(t, 15);
    ASSERT_TRUE(t.waitForText("Save session as:"));
    t.sendKeys({"budget", "Enter"});
    ASSERT_TRUE(t.waitForText("Saved budget.st (2 lines)."));
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitForText("\"budget.st\""));
    // Nothing unsaved: Esc ends the program without a question.
    t.sendKeys({"Escape"});
    EXPECT_EQ(t.waitForExit(), 0);
  }
  EXPECT_EQ(readFile(dir / "budget.st"), "Sumtrail session 1\n+\t12.5\tlunch\n*\t4\ttwice\n");

  TmuxTerminal t(80, 25);
  ASSERT_NO_FATAL_FAILURE(startWorksheet(t));
  ASSERT_FALSE(shows(t, "lunch"));
  // Resume old session is line 13.
  chooseOption(t, 13);
  ASSERT_TRUE(t.waitForText("RESUME OLD SESSION"));
  ASSERT_TRUE(t.waitForText("budget.st"));
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("Resumed budget.st (2 lines)."));
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText("lunch"));
  EXPECT_TRUE(shows(t, "twice"));
  EXPECT_TRUE(shows(t, "\"budget.st\""));
  EXPECT_NE(t.line(18).find("50"), std::string::npos) << t.screen();
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
}

// A name as long as Linux allows (255 bytes) can be resumed, saved under
// itself and kept in an emergency copy, which is as private as the file.
TEST_F(SessionEndToEnd, ASessionWithTheLongestNameIsSavedAndKeptPrivatelyWhenKilled) {
  const std::string name = std::string(252, 'n') + ".st";
  writeFile(dir / name, "Sumtrail session 1\n+\t12.5\tlunch\n");
  ::chmod((dir / name).c_str(), 0600);

  TmuxTerminal t(80, 25);
  ASSERT_NO_FATAL_FAILURE(startWorksheet(t));
  chooseOption(t, 13);
  ASSERT_TRUE(t.waitForText("RESUME OLD SESSION"));
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("nnn.st (1 line)."));
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText("lunch"));
  // The cursor starts on the first line; the new line goes after it.
  t.sendKeys({"Down"});
  ASSERT_TRUE(t.waitForText("Line 2 of 2"));
  for (const char* cell : {"*", "4", "twice"}) t.sendKeys({cell, "Enter"});
  ASSERT_TRUE(t.waitForText("twice"));
  // Present name is three lines below Resume old session, where the highlight stayed.
  chooseOption(t, 3);
  ASSERT_TRUE(t.waitForText("nnn.st (2 lines).")) << "saved under its own name";
  t.sendKeys({"Escape"});
  for (const char* cell : {"-", "8", "less"}) t.sendKeys({cell, "Enter"});
  ASSERT_TRUE(t.waitForText("less"));

  ASSERT_EQ(::kill(t.programPid(), SIGTERM), 0);
  EXPECT_EQ(t.waitForExit(), 128 + SIGTERM);
  EXPECT_EQ(readFile(dir / name), "Sumtrail session 1\n+\t12.5\tlunch\n*\t4\ttwice\n");
  EXPECT_EQ(modeBits(dir / name), 0600u);
  const std::string copy = dir / (name.substr(0, 250) + ".save");
  EXPECT_EQ(readFile(copy), "Sumtrail session 1\n+\t12.5\tlunch\n*\t4\ttwice\n-\t8\tless\n");
  EXPECT_EQ(modeBits(copy), 0600u);
  EXPECT_EQ(dir.names(), (std::set<std::string>{name, name.substr(0, 250) + ".save"}));
}

// The calls that create, write, open up and rename one temporary file of a
// save or a listing, from a trace of the program's system calls.
struct TemporaryCalls {
  std::string mode;        // the mode it was created with
  int writeLine = -1;      // where its text was first written
  int fchmodLine = -1;     // where its bits were changed, -1 if never
  std::string fchmodMode;  // to what
  std::string renamedTo;   // the name it took
};

std::vector<TemporaryCalls> temporariesIn(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<TemporaryCalls> found;
  const std::regex create(
      R"re(openat\(AT_FDCWD, "([^"]*\.sumtrail-[0-9]+-[0-9a-f]{8}\.tmp)", [^,]*O_CREAT[^,]*, (0[0-7]+)\) = ([0-9]+))re");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (!std::regex_search(lines[i], m, create)) continue;
    TemporaryCalls calls;
    calls.mode = m[2];
    const std::string name = m[1], fd = m[3];
    for (std::size_t j = i + 1; j < lines.size() && calls.renamedTo.empty(); ++j) {
      const std::string& l = lines[j];
      if (calls.writeLine < 0 && l.find("write(" + fd + ", ") != std::string::npos)
        calls.writeLine = static_cast<int>(j);
      if (l.find("fchmod(" + fd + ", ") != std::string::npos) {
        calls.fchmodLine = static_cast<int>(j);
        calls.fchmodMode = l.substr(l.find(", ") + 2, 4);
      }
      const std::string renaming = "rename(\"" + name + "\", \"";
      if (const auto at = l.find(renaming); at != std::string::npos) {
        const auto from = at + renaming.size();
        calls.renamedTo = l.substr(from, l.find('"', from) - from);
      }
    }
    found.push_back(calls);
  }
  return found;
}

// Another user who opens a file the moment it appears (inotify) must not get
// at a private session: the temporary of a save is created readable by its
// owner alone, and one that is to be shared, a new listing, is opened up
// only once the whole text is in it.
TEST_F(SessionEndToEnd, TemporariesAreCreatedPrivateAndOpenedUpOnlyOnceWritten) {
  if (runCommand({"/bin/sh", "-c", "command -v strace"}).status != 0) GTEST_SKIP() << "strace is not installed";
  writeFile(dir / "secret.st", "Sumtrail session 1\n+\t12.5\tlunch\n");
  ::chmod((dir / "secret.st").c_str(), 0600);
  TmuxTerminal t(80, 25);
  {
    WorkingDirectory cwd(dir.path());
    // A sanitizer build's leak check cannot run under a tracer; nothing here needs it.
    t.start("/bin/sh", {"ASAN_OPTIONS=detect_leaks=0"},
            {"-c", "umask 022 && exec strace -f -qq -e trace=openat,write,fchmod,rename -o trace \"$@\"", "sh",
             kProgram, "-q", "secret.st"});
  }
  ASSERT_TRUE(t.waitForText("lunch"));
  t.sendKeys({"Down"});
  ASSERT_TRUE(t.waitForText("Line 2 of 2"));
  for (const char* cell : {"*", "4", "twice"}) t.sendKeys({cell, "Enter"});
  ASSERT_TRUE(t.waitForText("twice"));
  chooseOption(t, 16);  // Save transcript, Present name
  ASSERT_TRUE(t.waitForText("Saved secret.st (2 lines)."));
  t.sendKeys({"PageDown"});
  for (int i = 0; i < 9; ++i) t.sendKeys({"Down"});
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("PRINT SET-UP"));
  t.sendKeys({"Tab", "Tab", "Tab", "Tab", "f", "F3"});
  ASSERT_TRUE(t.waitForText("Listing file: secret.txt"));
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("Listing written to secret.txt."));
  t.sendKeys({"Escape", "Escape"});
  EXPECT_EQ(t.waitForExit(), 0);

  const std::vector<TemporaryCalls> temporaries = temporariesIn(readFile(dir / "trace"));
  ASSERT_EQ(temporaries.size(), 2u) << readFile(dir / "trace").substr(0, 2000);
  const TemporaryCalls& save = temporaries[0];
  const TemporaryCalls& listing = temporaries[1];
  EXPECT_EQ(save.renamedTo, "secret.st");
  EXPECT_EQ(save.mode, "0600");
  EXPECT_EQ(save.fchmodLine, -1) << "a 0600 session is never opened up, not even for a moment";
  EXPECT_EQ(listing.renamedTo, "secret.txt");
  EXPECT_EQ(listing.mode, "0600");
  EXPECT_EQ(listing.fchmodMode, "0644");
  EXPECT_GT(listing.fchmodLine, listing.writeLine) << "opened up only after the text was written";
  EXPECT_GE(listing.writeLine, 0);
  EXPECT_EQ(modeBits(dir / "secret.st"), 0600u);
  EXPECT_EQ(modeBits(dir / "secret.txt"), 0644u);
}

struct SignalCase {
  int signal;
  const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class EmergencyEndToEnd : public SessionEndToEnd, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(EmergencyEndToEnd, UnsavedChangesSurviveInASaveFileAndTheTerminalIsGivenBack) {
  TmuxTerminal t(80, 25);
  ASSERT_NO_FATAL_FAILURE(startWorksheet(t));
  ASSERT_NO_FATAL_FAILURE(typeTape(t));
  const int pid = t.programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, GetParam().signal), 0);
  EXPECT_EQ(t.waitForExit(), 128 + GetParam().signal);
  EXPECT_EQ(t.settingsAfter(), t.settingsBefore()) << "terminal settings were not restored";
  ASSERT_TRUE(t.waitForText(TmuxTerminal::kShellBack));
  EXPECT_EQ(t.paneFormat("#{alternate_on}"), "0");

  std::string text;
  ASSERT_TRUE(readSessionFile(dir / "untitled.st.save", text).ok) << "names: " << dir.names().size();
  const ParsedSessionFile parsed = parseSessionFile(text);
  ASSERT_TRUE(parsed.ok) << parsed.error;
  EXPECT_EQ(parsed.contents.lastLine, 1);
  EXPECT_STREQ(parsed.contents.lines.label(0), "lunch");
  EXPECT_STREQ(parsed.contents.lines.num(1), "4");
}

INSTANTIATE_TEST_SUITE_P(Signals, EmergencyEndToEnd,
                         ::testing::Values(SignalCase{SIGTERM, "TERM"}, SignalCase{SIGHUP, "HUP"},
                                           SignalCase{SIGUSR1, "USR1"}, SignalCase{SIGUSR2, "USR2"},
                                           SignalCase{SIGALRM, "ALRM"}, SignalCase{SIGVTALRM, "VTALRM"},
                                           SignalCase{SIGPROF, "PROF"}, SignalCase{SIGXCPU, "XCPU"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sumtrail::test
