/*
 * Both reads wait in waitIdle first, so recovery work is done before the wrapped keyboard is read,
 * and then pass the time of the input on through noteInput.
 */
#include "app/recovery_keyboard.h"

#include <algorithm>

#include "worksheet/recovery.h"

namespace sumtrail {

int RecoveryKeyboard::readKey() {
  waitIdle();
  const int key = keys_.readKey();
  noteInput();
  return key;
}

Input RecoveryKeyboard::readInput() {
  waitIdle();
  Input in = keys_.readInput();
  noteInput();
  return in;
}

void RecoveryKeyboard::noteInput() {
  if (program_ != nullptr) noteKeyStruck(*program_, RecoveryClock::now());
}

void RecoveryKeyboard::waitIdle() {
  for (;;) {
    const std::optional<RecoveryClock::time_point> due =
        program_ != nullptr ? recoveryDue(*program_, RecoveryClock::now()) : std::nullopt;
    if (!due) {
      keys_.waitForKey();
      return;
    }
    // Rounded up: 0.4 ms left waits 1 ms, where 0 would write before the due time.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - RecoveryClock::now());
    // An overdue write waits 0 ms, so a key already there still goes first.
    if (keys_.waitForKeyFor(std::max(left, std::chrono::milliseconds(0)))) return;
    keepRecovery(*program_, RecoveryClock::now());
  }
}

}  // namespace sumtrail
