// A stand-in print spooler for the tests: a small script named lp (or lpr)
// in a directory that becomes the whole PATH while the object lives. It
// records its argument count and arguments and standard input and exits with a chosen status.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace sumtrail::test {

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

  std::string received() const { return readFile(dir_ / "stdin"); }
  std::string arguments() const { return readFile(dir_ / "args"); }
  bool ran() const { return std::filesystem::exists(dir_ / "stdin"); }

 private:
  TempDir dir_;
  std::optional<std::string> oldPath_;
};

}  // namespace sumtrail::test
