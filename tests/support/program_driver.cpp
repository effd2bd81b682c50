#include "support/program_driver.h"

#include <stdexcept>
#include <utility>

#include "app/startup.h"
#include "support/scripted_keyboard.h"

namespace sumtrail::test {

Input SteppedKeyboard::readInput() {
  std::unique_lock lock(mutex_);
  waitForKeysLocked(lock);
  Input in = std::move(keys_.front());
  keys_.pop_front();
  ++keysRead_;
  return in;
}

int SteppedKeyboard::readKey() {
  for (;;) {
    const Input in = readInput();
    if (in.kind == InputKind::Key) return in.key;
  }
}

bool SteppedKeyboard::keyWaiting() {
  std::lock_guard lock(mutex_);
  return !keys_.empty();
}

void SteppedKeyboard::waitForKey() {
  std::unique_lock lock(mutex_);
  waitForKeysLocked(lock);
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

void SteppedKeyboard::feed(std::string_view script) { feed(scriptInputs(script)); }

void SteppedKeyboard::feed(std::vector<Input> inputs) {
  std::lock_guard lock(mutex_);
  for (Input& in : inputs) keys_.push_back(std::move(in));
  if (!inputs.empty()) idle_ = false;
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

ProgramDriver::ProgramDriver() : program_(keyboard_, out_) {}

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

void ProgramDriver::rethrowFailure() {
  if (failure_) {
    auto f = failure_;
    failure_ = nullptr;
    std::rethrow_exception(f);
  }
}

}  // namespace sumtrail::test
