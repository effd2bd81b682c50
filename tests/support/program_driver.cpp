#include "support/program_driver.h"

#include <stdexcept>
#include <utility>

#include "app/startup.h"
#include "support/scripted_keyboard.h"

namespace sumtrail::test {

int SteppedKeyboard::readKey() {
  std::unique_lock lock(mutex_);
  for (;;) {
    waitForKeysLocked(lock);
    passPausesLocked();
    if (!keys_.empty()) break;
  }
  const int k = keys_.front();
  keys_.pop_front();
  ++keysRead_;
  return k;
}

bool SteppedKeyboard::keyWaiting() {
  std::lock_guard lock(mutex_);
  return !keys_.empty() && keys_.front() != kIdlePause;
}

void SteppedKeyboard::waitForKey() {
  std::unique_lock lock(mutex_);
  for (;;) {
    waitForKeysLocked(lock);
    passPausesLocked();
    if (!keys_.empty()) return;
  }
}

bool SteppedKeyboard::waitForKeyFor(std::chrono::milliseconds) {
  std::unique_lock lock(mutex_);
  waitForKeysLocked(lock);
  if (keys_.front() != kIdlePause) return true;
  keys_.pop_front();
  return false;
}

void SteppedKeyboard::passPausesLocked() {
  while (!keys_.empty() && keys_.front() == kIdlePause) keys_.pop_front();
}

void SteppedKeyboard::waitForKeysLocked(std::unique_lock<std::mutex>& lock) {
  while (keys_.empty()) {
    if (closing_) throw ScriptEnded();
    idle_ = true;
    cv_.notify_all();
    cv_.wait(lock, [&] { return !keys_.empty() || closing_; });
  }
  idle_ = false;
}

void SteppedKeyboard::feed(std::string_view script) {
  const std::vector<int> bytes = parseKeyScript(script);
  std::lock_guard lock(mutex_);
  for (int b : bytes) keys_.push_back(b == kIdlePause ? b : b & 0xFF);
  if (!bytes.empty()) idle_ = false;
  cv_.notify_all();
}

void SteppedKeyboard::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [&] { return (idle_ && keys_.empty()) || ended_; });
}

void SteppedKeyboard::close() {
  std::lock_guard lock(mutex_);
  closing_ = true;
  cv_.notify_all();
}

void SteppedKeyboard::programEnded() {
  std::lock_guard lock(mutex_);
  ended_ = true;
  cv_.notify_all();
}

ProgramDriver::ProgramDriver() : program_(keys_, out_) { keys_.serve(program_); }

ProgramDriver::~ProgramDriver() {
  keyboard_.close();
  if (thread_.joinable()) thread_.join();
}

void ProgramDriver::start(std::string_view keys) { start(StartUp{}, keys); }

void ProgramDriver::start(StartUp startUp, std::string_view keys) {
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
      failure_ = std::current_exception();
    }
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

void ProgramDriver::rethrowFailure() {
  if (failure_) {
    auto f = failure_;
    failure_ = nullptr;
    std::rethrow_exception(f);
  }
}

}  // namespace sumtrail::test
