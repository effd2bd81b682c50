// The real program in a real terminal (tmux): start-up, ending, signals,
// terminal sizes and locales.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace sumtrail::test {
namespace {

constexpr const char* kProgram = SUMTRAIL_BINARY;
constexpr const char* kTitle = "S  U  M  T  R  A  I  L";
constexpr const char* kFirstScreen = "Sumtrail is a new kind of on-screen calculator";
constexpr const char* kSecondScreen = "Remember: F1 on the main screen";
constexpr const char* kThirdScreen = "Here is a sample Sumtrail session.";
constexpr const char* kWorksheetTitle = "Sumtrail \u2014 Untitled";

class TerminalEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  }

  // Once the program has ended: the shell got the terminal back as it left
  // it, out of the alternate screen, with the cursor showing, and with no
  // mode the program turned on left on.
  static void expectTerminalGivenBack(TmuxTerminal& t) {
    EXPECT_EQ(t.settingsAfter(), t.settingsBefore()) << "terminal settings were not restored";
    ASSERT_TRUE(t.waitForText(TmuxTerminal::kShellBack));
    EXPECT_EQ(t.paneFormat("#{alternate_on}"), "0");
    EXPECT_EQ(t.paneFormat("#{cursor_flag}"), "1");
    expectModesOff(t);
    // Bracketed paste off: a paste reaches the shell's echo without the
    // markers (^[[200~) around it.
    t.paste("PASTE-PROBE");
    ASSERT_TRUE(t.waitForText("PASTE-PROBE"));
    EXPECT_EQ(t.screen().find("[200~"), std::string::npos) << t.screen();
  }

  // No mouse reports asked for, and the shell's window title back.
  static void expectModesOff(TmuxTerminal& t) {
    EXPECT_EQ(t.paneFormat("#{mouse_standard_flag}#{mouse_sgr_flag}#{mouse_any_flag}"), "000");
    EXPECT_EQ(t.paneFormat("#{pane_title}"), TmuxTerminal::kShellTitle);
  }
};

TEST_F(TerminalEndToEnd, StartupScreensPassOnAnyKeyAndTheProgramEndsCleanly) {
  TmuxTerminal t(80, 25);
  t.start(kProgram);
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  // Row 1: the spaced name, light cyan on blue, from column 29.
  EXPECT_EQ(t.line(1).find(kTitle), 29u);
  EXPECT_NE(t.attributedLine(1).find("\x1b[96m\x1b[44m S  U  M"), std::string::npos) << t.attributedLine(1);
  // The cursor is parked at (24, 79) on black on black, so it is hidden.
  EXPECT_TRUE(t.waitFor([&] { return t.paneFormat("#{cursor_y},#{cursor_x}") == "23,78"; }, "the cursor at (24, 79)"));
  EXPECT_EQ(t.paneFormat("#{cursor_flag}"), "0");

  // Alt+1 (Esc 1), a function key and a lone Esc each count as one key: the
  // bytes of one key arrive together, so a key taken for several would pass
  // a screen without it ever being shown.
  t.sendKeys({"M-1"});
  ASSERT_TRUE(t.waitForText(kSecondScreen));
  t.sendKeys({"F1"});
  ASSERT_TRUE(t.waitForText(kThirdScreen));
  // The last row's second half blinks, white.
  EXPECT_NE(t.attributedLine(25).find("\x1b[5m"), std::string::npos) << t.attributedLine(25);
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForTextGone(kThirdScreen));

  // Esc on a fresh worksheet quits at once.
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
  expectTerminalGivenBack(t);
}

struct SignalCase {
  int signal;
  const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalEnd : public TerminalEndToEnd, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalEnd, RestoresTheTerminalAndEndsByTheSignal) {
  TmuxTerminal t(80, 25);
  t.start(kProgram);
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  const int pid = t.programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, GetParam().signal), 0);
  EXPECT_EQ(t.waitForExit(), 128 + GetParam().signal);
  expectTerminalGivenBack(t);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnd,
                         ::testing::Values(SignalCase{SIGTERM, "TERM"}, SignalCase{SIGHUP, "HUP"},
                                           SignalCase{SIGQUIT, "QUIT"}, SignalCase{SIGINT, "INT"},
                                           SignalCase{SIGUSR1, "USR1"}, SignalCase{SIGUSR2, "USR2"},
                                           SignalCase{SIGALRM, "ALRM"}, SignalCase{SIGVTALRM, "VTALRM"},
                                           SignalCase{SIGPROF, "PROF"}, SignalCase{SIGXCPU, "XCPU"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A crash cannot unwind; the handler puts the terminal settings back and the
// signal takes its default course.
class CrashEnd : public SignalEnd {};

TEST_P(CrashEnd, GivesTheTerminalSettingsBackAndTakesTheDefaultCourse) {
  TmuxTerminal t(80, 25);
  t.start(kProgram);
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  t.sendKeys({"a"});
  ASSERT_TRUE(t.waitForText(kSecondScreen));
  const int pid = t.programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, GetParam().signal), 0);
  EXPECT_EQ(t.waitForExit(), 128 + GetParam().signal);
  expectTerminalGivenBack(t);
}

INSTANTIATE_TEST_SUITE_P(Crashes, CrashEnd,
                         ::testing::Values(SignalCase{SIGSEGV, "SEGV"}, SignalCase{SIGABRT, "ABRT"},
                                           SignalCase{SIGBUS, "BUS"}, SignalCase{SIGFPE, "FPE"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every way out of the worksheet, where the mouse reports, bracketed paste
// and the window title are all in force: each is given back.
struct WayOut {
  const char* name;
  std::vector<std::string> keys;  // typed on a worksheet with one changed line
  int signal;                     // sent instead, or 0
  int status;                     // the exit status expected
};

void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

class WaysOut : public TerminalEndToEnd, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WaysOut, LeaveNoModeOfTheProgramOn) {
  const WayOut& w = GetParam();
  // A signal keeps the changed line as an emergency copy beside the file.
  TempDir dir;
  TmuxTerminal t(80, 25);
  t.start(kProgram, {}, {"-q", dir / "tape"});
  ASSERT_TRUE(t.waitForText("Press F1 for options menu"));
  ASSERT_TRUE(
      t.waitFor([&] { return t.paneFormat("#{pane_title}") == "Sumtrail \u2014 tape.st"; }, "the window title"));
  EXPECT_EQ(t.paneFormat("#{mouse_standard_flag}#{mouse_sgr_flag}"), "11");
  t.sendKeys({"+", "Enter", "5", "Enter", "Enter"});
  ASSERT_TRUE(t.waitForText("Line 2 of 2"));
  if (w.signal != 0) {
    ASSERT_EQ(kill(t.programPid(), w.signal), 0);
  } else {
    t.sendKeys(w.keys);
  }
  EXPECT_EQ(t.waitForExit(), w.status);
  expectTerminalGivenBack(t);
}

INSTANTIATE_TEST_SUITE_P(Table, WaysOut,
                         ::testing::Values(WayOut{"EscAndYes", {"Escape", "y", "Enter"}, 0, 0},
                                           WayOut{"CtrlCAndYes", {"C-c", "y", "Enter"}, 0, 0},
                                           WayOut{"Terminated", {}, SIGTERM, 128 + SIGTERM},
                                           WayOut{"HungUp", {}, SIGHUP, 128 + SIGHUP},
                                           WayOut{"Crashed", {}, SIGSEGV, 128 + SIGSEGV}),
                         [](const auto& info) { return std::string(info.param.name); });

// Under a shell without job control SIGTSTP cannot stop the program (its
// process group is orphaned, so the stop is dropped), yet it gives the
// terminal back first and takes it again after: what it sent shows both.
TEST_F(TerminalEndToEnd, ASuspendTurnsEveryModeOffAndGoingOnTurnsThemOnAgain) {
  TmuxTerminal t(80, 25);
  t.start(kProgram, {}, {"-q"});
  ASSERT_TRUE(t.waitFor([&] { return t.paneFormat("#{pane_title}") == kWorksheetTitle; }, "the window title"));
  t.captureOutput();
  ASSERT_EQ(kill(t.programPid(), SIGTSTP), 0);
  const std::string off = "\x1b[23;0t\x1b[?1006l\x1b[?1000l\x1b[?2004l";
  const std::string on = "\x1b[?2004h\x1b[?1000h\x1b[?1006h\x1b[22;0t";
  ASSERT_TRUE(t.waitFor(
      [&] {
        const std::string out = t.output();
        const auto given = out.find(off);
        return given != std::string::npos && out.find(on, given) != std::string::npos &&
               out.find("\x1b]2;Sumtrail", out.find(on, given)) != std::string::npos;
      },
      "the modes off, on again and the title set again"));
  EXPECT_EQ(t.paneFormat("#{mouse_standard_flag}#{mouse_sgr_flag}"), "11");
  EXPECT_EQ(t.paneFormat("#{pane_title}"), kWorksheetTitle);
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
  expectTerminalGivenBack(t);
}

// The state letter of /proc/PID/stat: T when stopped.
char processState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = all.rfind(')');
  return close == std::string::npos || close + 2 >= all.size() ? '?' : all[close + 2];
}

TEST_F(TerminalEndToEnd, OnContinuingTheTerminalIsSetAgainAndRepaintedWhateverHappenedMeanwhile) {
  TmuxTerminal t(80, 25);
  t.start(kProgram);
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  const int pid = t.programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGSTOP), 0);
  ASSERT_TRUE(t.waitFor([&] { return processState(pid) == 'T'; }, "the program stopped"));
  // Meanwhile someone else writes to the terminal and changes its settings.
  const std::string tty = t.paneFormat("#{pane_tty}");
  ASSERT_EQ(runCommand({"sh", "-c", "printf '\\033[2J\\033[HSCRIBBLE' > " + tty + "; stty -F " + tty + " sane"}).status,
            0);
  ASSERT_TRUE(t.waitForText("SCRIBBLE"));

  ASSERT_EQ(kill(pid, SIGCONT), 0);
  ASSERT_TRUE(t.waitForTextGone("SCRIBBLE"));
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  EXPECT_EQ(t.line(1).find(kTitle), 29u);
  // Raw again: a key is read at once, without echo or Enter.
  t.sendKeys({"a"});
  ASSERT_TRUE(t.waitForText(kSecondScreen));
}

TEST_F(TerminalEndToEnd, SmallTerminalShowsTheNoticeIgnoresKeysAndRecoversOnResize) {
  TmuxTerminal t(60, 20);
  t.start(kProgram);
  ASSERT_TRUE(t.waitForText("Sumtrail needs 80 x 25."));
  EXPECT_EQ(t.line(2), "This terminal is 60 x 20.");

  const long before = t.bytesRead();
  t.sendKeys({"x"});
  ASSERT_TRUE(t.waitForBytesRead(before + 1));

  t.resize(80, 25);
  // Still the first screen: the key struck while too small did nothing.
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  EXPECT_EQ(t.line(1).find(kTitle), 29u);

  t.resize(70, 25);
  ASSERT_TRUE(t.waitForText("This terminal is 70 x 25."));
  t.resize(80, 25);
  ASSERT_TRUE(t.waitForText(kFirstScreen));
}

// The Linux console has no screen of its own for full-screen programs: what
// was drawn stays, and the shell must go on from the bottom row, not from the
// middle of the worksheet where the cursor was parked.
TEST_F(TerminalEndToEnd, WithoutAScreenOfItsOwnTheShellGoesOnFromAnEmptyBottomRow) {
  TmuxTerminal t(80, 25);
  t.start(kProgram, {"TERM=linux"}, {"-q"});
  ASSERT_TRUE(t.waitForText("Press F1 for options menu"));
  t.sendKeys({"Escape"});
  ASSERT_TRUE(t.waitForText(TmuxTerminal::kShellBack));
  // The shell's line feed after it scrolled the screen by one row.
  EXPECT_EQ(t.line(24), TmuxTerminal::kShellBack) << t.screen();
  EXPECT_NE(t.line(23).find("M10"), std::string::npos) << t.screen();
}

TEST_F(TerminalEndToEnd, AfterAShrinkAndARegrowEveryRowIsPaintedAgainFromTheScreen) {
  TmuxTerminal t(80, 25);
  t.start(kProgram);
  ASSERT_NO_FATAL_FAILURE(passStartupScreens(t));
  for (int i = 1; i <= 6; ++i) t.sendKeys({"+", "Enter", std::to_string(i), "Enter", "Enter"});
  ASSERT_TRUE(t.waitForText("Line 7 of 7"));
  // An operator being typed, not yet taken.
  t.sendKeys({"S", "Q", "R", "T", "X"});
  ASSERT_TRUE(t.waitFor([&] { return t.line(10).find("SQRTX") != std::string::npos; }, "SQRTX typed on line 7"));
  const std::vector<std::string> before = t.lines();

  t.resize(80, 5);
  ASSERT_TRUE(t.waitForText("Sumtrail needs 80 x 25."));
  t.resize(80, 25);
  ASSERT_TRUE(t.waitForTextGone("Sumtrail needs 80 x 25."));
  EXPECT_TRUE(t.waitFor([&] { return t.lines() == before; }, "the screen as before the shrink"));
  // Quit, so the changed lines leave no emergency copy behind.
  t.sendKeys({"Escape", "y", "Enter"});
  EXPECT_EQ(t.waitForExit(), 0);
}

// Down sent as Esc, a pause longer than the default escape delay, then "[B",
// as a slow link delivers it.
void sendSplitDown(TmuxTerminal& t) {
  t.sendKeys({"Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  t.sendKeys({"[", "B"});
}

TEST_F(TerminalEndToEnd, WithALongerEscDelayASplitSequenceIsStillOneKey) {
  TmuxTerminal t(80, 25);
  t.start(kProgram, {"ESCDELAY=400"});
  ASSERT_NO_FATAL_FAILURE(passStartupScreens(t));
  sendSplitDown(t);
  // Esc alone would end a session without changes at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_GT(t.programPid(), 0) << t.screen();
  EXPECT_EQ(t.line(4), "                                       \u2590\u258C");
  t.sendKeys({"Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
}

TEST_F(TerminalEndToEnd, TheLateRestOfASplitSequenceIsNotTypedIntoTheQuitQuestion) {
  TmuxTerminal t(80, 25);
  t.start(kProgram);
  ASSERT_NO_FATAL_FAILURE(passStartupScreens(t));
  t.sendKeys({"+", "Enter", "5", "Enter"});
  ASSERT_TRUE(t.waitForText("Line 1 of 1"));
  sendSplitDown(t);
  const std::string question = "Do you want to quit without saving changes? (Y/N): N";
  ASSERT_TRUE(t.waitForText(question));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(t.line(25), question);
  t.sendKeys({"y", "Enter"});
  EXPECT_EQ(t.waitForExit(), 0);
}

TEST_F(TerminalEndToEnd, LargerTerminalShowsTheScreenTopLeftAndTheRestBlank) {
  TmuxTerminal t(120, 40);
  t.start(kProgram);
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  const auto lines = t.lines();
  EXPECT_EQ(lines.at(0).find(kTitle), 29u);
  EXPECT_EQ(lines.at(23).find("* STRIKE ANY KEY TO CONTINUE *"), 24u);
  for (std::size_t r = 0; r < lines.size(); ++r) {
    EXPECT_LE(lines[r].size(), 80u) << "row " << r + 1 << ": " << lines[r];
    if (r >= 25) {
      EXPECT_EQ(lines[r], "") << "row " << r + 1;
    }
  }
}

struct LocaleCase {
  const char* name;
  const char* locale;
  const char* rule;       // row 2 of the sample session: a line of lower half blocks
  const char* separator;  // between the two half-pages
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class LocaleGlyphs : public TerminalEndToEnd, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleGlyphs, BlocksShowAsUnicodeOrAsciiNeverGarbage) {
  TmuxTerminal t(80, 25);
  t.start(kProgram, {std::string("LC_ALL=") + GetParam().locale});
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  t.sendKeys({"a"});
  ASSERT_TRUE(t.waitForText(kSecondScreen));
  t.sendKeys({"b"});
  ASSERT_TRUE(t.waitForText(kThirdScreen));
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += GetParam().rule;
  EXPECT_EQ(t.line(2), rule);
  EXPECT_EQ(t.line(3).substr(0, 8), "OPERATOR");
  EXPECT_NE(t.line(3).find(GetParam().separator), std::string::npos) << t.line(3);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleGlyphs,
                         ::testing::Values(LocaleCase{"Utf8", "C.UTF-8", "\u2584", "\u2590\u258C"},
                                           LocaleCase{"Ascii", "C", "_", "||"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalEndToEnd, MonochromeTerminalShowsLightBackgroundsInReverseVideo) {
  TmuxTerminal t(80, 25);
  t.start(kProgram, {"TERM=vt100"});
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  t.sendKeys({"a"});
  ASSERT_TRUE(t.waitForText(kSecondScreen));
  t.sendKeys({"b"});
  ASSERT_TRUE(t.waitForText(kThirdScreen));
  // The marked label cell, black on light grey.
  const std::string row8 = t.attributedLine(8);
  const auto reverse = row8.find("\x1b[7m");
  ASSERT_NE(reverse, std::string::npos) << row8;
  EXPECT_LT(reverse, row8.find("Weekly food")) << row8;
  EXPECT_EQ(row8.find("\x1b[4"), std::string::npos) << "no colours on a monochrome terminal: " << row8;
}

struct MonoCase {
  const char* name;
  const char* environment;
};

void PrintTo(const MonoCase& c, std::ostream* os) { *os << c.name; }

class MonochromeHighlights : public TerminalEndToEnd, public ::testing::WithParamInterface<MonoCase> {
 protected:
  // How the cell looks, "" for plain text; a column past the row's last
  // character is plain.
  static std::string look(const TmuxTerminal& t, int row, int column) {
    const std::vector<std::string> looks = t.cellLooks(row);
    return column <= static_cast<int>(looks.size()) ? looks[static_cast<std::size_t>(column - 1)] : "";
  }
};

// Without colours every highlight and marked cell must still stand out from
// what surrounds it: each row of the table is a cell that is highlighted and
// one beside it on the same screen that is not.
TEST_P(MonochromeHighlights, EveryHighlightAndMarkedCellStandsOut) {
  struct Contrast {
    const char* screen;
    int row, column;            // highlighted
    int plainRow, plainColumn;  // not
  };
  TempDir dir;  // the chooser lists no file of anyone else's
  TmuxTerminal t(80, 25);
  {
    WorkingDirectory cwd(dir.path());
    t.start(kProgram, {GetParam().environment});
  }
  auto check = [&](const Contrast& c) {
    const std::string marked = look(t, c.row, c.column), plain = look(t, c.plainRow, c.plainColumn);
    EXPECT_NE(marked, plain) << c.screen << ": both look \"" << marked << "\"\n" << t.screen();
    EXPECT_EQ((marked + plain).find("colour"), std::string::npos) << c.screen << ": colours were sent";
  };
  ASSERT_TRUE(t.waitForText(kFirstScreen));
  t.sendKeys({"a"});
  ASSERT_TRUE(t.waitForText(kSecondScreen));
  t.sendKeys({"b"});
  ASSERT_TRUE(t.waitForText(kThirdScreen));
  check({"the sample session's marked cell", 8, 66, 7, 66});
  t.sendKeys({"c"});
  ASSERT_TRUE(t.waitForText("Press F1 for options menu"));
  check({"the worksheet's marked cell", 4, 1, 5, 1});

  t.sendKeys({"F1"});
  ASSERT_TRUE(t.waitForText("OPTIONS"));
  check({"options page 1, its highlight", 3, 2, 4, 2});
  const std::string before = look(t, 4, 2);
  t.sendKeys({"Down"});
  ASSERT_TRUE(t.waitFor([&] { return look(t, 4, 2) != before; }, "the highlight to move down"));
  check({"options page 1, the highlight moved", 4, 2, 3, 2});
  t.sendKeys({"PageDown"});
  ASSERT_TRUE(t.waitForText("Instructions (continued)"));
  check({"options page 2, its highlight", 3, 2, 4, 2});

  t.sendKeys({"PageUp"});
  ASSERT_TRUE(t.waitForText("Angles"));
  for (int i = 0; i < 12; ++i) t.sendKeys({"Down"});  // from line 1 to Resume old session
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("RESUME OLD SESSION"));
  check({"the chooser, its highlight", 3, 2, 4, 2});
  t.sendKeys({"Escape", "PageDown"});
  ASSERT_TRUE(t.waitForText("Instructions (continued)"));
  for (int i = 0; i < 9; ++i) t.sendKeys({"Down"});
  t.sendKeys({"Enter"});
  ASSERT_TRUE(t.waitForText("PRINT SET-UP"));
  check({"the print set-up, the field being edited", 6, 2, 7, 2});
  t.sendKeys({"Tab"});
  ASSERT_TRUE(t.waitFor([&] { return look(t, 6, 2) == look(t, 8, 2); }, "the first title to be left"));
  check({"the print set-up, the next field", 7, 2, 6, 2});

  t.sendKeys({"Escape", "Escape", "Escape"});
  EXPECT_EQ(t.waitForExit(), 0);
}

// Back on a cell that holds text, the text is marked for replacing: it
// stands out from the same text unmarked on the line above, and from the
// rest of its own cell.
TEST_P(MonochromeHighlights, AFilledCellsMarkedTextStandsOut) {
  TempDir dir;  // for the emergency copy of the work as the test ends
  TmuxTerminal t(80, 25);
  {
    WorkingDirectory cwd(dir.path());
    t.start(kProgram, {GetParam().environment}, {"-q"});
  }
  ASSERT_TRUE(t.waitForText("Press F1 for options menu"));
  for (const char* key : {"+", "Enter", "5", "Enter", "Enter", "+", "Enter", "6", "Enter", "Enter", "Up"})
    t.sendKeys({key});
  ASSERT_TRUE(t.waitForText("Line 2 of 2"));
  ASSERT_EQ(t.line(5).substr(7, 1), "+") << t.screen();
  const std::string marked = look(t, 5, 8);
  for (const auto& [what, plain] :
       {std::pair{"the same text unmarked", look(t, 4, 8)}, std::pair{"the rest of its cell", look(t, 5, 1)},
        std::pair{"an unmarked cell", look(t, 5, 20)}}) {
    EXPECT_NE(marked, plain) << "the marked text and " << what << " both look \"" << marked << "\"\n" << t.screen();
    EXPECT_EQ((marked + plain).find("colour"), std::string::npos) << "colours were sent";
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, MonochromeHighlights,
                         ::testing::Values(MonoCase{"NoColor", "NO_COLOR=1"}, MonoCase{"XtermMono", "TERM=xterm-mono"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  const char* term;
  const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedTerminal : public TerminalEndToEnd, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTerminal, OneLineOnStandardErrorAndExitOneWithTheTerminalUntouched) {
  TmuxTerminal t(80, 25);
  t.start(kProgram, {std::string("TERM=") + GetParam().term});
  EXPECT_EQ(t.waitForExit(), 1);
  EXPECT_EQ(t.settingsAfter(), t.settingsBefore());
  ASSERT_TRUE(t.waitForText(TmuxTerminal::kShellBack));
  const auto lines = t.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[0].find(GetParam().message), std::string::npos) << t.screen();
  EXPECT_EQ(lines[1], TmuxTerminal::kShellBack) << t.screen();
}

INSTANTIATE_TEST_SUITE_P(Terminals, RefusedTerminal,
                         ::testing::Values(RefusedCase{"Unknown", "no-such-terminal", "is not known"},
                                           RefusedCase{"Dumb", "dumb", "cannot show a full screen"},
                                           // Shown, not obeyed: ESC [ 7 m would turn on reverse video.
                                           RefusedCase{"ControlCharacters", "x\x1b[7m",
                                                       "the terminal type xU+001B[7m is not known"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalEndToEndWithoutTerminal, InputNotATerminalGivesOneLineAndExitOne) {
  const CommandResult r = runCommand({kProgram}, "/dev/null");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.errors, "sumtrail: standard input and output must be a terminal.\n");
}

}  // namespace
}  // namespace sumtrail::test
