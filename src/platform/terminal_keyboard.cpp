#include "platform/terminal_keyboard.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace sumtrail {

namespace {

// After a lone Esc, how long the rest of a key sequence arriving late is
// still taken for that and dropped rather than typed.
constexpr std::chrono::milliseconds kEscapeGrace{200};
constexpr int kLongestEscapeDelayMs = 10000;

// While the terminal has been given back (the start-up message of a failed
// allocation), one key is still read without echo and without waiting for
// Enter.
class KeyModeWhileGivenBack {
 public:
  explicit KeyModeWhileGivenBack(bool needed) {
    if (!needed || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~KeyModeWhileGivenBack() {
    if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  KeyModeWhileGivenBack(const KeyModeWhileGivenBack&) = delete;
  KeyModeWhileGivenBack& operator=(const KeyModeWhileGivenBack&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

}  // namespace

int escapeDelayFrom(const char* text, bool& valid) {
  valid = true;
  if (text == nullptr || *text == '\0') return kDefaultEscapeDelayMs;
  long value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9' || value > kLongestEscapeDelayMs) {
      valid = false;
      return kDefaultEscapeDelayMs;
    }
    value = value * 10 + (*p - '0');
  }
  if (value > kLongestEscapeDelayMs) {
    valid = false;
    return kDefaultEscapeDelayMs;
  }
  return static_cast<int>(value);
}

TerminalKeyboard::TerminalKeyboard(Terminal& terminal, SignalWatcher& signals, int escapeDelayMs)
    : terminal_(terminal), signals_(signals), decoder_(terminal.utf8()), escapeDelay_(escapeDelayMs) {
  terminal.addTerminfoKeys(decoder_);
}

int TerminalKeyboard::readKey() {
  for (;;) {
    waitUntilKey();
    const Input in = decoder_.takeInput();
    if (in.kind == InputKind::Key) return in.key;
  }
}

Input TerminalKeyboard::readInput() {
  waitUntilKey();
  return decoder_.takeInput();
}

void TerminalKeyboard::waitForKey() { waitUntilKey(); }

bool TerminalKeyboard::waitForKeyFor(std::chrono::milliseconds limit) {
  return waitForInput({}, std::chrono::steady_clock::now() + limit);
}

void TerminalKeyboard::showScreen() {
  if (screen_ != nullptr && !terminal_.tooSmall()) terminal_.present(*screen_);
}

bool TerminalKeyboard::keyWaiting() {
  takeSignals();
  readBytes(0);
  settleLoneEscape();
  if (terminal_.tooSmall()) decoder_.clearInputs();
  return decoder_.hasInput();
}

void TerminalKeyboard::waitUntilKey() { (void)waitForInput({}, std::nullopt); }

KeyOrDescriptors TerminalKeyboard::waitForKeyOr(std::span<pollfd> others) {
  int pollError = 0;
  const bool key = waitForInput(others, std::nullopt, &pollError);
  return {key, pollError};
}

bool TerminalKeyboard::waitForInput(std::span<pollfd> others,
                                    std::optional<std::chrono::steady_clock::time_point> deadline, int* pollError) {
  const KeyModeWhileGivenBack keyMode(!terminal_.inTextMode());
  for (;;) {
    takeSignals();
    // While the terminal is too small the program waits and keys do nothing.
    if (terminal_.tooSmall()) decoder_.clearInputs();
    if (decoder_.hasInput()) return true;
    if (screen_ != nullptr) terminal_.present(*screen_);
    int wait = decoder_.pending() ? escapeWaitLeft() : -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      wait = wait < 0 ? static_cast<int>(left.count()) : std::min(wait, static_cast<int>(left.count()));
    }
    const bool othersReady = readBytes(wait, others, pollError);
    settleLoneEscape();
    // Keys struck while the terminal was too small count for nothing, even
    // when a resize is already on its way.
    if (terminal_.tooSmall()) decoder_.clearInputs();
    if (othersReady) {
      takeSignals();
      return decoder_.hasInput();
    }
  }
}

void TerminalKeyboard::takeSignals() {
  SignalWatcher::Events e = signals_.take();
  if (e.termination != 0) throw TerminationRequested{e.termination};
  if (e.suspend) {
    // Stopped from outside (kill -TSTP): the shell gets the terminal as it
    // was found, and the program takes it again, all repainted, when it goes on.
    const bool had = terminal_.inTextMode();
    terminal_.restoreMode();
    SignalWatcher::stopHere();
    if (had) terminal_.enterTextMode();
    e = signals_.take();
    if (e.termination != 0) throw TerminationRequested{e.termination};
    e.continued = false;
  }
  if (e.continued) terminal_.continued();
  if (e.resized) terminal_.resized();
}

bool TerminalKeyboard::readBytes(int timeoutMs, std::span<pollfd> others, int* pollError) {
  std::vector<pollfd> fds = {{STDIN_FILENO, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
  fds.insert(fds.end(), others.begin(), others.end());
  const int ready = poll(fds.data(), fds.size(), timeoutMs);
  if (ready < 0 && errno != EINTR && pollError != nullptr) {
    // It would fail again at once: the work waiting on the others is told,
    // as though they were ready, and none of them is.
    *pollError = errno;
    for (pollfd& fd : others) fd.revents = 0;
    return true;
  }
  if (ready <= 0) return false;  // timed out, or a signal came: the caller looks again
  bool othersReady = false;
  for (std::size_t i = 0; i < others.size(); ++i) {
    others[i].revents = fds[i + 2].revents;
    othersReady = othersReady || others[i].revents != 0;
  }
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return othersReady;
  unsigned char buffer[256];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n > 0) {
    endGraceWhenOver();
    for (ssize_t i = 0; i < n; ++i) decoder_.feed(buffer[i]);
    lastByte_ = std::chrono::steady_clock::now();
    return othersReady;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return othersReady;
  // The terminal is gone (end of input or a read error): nobody can type any
  // more, so the run ends as it would when the terminal hangs up.
  throw TerminationRequested{SIGHUP};
}

void TerminalKeyboard::settleLoneEscape() {
  if (!decoder_.pending() || escapeWaitLeft() > 0) return;
  const bool wasInGrace = decoder_.inGrace();
  decoder_.timeout();
  if (decoder_.inGrace() && !wasInGrace) escSettled_ = std::chrono::steady_clock::now();
}

void TerminalKeyboard::endGraceWhenOver() {
  if (decoder_.inGrace() && !decoder_.pending() && std::chrono::steady_clock::now() - escSettled_ > kEscapeGrace)
    decoder_.endGrace();
}

int TerminalKeyboard::escapeWaitLeft() const {
  const auto elapsed = std::chrono::steady_clock::now() - lastByte_;
  // A paste arrives in pieces, and over a slow link they can lie well apart.
  const std::chrono::milliseconds wait = decoder_.inPaste() ? std::chrono::milliseconds(kPasteGapMs) : escapeDelay_;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wait - elapsed).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace sumtrail
