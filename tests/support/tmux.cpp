/*
 * Runs a program in a private tmux server so that tests can type into it and look at its screen.
 * Every tmux action goes through TmuxTerminal::tmux, which runs the command line client with
 * runCommand and collects its output. start() must come first, as it makes the session "main" that
 * the other calls address. The program's shell leaves its results as files in dir_, and the tests
 * learn of progress by polling the screen, /proc or those files through waitFor.
 */
#include "support/tmux.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace sumtrail::test {

namespace {

// A single quote can't stand inside single quotes, so it closes them, adds an escaped quote and
// opens them again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

CommandResult runCommand(const std::vector<std::string>& args, const std::string& stdinPath) {
  // Everything the child needs is made before the fork: after it, in a
  // process with threads, the child may only make system calls.
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the fork.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(stdinPath.c_str(), O_RDONLY);
    dup2(in, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    execvp(argv[0], argv.data());
    // Exit status 127 is the shell's own for a command that can't be run; available() counts it as
    // no tmux.
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  // Without this the inner read loop would block once a pipe is drained, and the exit would go
  // unnoticed.
  fcntl(out[0], F_SETFL, O_NONBLOCK);
  fcntl(err[0], F_SETFL, O_NONBLOCK);
  // A tmux server started by the command keeps the pipes open, so the end is
  // the command's exit, not the end of its output.
  CommandResult result;
  int status = 0;
  bool exited = false;
  while (!exited) {
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    poll(fds, 2, 20);
    // Checked before the pipes are read: what the command wrote before it ended is then already in
    // them, and this last round collects it.
    exited = waitpid(pid, &status, WNOHANG) == pid;
    for (int i = 0; i < 2; ++i) {
      char buffer[4096];
      ssize_t n;
      while ((n = read(fds[i].fd, buffer, sizeof buffer)) > 0)
        (i == 0 ? result.output : result.errors).append(buffer, static_cast<std::size_t>(n));
    }
  }
  close(out[0]);
  close(err[0]);
  // Follows the shell's convention: a command killed by signal 9 gives 137.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

bool TmuxTerminal::available() { return runCommand({"tmux", "-V"}).status == 0; }

TmuxTerminal::TmuxTerminal(int columns, int rows) : columns_(columns), rows_(rows) {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter several terminals
  // within one of them.
  socket_ = "sumtrail-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  std::string pattern = (std::filesystem::temp_directory_path() / "sumtrail-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  // With no escape-time a lone Esc reaches the program at once instead of being held as the
  // possible start of a sequence. With set-clipboard on, text the program copies by an escape
  // sequence lands in a tmux buffer, where newestBuffer finds it.
  std::ofstream conf(dir_ + "/tmux.conf");
  conf << "set -g status off\n"
          "set -s escape-time 0\n"
          "set -g remain-on-exit on\n"
          "set -g default-shell /bin/sh\n"
          "set -g default-terminal tmux-256color\n"
          "set -g history-limit 0\n"
          "set -s set-clipboard on\n";
}

TmuxTerminal::~TmuxTerminal() {
  // The server goes before its directory, which holds its configuration and the files the pane
  // writes.
  tmux({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

CommandResult TmuxTerminal::tmux(std::vector<std::string> args) const {
  // Dropping TMUX and naming a socket keep the commands off a tmux the tests may themselves be
  // running in. The configuration file is read only when the server starts.
  std::vector<std::string> full = {"env", "-u",    "TMUX", "LC_ALL=C.UTF-8",   "tmux", "-u",
                                   "-L",  socket_, "-f",   dir_ + "/tmux.conf"};
  full.insert(full.end(), args.begin(), args.end());
  return runCommand(full);
}

void TmuxTerminal::start(const std::string& program, const std::vector<std::string>& environment,
                         const std::vector<std::string>& arguments) {
  const std::string d = shellQuoted(dir_);
  // Recovery files go to the test's own directory, and the user's own
  // settings file stays out of the tests, unless the test names others.
  std::string run =
      "XDG_STATE_HOME=" + shellQuoted(dir_ + "/state") + " XDG_CONFIG_HOME=" + shellQuoted(dir_ + "/no-config") + " ";
  // Entries go into the shell command as they are, so a value with spaces must come already
  // quoted. They follow the defaults because the later of two assignments to one name wins.
  for (const auto& e : environment) run += e + " ";
  run += shellQuoted(program);
  for (const auto& a : arguments) run += " " + shellQuoted(a);
  // The order matters. The terminal settings are saved on both sides of the run, and status comes
  // after them, so once it exists the file "after" is complete. The rename makes status appear
  // with its content in place, never empty. The final sleep keeps the pane open for more looks at
  // the screen.
  const std::string script = "ulimit -c 0; printf '\\033]2;" + std::string(kShellTitle) + "\\033\\\\'; stty -g > " + d +
                             "/before; " + run + "; s=$?; stty -g > " + d + "/after; echo $s > " + d +
                             "/status.tmp; mv " + d + "/status.tmp " + d + "/status; echo " + kShellBack +
                             "; exec sleep 100000";
  const CommandResult r =
      tmux({"new-session", "-d", "-s", "main", "-x", std::to_string(columns_), "-y", std::to_string(rows_), script});
  // A failed assertion returns from start() only; the calling test goes on unless it checks.
  ASSERT_EQ(r.status, 0) << "tmux new-session failed: " << r.errors;
}

void TmuxTerminal::sendKeys(const std::vector<std::string>& keys) {
  // tmux looks each item up as a key name, such as Enter, and types it as text if it is none.
  std::vector<std::string> args = {"send-keys", "-t", "main"};
  args.insert(args.end(), keys.begin(), keys.end());
  tmux(args);
}

void TmuxTerminal::sendBytes(const std::string& bytes) {
  // With -H the items are hexadecimal codes, so no byte sequence can be taken for a key name.
  std::vector<std::string> args = {"send-keys", "-t", "main", "-H"};
  for (const char c : bytes) {
    char hex[4];
    // The cast keeps a byte above 0x7F at two digits; a negative char would widen to ffffff...
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    args.emplace_back(hex);
  }
  tmux(args);
}

void TmuxTerminal::paste(const std::string& text) {
  const std::string file = dir_ + "/paste";
  // The temporary stream closes at the end of the statement, so the file is complete before tmux
  // loads it.
  std::ofstream(file, std::ios::binary) << text;
  tmux({"load-buffer", "-b", "pasted", file});
  // -p adds the paste brackets if the program has asked for them; -d deletes the buffer, so
  // newestBuffer does not return the pasted text later.
  tmux({"paste-buffer", "-p", "-d", "-b", "pasted", "-t", "main"});
}

std::string TmuxTerminal::newestBuffer() const { return tmux({"show-buffer"}).output; }

void TmuxTerminal::captureOutput() {
  // Records only what the program writes from this call on.
  tmux({"pipe-pane", "-O", "-t", "main", "cat >> " + shellQuoted(dir_ + "/output")});
}

std::string TmuxTerminal::output() const { return readFile("output"); }

void TmuxTerminal::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  tmux({"resize-window", "-t", "main", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::vector<std::string> TmuxTerminal::lines() const {
  return splitLines(tmux({"capture-pane", "-p", "-t", "main"}).output);
}

std::string TmuxTerminal::line(int row) const {
  const auto all = lines();
  // Rows count from 1; one outside the screen gives an empty string.
  return row >= 1 && row <= static_cast<int>(all.size()) ? all[static_cast<std::size_t>(row - 1)] : "";
}

std::string TmuxTerminal::screen() const {
  std::string s;
  int row = 1;
  for (const auto& l : lines()) {
    char number[16];
    // The row number and line break stand between rows, so waitForText can't find a text that runs
    // over from one row to the next.
    std::snprintf(number, sizeof number, "%2d|", row++);
    s += number + l + "\n";
  }
  return s;
}

std::string TmuxTerminal::attributedLine(int row) const {
  const auto all = splitLines(tmux({"capture-pane", "-p", "-e", "-t", "main"}).output);
  return row >= 1 && row <= static_cast<int>(all.size()) ? all[static_cast<std::size_t>(row - 1)] : "";
}

// Gives one entry per character, such as "reverse bold", or an empty string for a plain one;
// column 1 is entry 0.
std::vector<std::string> TmuxTerminal::cellLooks(int row) const {
  // One row alone: its attributes start from the defaults.
  const std::string r = std::to_string(row - 1);
  const std::string line = tmux({"capture-pane", "-p", "-e", "-t", "main", "-S", r, "-E", r}).output;
  bool bold = false, underline = false, blink = false, reverse = false, colour = false;
  std::vector<std::string> looks;
  for (std::size_t i = 0; i < line.size() && line[i] != '\n';) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      const std::size_t end = line.find('m', i);
      std::istringstream params(line.substr(i + 2, end - i - 2));
      std::vector<int> codes;
      for (std::string code; std::getline(params, code, ';');) codes.push_back(code.empty() ? 0 : std::stoi(code));
      // An escape sequence without parameters is a reset, the same as code 0.
      if (codes.empty()) codes.push_back(0);
      for (std::size_t k = 0; k < codes.size(); ++k) {
        const int c = codes[k];
        if (c == 0) bold = underline = blink = reverse = colour = false;
        if (c == 1) bold = true;
        if (c == 22) bold = false;
        if (c == 4) underline = true;
        if (c == 24) underline = false;
        if (c == 5) blink = true;
        if (c == 25) blink = false;
        if (c == 7) reverse = true;
        if (c == 27) reverse = false;
        if ((c >= 30 && c <= 37) || (c >= 40 && c <= 47) || (c >= 90 && c <= 97) || (c >= 100 && c <= 107))
          colour = true;
        if (c == 38 || c == 48) {
          colour = true;
          // Steps over the colour's own numbers, which would otherwise be read as attributes: in
          // 38;5;1 the 1 is not bold. The form 5;n takes two numbers, 2;r;g;b four.
          k += k + 1 < codes.size() && codes[k + 1] == 5 ? 2 : 4;
        }
      }
      i = end == std::string::npos ? line.size() : end + 1;
      continue;
    }
    std::string look;
    for (const auto& [on, name] :
         {std::pair{reverse, "reverse"}, std::pair{bold, "bold"}, std::pair{underline, "underline"},
          std::pair{blink, "blink"}, std::pair{colour, "colour"}})
      if (on) look += (look.empty() ? "" : " ") + std::string(name);
    looks.push_back(look);
    // One column per character: the bytes that continue a UTF-8 character are passed over.
    ++i;
    while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) ++i;
  }
  return looks;
}

bool TmuxTerminal::waitFor(const std::function<bool()>& condition, const std::string& what,
                           std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tried before the clock is looked at, so it runs at least once even with a
  // timeout of zero.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "timed out waiting for " << what << "; the screen:\n" << screen();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool TmuxTerminal::waitForText(const std::string& text) {
  return waitFor([&] { return screen().find(text) != std::string::npos; }, "\"" + text + "\"");
}

bool TmuxTerminal::waitForTextGone(const std::string& text) {
  return waitFor([&] { return screen().find(text) == std::string::npos; }, "\"" + text + "\" to go");
}

// Finds a process whose parent is the pane's shell. Gives -1 when there is none, as after the
// program's end, when the shell has become the sleep.
int TmuxTerminal::programPid() const {
  const std::string shell = paneFormat("#{pane_pid}");
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = slurp(entry.path().string() + "/stat");
    // pid (comm) state ppid ...
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == shell) return std::stoi(name);
  }
  return -1;
}

long TmuxTerminal::bytesRead() const {
  const int pid = programPid();
  if (pid < 0) return -1;
  std::istringstream io(slurp("/proc/" + std::to_string(pid) + "/io"));
  for (std::string key; io >> key;) {
    long value = 0;
    io >> value;
    // rchar is the running total of all the process has read, files as well as the terminal, so a
    // caller should add to an earlier value.
    if (key == "rchar:") return value;
  }
  return -1;
}

bool TmuxTerminal::waitForBytesRead(long total) {
  return waitFor([&] { return bytesRead() >= total; }, std::to_string(total) + " bytes read by the program");
}

std::optional<int> TmuxTerminal::waitForExit() {
  const std::string path = dir_ + "/status";
  // After a time-out the failure is already recorded, and the caller gets nullopt.
  if (!waitFor([&] { return std::filesystem::exists(path); }, "the program to end")) return std::nullopt;
  return std::stoi(slurp(path));
}

std::string TmuxTerminal::settingsBefore() const { return readFile("before"); }
std::string TmuxTerminal::settingsAfter() const { return readFile("after"); }

std::string TmuxTerminal::readFile(const std::string& name) const { return slurp(dir_ + "/" + name); }

std::string TmuxTerminal::paneFormat(const std::string& format) const {
  std::string out = tmux({"display-message", "-p", "-t", "main", format}).output;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void passStartupScreens(TmuxTerminal& t) {
  for (const char* screen : {"Sumtrail is a new kind of on-screen calculator", "Remember: F1 on the main screen",
                             "Here is a sample Sumtrail session."}) {
    // Waiting for each text before typing keeps a key from reaching the screen before it.
    ASSERT_TRUE(t.waitForText(screen));
    t.sendKeys({"x"});
  }
  ASSERT_TRUE(t.waitForText("Press F1 for options menu"));
}

}  // namespace sumtrail::test
