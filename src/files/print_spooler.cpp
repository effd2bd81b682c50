#include "files/print_spooler.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string>

#include "files/file_outcome.h"
#include "files/signal_ignored.h"

extern char** environ;

namespace sumtrail {

namespace {

// What is kept of each captured stream; a spooler says what matters in its
// first line.
constexpr std::size_t kCaptureLimit = 64 * 1024;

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
    // A session of its own leaves the spooler without a controlling terminal:
    // /dev/tty cannot be opened, and signals from the terminal (a hangup) do
    // not reach it. It also leads a process group of its own, which is how
    // everything it started is ended with it.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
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

// The started spooler: ended, with all it started, and reaped on every way
// out, so no process of a print outlives it.
class SpoolerProcess {
 public:
  explicit SpoolerProcess(pid_t pid) : pid_(pid) {
#ifdef SYS_pidfd_open
    // Readable once the spooler has ended; without it the end is awaited
    // only after its output is closed.
    exitFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif
  }
  ~SpoolerProcess() {
    if (!reaped_) end();
    if (exitFd_ >= 0) ::close(exitFd_);
  }
  SpoolerProcess(const SpoolerProcess&) = delete;
  SpoolerProcess& operator=(const SpoolerProcess&) = delete;

  int exitFd() const { return exitFd_; }

  // Waits for the spooler to end; its wait status, or -1 with errno set.
  int reap() {
    reaped_ = true;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0) {
      if (errno != EINTR) return -1;
    }
    return status;
  }

  // SIGTERM to the spooler's process group; once the spooler has ended or
  // the grace is over, SIGKILL to whatever of the group is left; then the
  // spooler is reaped. Until it is reaped its number stays taken, so the
  // group's number cannot have passed to another process.
  void end() {
    ::kill(-pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSpoolerGraceMs);
    while (!hasEnded() && std::chrono::steady_clock::now() < deadline) {
      const timespec pause{0, 10'000'000};
      ::nanosleep(&pause, nullptr);
    }
    ::kill(-pid_, SIGKILL);
    reap();
  }

 private:
  bool hasEnded() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
  }

  pid_t pid_;
  int exitFd_ = -1;
  bool reaped_ = false;
};

struct Exchange {
  std::string output;
  std::string errors;
  int writeError = 0;  // why the text could not all be written, 0 when it was
  bool cancelled = false;
  int waitError = 0;  // why the wait on the spooler failed, 0 when it did not
};

// Reads what a captured stream has; closes it at its end.
void drain(Pipe& pipe, std::string& into) {
  char buffer[4096];
  const ssize_t got = ::read(pipe.readEnd(), buffer, sizeof buffer);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) {
    pipe.closeRead();
    return;
  }
  if (into.size() < kCaptureLimit) into.append(buffer, static_cast<std::size_t>(got));
}

// Feeds the text and drains both captured streams at once, so that neither
// side waits for the other however much each writes, until the spooler has
// closed its output or ended. Once it has ended, what its output still holds
// is taken and nothing more is awaited (a process it left behind may keep
// the streams open).
Exchange exchange(std::string_view text, Pipe& in, Pipe& out, Pipe& err, const SpoolerProcess& spooler,
                  const SpoolerWait& wait) {
  Exchange result;
  ::fcntl(in.writeEnd(), F_SETFL, O_NONBLOCK);
  if (text.empty()) in.closeWrite();
  for (;;) {
    std::array<pollfd, 4> fds{};
    nfds_t n = 0;
    int outSlot = -1, errSlot = -1, inSlot = -1, endSlot = -1;
    if (out.readEnd() >= 0) outSlot = static_cast<int>(n), fds[n++] = {out.readEnd(), POLLIN, 0};
    if (err.readEnd() >= 0) errSlot = static_cast<int>(n), fds[n++] = {err.readEnd(), POLLIN, 0};
    if (in.writeEnd() >= 0) inSlot = static_cast<int>(n), fds[n++] = {in.writeEnd(), POLLOUT, 0};
    // With every stream closed only the spooler's end is left to await;
    // without its descriptor the caller's reaping awaits it.
    if (n == 0 && spooler.exitFd() < 0) break;
    if (spooler.exitFd() >= 0) endSlot = static_cast<int>(n), fds[n++] = {spooler.exitFd(), POLLIN, 0};
    const SpoolerWaitEnd waited = wait(std::span<pollfd>(fds.data(), n));
    if (waited.kind == SpoolerWaitEnd::Cancel) {
      result.cancelled = true;
      return result;
    }
    if (waited.kind == SpoolerWaitEnd::Failed) {
      // Waiting again would fail again at once, and for ever.
      result.waitError = waited.error != 0 ? waited.error : EIO;
      return result;
    }
    const auto ready = [&](int slot, short events) {
      return slot >= 0 && (fds[static_cast<std::size_t>(slot)].revents & events) != 0;
    };
    if (ready(outSlot, POLLIN | POLLHUP | POLLERR)) drain(out, result.output);
    if (ready(errSlot, POLLIN | POLLHUP | POLLERR)) drain(err, result.errors);
    if (ready(inSlot, POLLOUT | POLLERR | POLLHUP)) {
      const ssize_t put = ::write(in.writeEnd(), text.data(), text.size());
      if (put < 0 && errno != EINTR && errno != EAGAIN) {
        result.writeError = errno;
        in.closeWrite();
      } else if (put > 0) {
        text.remove_prefix(static_cast<std::size_t>(put));
        if (text.empty()) in.closeWrite();
      }
    }
    if (ready(endSlot, POLLIN)) {
      if (in.writeEnd() >= 0 && !text.empty() && result.writeError == 0) result.writeError = EPIPE;
      for (Pipe* p : {&out, &err}) {
        if (p->readEnd() < 0) continue;
        ::fcntl(p->readEnd(), F_SETFL, O_NONBLOCK);
        std::string& into = p == &out ? result.output : result.errors;
        for (std::size_t before = into.size() + 1; p->readEnd() >= 0 && into.size() != before;) {
          before = into.size();
          drain(*p, into);
        }
      }
      break;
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

}  // namespace

SpoolerWaitEnd waitForSpoolerOnly(std::span<pollfd> descriptors) {
  while (::poll(descriptors.data(), descriptors.size(), -1) < 0) {
    if (errno != EINTR) return SpoolerWaitEnd{SpoolerWaitEnd::Failed, errno};
  }
  return {};
}

SpoolOutcome sendToSpooler(std::string_view text, const SpoolerWait& wait) {
  const SignalIgnored brokenPipeSignal(SIGPIPE);
  Pipe in, out, err;
  for (const Pipe* p : {&in, &out, &err}) {
    if (p->error() != 0) return SpoolOutcome{false, false, systemReason(p->error())};
  }
  pid_t pid = 0;
  const char* spooler = "lp";
  int spawned;
  {
    SpawnSetup setup(in, out, err);
    spawned = setup.spawn(spooler, pid);
    if (spawned == ENOENT) spawned = setup.spawn(spooler = "lpr", pid);
  }
  if (spawned == ENOENT) return SpoolOutcome{false, false, std::string(kNoSpoolerMessage)};
  if (spawned != 0) return SpoolOutcome{false, false, std::string(spooler) + ": " + systemReason(spawned)};
  // Only the child keeps these ends now, so end of file and a broken pipe
  // arrive when it finishes.
  in.closeRead();
  out.closeWrite();
  err.closeWrite();

  SpoolerProcess process(pid);
  const Exchange talk = exchange(text, in, out, err, process, wait);
  if (talk.cancelled) {
    process.end();
    return SpoolOutcome{false, true, std::string(spooler) + " was stopped."};
  }
  if (talk.waitError != 0) {
    process.end();
    return SpoolOutcome{false, false,
                        "waiting for " + std::string(spooler) + " failed: " + systemReason(talk.waitError)};
  }
  const int status = process.reap();
  const std::string errorLine = firstLine(talk.errors);
  if (status < 0) return SpoolOutcome{false, false, std::string(spooler) + ": " + systemReason(errno)};
  if (WIFSIGNALED(status)) {
    return SpoolOutcome{false, false,
                        !errorLine.empty()
                            ? errorLine
                            : std::string(spooler) + " was ended by signal " + std::to_string(WTERMSIG(status)) + "."};
  }
  if (WEXITSTATUS(status) != 0) {
    if (!errorLine.empty()) return SpoolOutcome{false, false, errorLine};
    const std::string outputLine = firstLine(talk.output);
    return SpoolOutcome{false, false,
                        !outputLine.empty()
                            ? outputLine
                            : std::string(spooler) + " ended with status " + std::to_string(WEXITSTATUS(status)) + "."};
  }
  if (talk.writeError != 0) {
    return SpoolOutcome{false, false,
                        std::string(spooler) + " did not take the whole listing: " + systemReason(talk.writeError)};
  }
  const std::string answer = firstLine(talk.output);
  return SpoolOutcome{true, false, !answer.empty() ? answer : std::string(spooler) + " (no request id)"};
}

}  // namespace sumtrail
