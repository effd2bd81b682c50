#include "files/print_spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "files/signal_ignored.h"

extern char** environ;

namespace sumtrail {

namespace {

// What is kept of each captured stream; a spooler says what matters in its
// first line.
constexpr std::size_t kCaptureLimit = 64 * 1024;

std::string reason(int error) { return std::generic_category().message(error); }

class Pipe {
 public:
  Pipe() {
    if (::pipe2(fds_.data(), O_CLOEXEC) != 0) error_ = errno, fds_ = {-1, -1};
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int error() const { return error_; }
  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  void closeRead() { closeEnd(0); }
  void closeWrite() { closeEnd(1); }

 private:
  void closeEnd(int i) {
    if (fds_[i] >= 0) ::close(fds_[i]);
    fds_[i] = -1;
  }
  std::array<int, 2> fds_{};
  int error_ = 0;
};

class SpawnSetup {
 public:
  SpawnSetup(const Pipe& in, const Pipe& out, const Pipe& err) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_adddup2(&actions_, in.readEnd(), 0);
    posix_spawn_file_actions_adddup2(&actions_, out.writeEnd(), 1);
    posix_spawn_file_actions_adddup2(&actions_, err.writeEnd(), 2);
    posix_spawnattr_init(&attributes_);
    // The spooler starts with every signal at its default and none blocked,
    // whatever this program ignores or blocks for itself.
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // 0 and the child's id, or the error; ENOENT when the program is not on PATH.
  int spawn(const char* program, pid_t& pid) {
    char* argv[] = {const_cast<char*>(program), nullptr};
    return posix_spawnp(&pid, program, &actions_, &attributes_, argv, environ);
  }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
};

struct Exchange {
  std::string output;
  std::string errors;
  int writeError = 0;  // why the text could not all be written, 0 when it was
};

// Feeds the text and drains both captured streams at once, so that neither
// side waits for the other however much each writes.
Exchange exchange(std::string_view text, Pipe& in, Pipe& out, Pipe& err) {
  Exchange result;
  ::fcntl(in.writeEnd(), F_SETFL, O_NONBLOCK);
  if (text.empty()) in.closeWrite();
  for (;;) {
    std::array<pollfd, 3> fds{};
    nfds_t n = 0;
    int outSlot = -1, errSlot = -1, inSlot = -1;
    if (out.readEnd() >= 0) outSlot = static_cast<int>(n), fds[n++] = {out.readEnd(), POLLIN, 0};
    if (err.readEnd() >= 0) errSlot = static_cast<int>(n), fds[n++] = {err.readEnd(), POLLIN, 0};
    if (in.writeEnd() >= 0) inSlot = static_cast<int>(n), fds[n++] = {in.writeEnd(), POLLOUT, 0};
    if (n == 0) break;
    if (::poll(fds.data(), n, -1) < 0) {
      if (errno == EINTR) continue;
      result.writeError = errno;
      break;
    }
    auto drain = [](Pipe& pipe, const pollfd& fd, std::string& into) {
      if ((fd.revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
      char buffer[4096];
      const ssize_t got = ::read(pipe.readEnd(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) return;
      if (got <= 0) {
        pipe.closeRead();
        return;
      }
      if (into.size() < kCaptureLimit) into.append(buffer, static_cast<std::size_t>(got));
    };
    if (outSlot >= 0) drain(out, fds[static_cast<std::size_t>(outSlot)], result.output);
    if (errSlot >= 0) drain(err, fds[static_cast<std::size_t>(errSlot)], result.errors);
    if (inSlot >= 0 && (fds[static_cast<std::size_t>(inSlot)].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t put = ::write(in.writeEnd(), text.data(), text.size());
      if (put < 0 && errno != EINTR && errno != EAGAIN) {
        result.writeError = errno;
        in.closeWrite();
      } else if (put > 0) {
        text.remove_prefix(static_cast<std::size_t>(put));
        if (text.empty()) in.closeWrite();
      }
    }
  }
  return result;
}

std::string firstLine(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  std::string line(text.substr(0, text.find('\n')));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace

SpoolOutcome sendToSpooler(std::string_view text) {
  const SignalIgnored brokenPipeSignal(SIGPIPE);
  Pipe in, out, err;
  for (const Pipe* p : {&in, &out, &err}) {
    if (p->error() != 0) return SpoolOutcome{false, reason(p->error())};
  }
  pid_t pid = 0;
  const char* spooler = "lp";
  int spawned;
  {
    SpawnSetup setup(in, out, err);
    spawned = setup.spawn(spooler, pid);
    if (spawned == ENOENT) spawned = setup.spawn(spooler = "lpr", pid);
  }
  if (spawned == ENOENT) return SpoolOutcome{false, std::string(kNoSpoolerMessage)};
  if (spawned != 0) return SpoolOutcome{false, std::string(spooler) + ": " + reason(spawned)};
  // Only the child keeps these ends now, so end of file and a broken pipe
  // arrive when it finishes.
  in.closeRead();
  out.closeWrite();
  err.closeWrite();

  const Exchange talk = exchange(text, in, out, err);
  const int status = waitFor(pid);
  const std::string errorLine = firstLine(talk.errors);
  if (status < 0) return SpoolOutcome{false, std::string(spooler) + ": " + reason(errno)};
  if (WIFSIGNALED(status)) {
    return SpoolOutcome{false, !errorLine.empty() ? errorLine
                                                  : std::string(spooler) + " was ended by signal " +
                                                        std::to_string(WTERMSIG(status)) + "."};
  }
  if (WEXITSTATUS(status) != 0) {
    if (!errorLine.empty()) return SpoolOutcome{false, errorLine};
    const std::string outputLine = firstLine(talk.output);
    return SpoolOutcome{false, !outputLine.empty() ? outputLine
                                                   : std::string(spooler) + " ended with status " +
                                                         std::to_string(WEXITSTATUS(status)) + "."};
  }
  if (talk.writeError != 0) {
    return SpoolOutcome{false, std::string(spooler) + " did not take the whole listing: " + reason(talk.writeError)};
  }
  const std::string answer = firstLine(talk.output);
  return SpoolOutcome{true, !answer.empty() ? answer : std::string(spooler) + " (no request id)"};
}

}  // namespace sumtrail
