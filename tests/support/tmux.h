// Runs the real program in a terminal of its own for end-to-end tests: a
// private tmux server (its own socket), a detached session of a fixed size,
// keys sent with send-keys and the screen read with capture-pane. The
// program runs under a shell that notes the terminal settings before and
// after it and its exit status, then keeps the pane open, so a test can see
// that the terminal was given back. Waits poll the screen until a deadline
// and show the screen when they time out.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sumtrail::test {

struct CommandResult {
  int status = -1;  // exit status, or 128 + signal
  std::string output;
  std::string errors;
};

// Runs a command (no shell) with standard input from stdinPath and returns
// what it wrote.
CommandResult runCommand(const std::vector<std::string>& args, const std::string& stdinPath = "/dev/null");

class TmuxTerminal {
 public:
  static bool available();

  TmuxTerminal(int columns, int rows);
  ~TmuxTerminal();
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  // Starts the program in the pane, with environment assignments such as
  // "LC_ALL=C" in front of it (the default locale is C.UTF-8) and the
  // arguments given after it. XDG_STATE_HOME is a directory of the
  // terminal's own, and XDG_CONFIG_HOME names an empty directory so no
  // settings file of the user's is read, unless an assignment says otherwise.
  void start(const std::string& program, const std::vector<std::string>& environment = {},
             const std::vector<std::string>& arguments = {});

  // tmux key names: "Enter", "Escape", "F1", "BTab", "x", ...
  void sendKeys(const std::vector<std::string>& keys);
  // Bytes as they stand, such as a mouse report of the terminal's.
  void sendBytes(const std::string& bytes);
  // Pastes the text as tmux pastes a buffer, bracketed when the program
  // asked for that (paste-buffer -p); tmux sends its line ends as CR.
  void paste(const std::string& text);
  // The newest paste buffer: what the program last copied to the clipboard
  // (the server takes it with set-clipboard on).
  std::string newestBuffer() const;
  // From now on, every byte the program writes to the terminal is kept;
  // output() is all of it so far.
  void captureOutput();
  std::string output() const;
  void resize(int columns, int rows);

  std::vector<std::string> lines() const;     // the screen's text, trailing blanks cut
  std::string line(int row) const;            // 1-based; empty beyond the last
  std::string screen() const;                 // all lines, for messages
  std::string attributedLine(int row) const;  // with the SGR sequences of its cells
  // How the cells of a row look, one entry per column: the video attributes
  // in force ("reverse", "bold", "underline", "blink", joined by blanks; ""
  // for none), and "colour" when any colour was set.
  std::vector<std::string> cellLooks(int row) const;

  // Polls until the condition holds; on time-out adds a test failure that
  // names what was awaited and shows the screen.
  bool waitFor(const std::function<bool()>& condition, const std::string& what,
               std::chrono::milliseconds timeout = std::chrono::seconds(15));
  bool waitForText(const std::string& text);
  bool waitForTextGone(const std::string& text);
  // Bytes the program has read so far (all its reads; while it waits for a
  // key it reads nothing but the terminal), -1 when it is not running.
  long bytesRead() const;
  // Until the program has read at least that many bytes in all.
  bool waitForBytesRead(long total);
  // The program's exit status (128 + signal when a signal ended it).
  std::optional<int> waitForExit();

  // The pid of the running program, or -1.
  int programPid() const;
  // stty -g before and after the program, once it has ended.
  std::string settingsBefore() const;
  std::string settingsAfter() const;
  // A tmux format of the pane, e.g. "#{alternate_on}".
  std::string paneFormat(const std::string& format) const;
  // The marker the shell prints once the program has ended.
  static constexpr const char* kShellBack = "SHELL-BACK";
  // The window title the shell sets before it starts the program.
  static constexpr const char* kShellTitle = "SHELL-TITLE";

 private:
  CommandResult tmux(std::vector<std::string> args) const;
  std::string readFile(const std::string& name) const;

  std::string socket_;
  std::string dir_;
  int columns_;
  int rows_;
};

// Waits for each of the three start-up screens, strikes a key on each and
// waits for the worksheet. Call it as ASSERT_NO_FATAL_FAILURE(...).
void passStartupScreens(TmuxTerminal& t);

}  // namespace sumtrail::test
