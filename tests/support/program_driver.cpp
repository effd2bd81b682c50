#include "support/program_driver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>
#include <utility>

#include "app/startup.h"
#include "support/scripted_keyboard.h"

namespace sumtrail::test {

SteppedKeyboard::SteppedKeyboard() {
  // Non-blocking ends let the drain loop stop at an empty pipe and keep a full one from holding up
  // feed().
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe2 failed");
}

SteppedKeyboard::~SteppedKeyboard() {
  ::close(wake_[0]);
  ::close(wake_[1]);
}

Input SteppedKeyboard::readInput() {
  std::unique_lock lock(mutex_);
  // Dropping pauses can empty the queue again, so the wait is repeated until real input is in
  // front.
  for (;;) {
    waitForKeysLocked(lock);
    passPausesLocked();
    if (!keys_.empty()) break;
  }
  Input in = std::move(keys_.front());
  keys_.pop_front();
  ++keysRead_;
  return in;
}

int SteppedKeyboard::readKey() {
  for (;;) {
    const Input in = readInput();
    // Pastes and mouse reports met on the way are dropped.
    if (in.kind == InputKind::Key) return in.key;
  }
}

bool SteppedKeyboard::keyWaiting() {
  std::lock_guard lock(mutex_);
  // A pause in front means no key yet, even when keys follow it.
  return !keys_.empty() && !isIdlePause(keys_.front());
}

void SteppedKeyboard::waitForKey() {
  std::unique_lock lock(mutex_);
  for (;;) {
    waitForKeysLocked(lock);
    passPausesLocked();
    if (!keys_.empty()) return;
  }
}

// The limit is not timed: a scripted pause stands for its running out, and is used up by the false
// it returns. With nothing queued the call waits for the test.
bool SteppedKeyboard::waitForKeyFor(std::chrono::milliseconds) {
  std::unique_lock lock(mutex_);
  waitForKeysLocked(lock);
  if (!isIdlePause(keys_.front())) return true;
  keys_.pop_front();
  return false;
}

void SteppedKeyboard::passPausesLocked() {
  while (!keys_.empty() && isIdlePause(keys_.front())) keys_.pop_front();
}

KeyOrDescriptors SteppedKeyboard::waitForKeyOr(std::span<pollfd> descriptors) {
  std::vector<pollfd> fds(descriptors.begin(), descriptors.end());
  fds.push_back({wake_[0], POLLIN, 0});
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      passPausesLocked();
      if (!keys_.empty()) return {true, 0};
      if (closing_) throw ScriptEnded();
    }
    for (pollfd& fd : fds) fd.revents = 0;
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return {false, errno};
    char drained[64];
    while (::read(wake_[0], drained, sizeof drained) > 0) {
    }
    bool ready = false;
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
      descriptors[i].revents = fds[i].revents;
      ready = ready || fds[i].revents != 0;
    }
    if (ready) return {keyWaiting(), 0};
  }
}

// Call with the lock held; the wait releases it so the test can feed. Queued input is still handed
// out after close(), and ScriptEnded is thrown only once it is gone.
void SteppedKeyboard::waitForKeysLocked(std::unique_lock<std::mutex>& lock) {
  while (keys_.empty()) {
    if (closing_) throw ScriptEnded();
    idle_ = true;
    cv_.notify_all();
    cv_.wait(lock, [&] { return !keys_.empty() || closing_; });
  }
  idle_ = false;
}

void SteppedKeyboard::feed(std::string_view script) { feed(scriptInputs(script)); }

void SteppedKeyboard::feed(std::vector<Input> inputs) {
  std::lock_guard lock(mutex_);
  for (Input& in : inputs) keys_.push_back(std::move(in));
  // An empty script leaves idle_ alone: a program already waiting would not wake to set it again.
  if (!inputs.empty()) idle_ = false;
  cv_.notify_all();
  [[maybe_unused]] const ssize_t n = ::write(wake_[1], "k", 1);
}

void SteppedKeyboard::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  // A program that has ended never becomes idle, so its end must satisfy the wait too.
  cv_.wait(lock, [&] { return (idle_ && keys_.empty()) || ended_; });
}

void SteppedKeyboard::close() {
  std::lock_guard lock(mutex_);
  closing_ = true;
  cv_.notify_all();
  [[maybe_unused]] const ssize_t n = ::write(wake_[1], "c", 1);
}

void SteppedKeyboard::programEnded() {
  std::lock_guard lock(mutex_);
  ended_ = true;
  cv_.notify_all();
}

ProgramDriver::ProgramDriver() : program_(keys_, out_) { keys_.serve(program_); }

ProgramDriver::~ProgramDriver() {
  // Closing comes before join(), since a program blocked on a key would never finish.
  keyboard_.close();
  if (thread_.joinable()) thread_.join();
}

void ProgramDriver::start(std::string_view keys) { start(StartUp{}, keys); }

void ProgramDriver::start(StartUp startUp, std::string_view keys) {
  // started_ is never reset, so a driver runs one program only.
  if (started_) throw std::logic_error("the program is already running");
  started_ = true;
  keyboard_.feed(keys);
  thread_ = std::thread([this, startUp = std::move(startUp)]() mutable {
    try {
      runProgram(program_, std::move(startUp));
    } catch (const ProgramExit&) {
      exited_ = true;
    } catch (const ScriptEnded&) {
    } catch (...) {
      // An exception leaving the thread function would terminate the whole test process, so it is
      // stored for rethrowFailure().
      failure_ = std::current_exception();
    }
    // Set before programEnded() takes the mutex: the test thread wakes under the same mutex, and
    // so sees the plain flags and failure_ without a race.
    finished_ = true;
    keyboard_.programEnded();
  });
  keyboard_.waitUntilIdle();
  rethrowFailure();
}

void ProgramDriver::startWorksheet() { start("<Enter><Enter><Enter>"); }

void ProgramDriver::type(std::string_view keys) {
  if (!started_) throw std::logic_error("start the program first");
  keyboard_.feed(keys);
  keyboard_.waitUntilIdle();
  rethrowFailure();
}

void ProgramDriver::paste(std::string_view text) {
  std::vector<Input> inputs;
  inputs.push_back(pasteInput(text));
  feedAndWait(std::move(inputs));
}

void ProgramDriver::mouse(const MouseReport& report) {
  std::vector<Input> inputs;
  inputs.push_back(mouseInput(report));
  feedAndWait(std::move(inputs));
}

void ProgramDriver::feedAndWait(std::vector<Input> inputs) {
  if (!started_) throw std::logic_error("start the program first");
  keyboard_.feed(std::move(inputs));
  keyboard_.waitUntilIdle();
  rethrowFailure();
}

void ProgramDriver::feed(std::string_view keys) {
  if (!started_) throw std::logic_error("start the program first");
  keyboard_.feed(keys);
}

void ProgramDriver::waitUntilIdle() {
  keyboard_.waitUntilIdle();
  rethrowFailure();
}

void ProgramDriver::rethrowFailure() {
  if (failure_) {
    auto f = failure_;
    // Cleared first, so a failure is reported once and not again by the next call.
    failure_ = nullptr;
    std::rethrow_exception(f);
  }
}

}  // namespace sumtrail::test
