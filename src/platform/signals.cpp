#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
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
volatile sig_atomic_t gSuspend = 0;
volatile sig_atomic_t gContinued = 0;
volatile sig_atomic_t gHaveTerminal = 0;
volatile sig_atomic_t gWatching = 0;
volatile sig_atomic_t gWakeRead = -1;
volatile sig_atomic_t gWakeWrite = -1;
// When the request to end came, in milliseconds of the monotonic clock;
// only the termination handler touches it, and the termination signals are
// blocked while it runs.
long long gRequestedAt = 0;
int gTerminalFd = -1;
termios gTerminalModes{};
char gReset[256];
std::size_t gResetLength = 0;

// The signals whose default action ends the process and that the run ends
// on as on SIGTERM; the real-time signals (SIGRTMIN to SIGRTMAX) join them.
constexpr int kTerminationSignals[] = {
    SIGTERM,   SIGHUP,  SIGQUIT, SIGINT,  SIGUSR1, SIGUSR2, SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

template <typename F>
void forEachTerminationSignal(F f) {
  for (int s : kTerminationSignals) f(s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) f(s);
}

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
  if (gWakeWrite < 0) return;
  const int saved = errno;
  const ssize_t ignored = write(gWakeWrite, &what, 1);
  (void)ignored;
  errno = saved;
}

// The same signal again this soon is the same request: a closed terminal
// sends SIGHUP from the kernel and then again from the shell, and ending
// the spooler of a print under way takes up to half a second.
constexpr long long kSameRequestMs = 2000;

long long nowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void onTermination(int sig) {
  if (gTermination != 0) {
    if (sig == gTermination && nowMs() - gRequestedAt < kSameRequestMs) return;
    // Asked again while the first request is handled: end now.
    giveTerminalBack();
    signal(sig, SIG_DFL);
    raise(sig);  // delivered as soon as this handler returns
    return;
  }
  gTermination = sig;
  gRequestedAt = nowMs();
  wake('t');
}

void onResize(int) {
  gResized = 1;
  wake('r');
}

void onSuspend(int) {
  gSuspend = 1;
  wake('s');
}

void onContinue(int) {
  gContinued = 1;
  wake('c');
}

void onCrash(int sig) {
  // The action is already back to the default (SA_RESETHAND) and the signal
  // is not blocked (SA_NODEFER), so raising it ends the process here.
  giveTerminalBack();
  raise(sig);
}

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_flags = flags;
  sigemptyset(&sa.sa_mask);
  forEachTerminationSignal([&](int s) { sigaddset(&sa.sa_mask, s); });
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
  gSuspend = 0;
  gContinued = 0;
  gWatching = 1;
  forEachTerminationSignal([](int s) { install(s, onTermination, SA_RESTART); });
  install(SIGWINCH, onResize, SA_RESTART);
  install(SIGTSTP, onSuspend, SA_RESTART);
  install(SIGCONT, onContinue, SA_RESTART);
  for (int s : kCrashSignals) install(s, onCrash, SA_RESETHAND | SA_NODEFER);
  signal(SIGPIPE, SIG_IGN);
}

SignalWatcher::~SignalWatcher() {
  forEachTerminationSignal([](int s) { signal(s, SIG_DFL); });
  for (int s : kCrashSignals) signal(s, SIG_DFL);
  for (int s : {SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE}) signal(s, SIG_DFL);
  gHaveTerminal = 0;
  // No handler runs any more; the numbers go before the descriptors close,
  // so nothing can write to a descriptor that is reused later.
  const int readEnd = gWakeRead;
  const int writeEnd = gWakeWrite;
  gWakeRead = -1;
  gWakeWrite = -1;
  close(readEnd);
  close(writeEnd);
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
  if (gSuspend != 0) {
    gSuspend = 0;
    e.suspend = true;
  }
  if (gContinued != 0) {
    gContinued = 0;
    e.continued = true;
  }
  return e;
}

bool SignalWatcher::endsTheRun(int sig) {
  bool found = false;
  forEachTerminationSignal([&](int s) { found = found || s == sig; });
  return found;
}

bool SignalWatcher::isCrash(int sig) {
  for (int s : kCrashSignals)
    if (s == sig) return true;
  return false;
}

void SignalWatcher::stopHere() {
  struct sigaction stop {};
  struct sigaction caught {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &caught);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigset_t old;
  sigprocmask(SIG_UNBLOCK, &set, &old);
  raise(SIGTSTP);  // stopped here until continued
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGTSTP, &caught, nullptr);
}

void SignalWatcher::rememberTerminal(int fd, const termios& modes, const std::string& resetSequence) {
  gHaveTerminal = 0;
  gTerminalFd = fd;
  gTerminalModes = modes;
  // CAN first: it cuts off an escape sequence the program may have been
  // half-way through writing, so the reset that follows is read whole.
  gReset[0] = '\x18';
  gResetLength = 1 + std::min(resetSequence.size(), sizeof gReset - 1);
  std::memcpy(gReset + 1, resetSequence.data(), gResetLength - 1);
  gHaveTerminal = 1;
}

void SignalWatcher::forgetTerminal() { gHaveTerminal = 0; }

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
