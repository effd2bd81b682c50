// A keyboard that replays a script of keys, for tests and demonstrations.
//
// Script syntax: ordinary characters stand for themselves; names in angle
// brackets stand for other keys: <Enter> <Tab> <BackTab> <Esc> <BS> <Up>
// <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del> <F1>..<F10>
// <Alt-C> <Alt-T> <C-A>..<C-Z> <C-Home> <C-End>, <U+XXXX> for a character
// without a code page 437 byte of its own (as the key decoder gives it) and
// <0xNN> for any byte; "<<" is a literal "<". Pastes and mouse reports are
// added on their own (addPaste, addMouse). <Idle> is no key: a pause long
// enough for the work done in idle time (a wait for a key with a time limit
// runs out there; other reads pass over it).
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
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
// The pause of <Idle> among the inputs of a script.
inline bool isIdlePause(const Input& in) { return in.kind == InputKind::Key && in.key == kIdlePause; }

class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard() = default;
  explicit ScriptedKeyboard(std::string_view script) { add(script); }

  void add(std::string_view script);
  void addBytes(const std::vector<int>& bytes);
  // A paste (UTF-8) and a mouse report, each as one input.
  void addPaste(std::string_view text);
  void addMouse(const MouseReport& report);
  bool empty() const { return inputs_.empty(); }
  std::size_t remaining() const { return inputs_.size(); }

  int readKey() override;
  Input readInput() override;
  bool keyWaiting() override { return !inputs_.empty() && !isIdlePause(inputs_.front()); }
  void waitForKey() override;
  bool waitForKeyFor(std::chrono::milliseconds limit) override;

 private:
  void passPauses();

  std::deque<Input> inputs_;
};

// A script of the keys given, n times over ("<Down>" 15 times to an options line).
inline std::string repeat(std::string_view keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

// The inputs of a script, or of a paste or a mouse report, for the keyboards
// of the tests.
std::vector<Input> scriptInputs(std::string_view script);
Input pasteInput(std::string_view text);
Input mouseInput(const MouseReport& report);
// A left click on a cell of the screen, and the wheel turned over one.
MouseReport clickAt(int row, int column);
MouseReport wheelAt(bool up, int row, int column);

}  // namespace sumtrail
