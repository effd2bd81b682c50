#include "platform/terminal_keyboard.h"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.h"
#include "platform/terminal.h"

namespace sumtrail {

namespace {

// How long the bytes of one escape sequence may lie apart; a lone Esc is the
// Esc key after this long.
constexpr std::chrono::milliseconds kEscapeWait{25};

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

TerminalKeyboard::TerminalKeyboard(Terminal& terminal, SignalWatcher& signals)
    : terminal_(terminal), signals_(signals), decoder_(terminal.utf8()) {
  terminal.addTerminfoKeys(decoder_);
}

int TerminalKeyboard::readKey() {
  waitUntilKey();
  return decoder_.takeKey();
}

void TerminalKeyboard::waitForKey() { waitUntilKey(); }

void TerminalKeyboard::showScreen() {
  if (screen_ != nullptr && !terminal_.tooSmall()) terminal_.present(*screen_);
}

bool TerminalKeyboard::keyWaiting() {
  takeSignals();
  readInput(0);
  settleLoneEscape();
  if (terminal_.tooSmall()) decoder_.clearKeys();
  return decoder_.hasKey();
}

void TerminalKeyboard::waitUntilKey() {
  const KeyModeWhileGivenBack keyMode(!terminal_.inTextMode());
  for (;;) {
    takeSignals();
    // While the terminal is too small the program waits and keys do nothing.
    if (terminal_.tooSmall()) decoder_.clearKeys();
    if (decoder_.hasKey()) return;
    if (screen_ != nullptr) terminal_.present(*screen_);
    readInput(decoder_.pending() ? escapeWaitLeft() : -1);
    settleLoneEscape();
    // Keys struck while the terminal was too small count for nothing, even
    // when a resize is already on its way.
    if (terminal_.tooSmall()) decoder_.clearKeys();
  }
}

void TerminalKeyboard::takeSignals() {
  const SignalWatcher::Events e = signals_.take();
  if (e.termination != 0) throw TerminationRequested{e.termination};
  if (e.resized) terminal_.resized();
}

void TerminalKeyboard::readInput(int timeoutMs) {
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
  const int ready = poll(fds, 2, timeoutMs);
  if (ready <= 0) return;  // timed out, or a signal came: the caller looks again
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) == 0) return;
  unsigned char buffer[256];
  const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
  if (n > 0) {
    for (ssize_t i = 0; i < n; ++i) decoder_.feed(buffer[i]);
    lastByte_ = std::chrono::steady_clock::now();
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The terminal is gone (end of input or a read error): nobody can type any
  // more, so the run ends as it would when the terminal hangs up.
  throw TerminationRequested{SIGHUP};
}

void TerminalKeyboard::settleLoneEscape() {
  if (decoder_.pending() && escapeWaitLeft() == 0) decoder_.timeout();
}

int TerminalKeyboard::escapeWaitLeft() const {
  const auto elapsed = std::chrono::steady_clock::now() - lastByte_;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(kEscapeWait - elapsed).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace sumtrail
