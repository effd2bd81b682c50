// A stand-in print spooler for the tests: a small script named lp (or lpr)
// in a directory that becomes the whole PATH while the object lives. It
// records its argument count and arguments and standard input and exits with
// a chosen status; or it never ends, and the processes it left are looked for.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace sumtrail::test {

// A spooler that never finishes, as lp waiting on a print server that does
// not answer: it writes its own process number and that of a process it
// leaves in the background to pidsFile, then waits for ever; deaf, it also
// ignores the signals that end a run.
inline std::string stuckSpoolerScript(const std::string& pidsFile, bool deaf) {
  return std::string("#!/bin/sh\n") + (deaf ? "trap '' TERM HUP\n" : "") + "echo $$ > '" + pidsFile +
         "'\n"
         "/bin/sleep 1000 &\n"
         "echo $! >> '" +
         pidsFile +
         "'\n"
         "while :; do /bin/sleep 1; done\n";
}

// The two processes a stuck spooler wrote down, once it has written both;
// fewer when it has not after ten seconds.
inline std::vector<pid_t> stuckSpoolerProcesses(const std::string& pidsFile) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    std::istringstream in(readFile(pidsFile));
    std::vector<pid_t> pids;
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    if (pids.size() == 2 || std::chrono::steady_clock::now() > deadline) return pids;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Whether a process is no more (a zombie nobody has reaped yet counts as
// gone), waiting a little for one that has just been killed.
inline bool processGone(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(") ");
    if (stat.empty() || (close != std::string::npos && stat[close + 2] == 'Z')) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

class StubSpooler {
 public:
  StubSpooler() {
    if (const char* path = std::getenv("PATH")) oldPath_ = path;
    ::setenv("PATH", dir_.path().c_str(), 1);
  }
  ~StubSpooler() {
    if (oldPath_)
      ::setenv("PATH", oldPath_->c_str(), 1);
    else
      ::unsetenv("PATH");
  }
  StubSpooler(const StubSpooler&) = delete;
  StubSpooler& operator=(const StubSpooler&) = delete;

  // Installs the spooler under name: it prints output and errors and exits
  // with status (a negative status makes it kill itself with that signal).
  void install(const std::string& name, const std::string& output, const std::string& errors, int status = 0) {
    const std::string end = status >= 0 ? "exit " + std::to_string(status) : "kill -" + std::to_string(-status) + " $$";
    const std::string script =
        "#!/bin/sh\n"
        "echo $# \"$@\" > '" +
        dir_ / "args" +
        "'\n"
        "/bin/cat > '" +
        dir_ / "stdin" +
        "'\n"
        "printf '" +
        output +
        "'\n"
        "printf '" +
        errors + "' >&2\n" + end + "\n";
    const std::string path = dir_ / name;
    writeFile(path, script);
    ::chmod(path.c_str(), 0755);
  }

  // Installs a stuck spooler (see stuckSpoolerScript) under name.
  void installStuck(const std::string& name, bool deaf) {
    const std::string path = dir_ / name;
    writeFile(path, stuckSpoolerScript(dir_ / "pids", deaf));
    ::chmod(path.c_str(), 0755);
  }
  std::vector<pid_t> stuckProcesses() const { return stuckSpoolerProcesses(dir_ / "pids"); }

  std::string received() const { return readFile(dir_ / "stdin"); }
  std::string arguments() const { return readFile(dir_ / "args"); }
  bool ran() const { return std::filesystem::exists(dir_ / "stdin"); }

 private:
  TempDir dir_;
  std::optional<std::string> oldPath_;
};

}  // namespace sumtrail::test
