// A keyboard that replays a script of keys, for tests and demonstrations.
//
// Script syntax: ordinary characters stand for themselves; names in angle
// brackets stand for other keys: <Enter> <Tab> <BackTab> <Esc> <BS> <Up>
// <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F10>
// <C-A>..<C-Z> and <0xNN> for any byte; "<<" is a literal "<". <Idle> is no
// key: a pause long enough for the work done in idle time (a wait for a key
// with a time limit runs out there; other reads pass over it).
#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace sumtrail {

// Thrown by the scripted keyboard when the program asks for a key the script
// does not have.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script ran out") {}
};

// Turns a script into key bytes (and kIdlePause for <Idle>); throws
// std::invalid_argument on an unknown name.
inline constexpr int kIdlePause = -1;
std::vector<int> parseKeyScript(std::string_view script);

class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::string_view script) { add(script); }

  void add(std::string_view script);
  void addBytes(const std::vector<int>& bytes);
  bool empty() const { return keys_.empty(); }
  std::size_t remaining() const { return keys_.size(); }

  int readKey() override;
  bool keyWaiting() override { return !keys_.empty() && keys_.front() != kIdlePause; }
  void waitForKey() override;
  bool waitForKeyFor(std::chrono::milliseconds limit) override;

 private:
  void passPauses();

  std::deque<int> keys_;
};

}  // namespace sumtrail
