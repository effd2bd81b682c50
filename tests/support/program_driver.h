// Runs the real program from start-up on a worker thread with a keyboard fed
// by the test, one script at a time. Only one of the two threads runs at any
// moment: type() hands the keys over and returns once the program waits for
// the next key again (or has ended), so the test can look at the pages
// between steps.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/recovery_keyboard.h"
#include "app/startup.h"
#include "platform/keyboard.h"
#include "support/scripted_keyboard.h"
#include "support/snapshot.h"
#include "ui/program.h"

namespace sumtrail::test {

class SteppedKeyboard : public Keyboard {
 public:
  SteppedKeyboard();
  ~SteppedKeyboard() override;
  SteppedKeyboard(const SteppedKeyboard&) = delete;
  SteppedKeyboard& operator=(const SteppedKeyboard&) = delete;

  int readKey() override;
  Input readInput() override;
  bool keyWaiting() override;
  void waitForKey() override;
  bool waitForKeyFor(std::chrono::milliseconds limit) override;
  // Also wakes when keys are fed, or the keyboard closes, meanwhile.
  KeyOrDescriptors waitForKeyOr(std::span<pollfd> descriptors) override;

  // Test side.
  void feed(std::string_view script);
  void feed(std::vector<Input> inputs);
  void waitUntilIdle();
  void close();
  void programEnded();
  int keysRead() const { return keysRead_; }

 private:
  void waitForKeysLocked(std::unique_lock<std::mutex>& lock);
  void passPausesLocked();

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Input> keys_;
  bool idle_ = false;
  bool closing_ = false;
  bool ended_ = false;
  int keysRead_ = 0;
  int wake_[2] = {-1, -1};  // a byte is written whenever keys come or the keyboard closes
};

class ProgramDriver {
 public:
  ProgramDriver();
  ~ProgramDriver();
  ProgramDriver(const ProgramDriver&) = delete;
  ProgramDriver& operator=(const ProgramDriver&) = delete;

  // Starts the program (optionally after changing the fresh program, e.g. to
  // limit its heap) and feeds it the keys given.
  void start(std::string_view keys = "");
  // The same, begun as the command line asks (FILE, -q, --radians).
  void start(StartUp startUp, std::string_view keys = "");
  // Starts and strikes a key at each of the three start-up screens.
  void startWorksheet();
  // Feeds keys and waits until the program wants another key or has ended.
  void type(std::string_view keys);
  // The same for a paste (UTF-8) and for the mouse.
  void paste(std::string_view text);
  void mouse(const MouseReport& report);
  void click(int row, int column) { mouse(clickAt(row, column)); }
  // Feeds keys and returns at once, for a program that works on without
  // keys (the print spooler) while the test looks at something other than
  // the program: the program's state may be looked at again only after
  // type() or waitUntilIdle().
  void feed(std::string_view keys);
  void waitUntilIdle();

  bool exited() const { return exited_; }
  bool running() const { return started_ && !finished_; }
  Program& program() { return program_; }
  Session& session() { return program_.session; }
  WorksheetState& worksheet() { return program_.worksheet; }
  TextScreen& screen() { return program_.screen; }
  const TextScreen& screen() const { return program_.screen; }
  std::string output() const { return out_.str(); }

  std::string snapshot(int page = 0, std::uint8_t defaultAttr = 0x07) const {
    return test::snapshot(program_.screen, page, defaultAttr);
  }
  std::string text(int row, int c1, int c2, int page = 0) const {
    return cellsText(program_.screen, page, row, c1, c2);
  }
  std::string colours(int row, int column, int page = 0) const {
    return cellColours(program_.screen, page, row, column);
  }

 private:
  void feedAndWait(std::vector<Input> inputs);
  void rethrowFailure();

  SteppedKeyboard keyboard_;
  // As in the real program, idle time keeps the recovery file (when the
  // start-up names a directory for it).
  RecoveryKeyboard keys_{keyboard_};
  std::ostringstream out_;
  Program program_;
  std::thread thread_;
  std::exception_ptr failure_;
  bool started_ = false;
  bool finished_ = false;
  bool exited_ = false;
};

}  // namespace sumtrail::test
