// The keyboard the screens read: the terminal's (or a test's), and while it
// waits for a key, the recovery file brought level with the session once it
// is due. The write happens only while no key is waiting, so typing never
// waits for the disk.
#pragma once

#include <chrono>

#include "platform/keyboard.h"
#include "ui/program.h"

namespace sumtrail {

class RecoveryKeyboard : public Keyboard {
 public:
  explicit RecoveryKeyboard(Keyboard& keys) : keys_(keys) {}
  // The program whose recovery file is kept; until then keys pass straight through.
  void serve(Program& program) { program_ = &program; }

  int readKey() override;
  Input readInput() override;
  bool keyWaiting() override { return keys_.keyWaiting(); }
  void waitForKey() override { waitIdle(); }
  bool waitForKeyFor(std::chrono::milliseconds limit) override { return keys_.waitForKeyFor(limit); }
  void showScreen() override { keys_.showScreen(); }
  // The print spooler's wait: no idle work meanwhile, as it is work of its own.
  KeyOrDescriptors waitForKeyOr(std::span<pollfd> descriptors) override { return keys_.waitForKeyOr(descriptors); }

 private:
  // Waits for a key, doing the idle work that falls due meanwhile.
  void waitIdle();
  void noteInput();

  Keyboard& keys_;
  Program* program_ = nullptr;
};

}  // namespace sumtrail
