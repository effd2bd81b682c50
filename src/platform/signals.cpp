#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace sumtrail {

namespace {

// A signal handler can reach nothing but static storage, so what the
// handlers share with the watcher lives here and nowhere else; it is set up
// once by the one watcher of the process.
volatile sig_atomic_t gTermination = 0;
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gHaveTerminal = 0;
volatile sig_atomic_t gWatching = 0;
int gWakeRead = -1;
int gWakeWrite = -1;
int gTerminalFd = -1;
termios gTerminalModes{};
char gReset[256];
std::size_t gResetLength = 0;

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Async-signal-safe: write and tcsetattr only.
void giveTerminalBack() {
  if (gHaveTerminal == 0) return;
  if (gResetLength > 0) {
    const ssize_t ignored = write(gTerminalFd, gReset, gResetLength);
    (void)ignored;
  }
  tcsetattr(gTerminalFd, TCSANOW, &gTerminalModes);
}

void wake(char what) {
  const int saved = errno;
  const ssize_t ignored = write(gWakeWrite, &what, 1);
  (void)ignored;
  errno = saved;
}

void onTermination(int sig) {
  if (gTermination != 0) {
    // Asked again while the first request is handled: end now.
    giveTerminalBack();
    signal(sig, SIG_DFL);
    raise(sig);  // delivered as soon as this handler returns
    return;
  }
  gTermination = sig;
  wake('t');
}

void onResize(int) {
  gResized = 1;
  wake('r');
}

void onCrash(int sig) {
  // The action is already back to the default (SA_RESETHAND) and the signal
  // is not blocked (SA_NODEFER), so raising it ends the process here.
  giveTerminalBack();
  raise(sig);
}

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  for (int s : kTerminationSignals) sigaddset(&sa.sa_mask, s);
  if ((flags & SA_NODEFER) != 0) sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

void setNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

SignalWatcher::SignalWatcher() {
  if (gWatching != 0) throw std::logic_error("one signal watcher per process");
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  gWakeRead = fds[0];
  gWakeWrite = fds[1];
  setNonBlocking(gWakeRead);
  setNonBlocking(gWakeWrite);
  gTermination = 0;
  gResized = 0;
  gWatching = 1;
  for (int s : kTerminationSignals) install(s, onTermination, SA_RESTART);
  install(SIGWINCH, onResize, SA_RESTART);
  for (int s : kCrashSignals) install(s, onCrash, SA_RESETHAND | SA_NODEFER);
}

SignalWatcher::~SignalWatcher() {
  for (int s : kTerminationSignals) signal(s, SIG_DFL);
  for (int s : kCrashSignals) signal(s, SIG_DFL);
  signal(SIGWINCH, SIG_DFL);
  gHaveTerminal = 0;
  close(gWakeRead);
  close(gWakeWrite);
  gWakeRead = gWakeWrite = -1;
  gWatching = 0;
}

int SignalWatcher::wakeFd() const { return gWakeRead; }

SignalWatcher::Events SignalWatcher::take() {
  char buffer[64];
  while (read(gWakeRead, buffer, sizeof buffer) > 0) {
  }
  Events e;
  e.termination = gTermination;
  if (gResized != 0) {
    gResized = 0;
    e.resized = true;
  }
  return e;
}

void SignalWatcher::rememberTerminal(int fd, const termios& modes, const std::string& resetSequence) {
  gHaveTerminal = 0;
  gTerminalFd = fd;
  gTerminalModes = modes;
  gResetLength = std::min(resetSequence.size(), sizeof gReset);
  std::memcpy(gReset, resetSequence.data(), gResetLength);
  gHaveTerminal = 1;
}

void SignalWatcher::endBy(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // Only reached when the default action does not end the process.
  _exit(128 + sig);
}

}  // namespace sumtrail
