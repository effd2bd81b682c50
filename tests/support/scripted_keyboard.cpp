/*
 * Turns a text script into key codes and replays them to a program as though they were typed.
 * parseKeyScript makes a flat list of ints, scriptInputs wraps each in an Input, and
 * ScriptedKeyboard queues these with pastes and mouse reports in one deque, read from the front. A
 * pause travels in the same queue as a key with the value kIdlePause. Reading past the end throws
 * ScriptEnded instead of blocking.
 */
#include "support/scripted_keyboard.h"

#include <cctype>
#include <string>
#include <utility>

namespace sumtrail {

namespace {

// A key of two codes has 0 in first and its scan code in second; the reader gets them as two
// separate inputs.
struct NamedKey {
  std::string_view name;
  int first;
  int second;  // -1 for a one-byte key
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", key::Enter, -1},     {"Tab", key::Tab, -1},       {"BackTab", 0, scan::ShiftTab},
    {"Esc", key::Esc, -1},         {"BS", key::Backspace, -1},  {"Up", 0, scan::Up},
    {"Down", 0, scan::Down},       {"Left", 0, scan::Left},     {"Right", 0, scan::Right},
    {"Home", 0, scan::Home},       {"End", 0, scan::End},       {"PgUp", 0, scan::PgUp},
    {"PgDn", 0, scan::PgDn},       {"Ins", 0, scan::Ins},       {"Del", 0, scan::Del},
    {"C-Home", 0, scan::CtrlHome}, {"C-End", 0, scan::CtrlEnd}, {"Alt-C", 0, scan::AltC},
    {"Alt-T", 0, scan::AltT},
};

}  // namespace

std::vector<int> parseKeyScript(std::string_view script) {
  std::vector<int> out;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c != '<') {
      out.push_back(static_cast<unsigned char>(c));
      continue;
    }
    // Must come before the search for '>': "<<Up>" is a literal "<" followed by "Up>", not a key
    // name.
    if (i + 1 < script.size() && script[i + 1] == '<') {
      out.push_back('<');
      ++i;
      continue;
    }
    const std::size_t close = script.find('>', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name in script");
    const std::string_view name = script.substr(i + 1, close - i - 1);
    // Leaves i on the closing bracket, so the loop's own ++i goes on with the character after it.
    i = close;
    bool found = false;
    for (const NamedKey& k : kNamedKeys) {
      if (k.name == name) {
        out.push_back(k.first);
        if (k.second >= 0) out.push_back(k.second);
        found = true;
        break;
      }
    }
    if (found) continue;
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
      const int n = std::stoi(std::string(name.substr(1)));
      // <F3> becomes 0, scan::F1 + 2. A number outside 1 to 10 falls through to the throw at the
      // end.
      if (n >= 1 && n <= 10) {
        out.push_back(0);
        out.push_back(scan::F1 + n - 1);
        continue;
      }
    }
    if (name.size() == 3 && name[0] == 'C' && name[1] == '-' && std::isalpha(static_cast<unsigned char>(name[2]))) {
      // <C-C> and <C-c> both give 3.
      out.push_back(std::toupper(static_cast<unsigned char>(name[2])) - 'A' + 1);
      continue;
    }
    if (name == "Idle") {
      out.push_back(kIdlePause);
      continue;
    }
    if (name.size() > 2 && name[0] == 'U' && name[1] == '+') {
      // A character typed that arrives as the character key.
      const long ch = std::stol(std::string(name.substr(2)), nullptr, 16);
      // U+20AC becomes 0, scan::Character, 0x00, 0x20, 0xAC: the code point goes out high part
      // first.
      for (int b : {0, scan::Character, static_cast<int>(ch >> 16), static_cast<int>((ch >> 8) & 0xFF),
                    static_cast<int>(ch & 0xFF)})
        out.push_back(b);
      continue;
    }
    if (name.size() == 4 && name[0] == '0' && name[1] == 'x') {
      out.push_back(std::stoi(std::string(name.substr(2)), nullptr, 16));
      continue;
    }
    throw std::invalid_argument("unknown key name in script: " + std::string(name));
  }
  return out;
}

std::vector<Input> scriptInputs(std::string_view script) {
  std::vector<Input> out;
  // Masking would turn the pause (-1) into the ordinary byte 255, so it is let through unchanged.
  for (const int b : parseKeyScript(script))
    out.push_back(Input{InputKind::Key, b == kIdlePause ? b : b & 0xFF, {}, false, {}});
  return out;
}

Input pasteInput(std::string_view text) { return Input{InputKind::Paste, 0, std::string(text), false, {}}; }

Input mouseInput(const MouseReport& report) { return Input{InputKind::Mouse, 0, {}, false, report}; }

MouseReport clickAt(int row, int column) { return MouseReport{MouseReport::Action::Press, 0, row, column}; }

MouseReport wheelAt(bool up, int row, int column) {
  return MouseReport{up ? MouseReport::Action::WheelUp : MouseReport::Action::WheelDown, 0, row, column};
}

void ScriptedKeyboard::add(std::string_view script) {
  for (Input& in : scriptInputs(script)) inputs_.push_back(std::move(in));
}

// Byte 255 has to be given as 255, since -1 queues a pause.
void ScriptedKeyboard::addBytes(const std::vector<int>& bytes) {
  for (int b : bytes) inputs_.push_back(Input{InputKind::Key, b == kIdlePause ? b : b & 0xFF, {}, false, {}});
}

void ScriptedKeyboard::addPaste(std::string_view text) { inputs_.push_back(pasteInput(text)); }

void ScriptedKeyboard::addMouse(const MouseReport& report) { inputs_.push_back(mouseInput(report)); }

void ScriptedKeyboard::passPauses() {
  while (!inputs_.empty() && isIdlePause(inputs_.front())) inputs_.pop_front();
}

Input ScriptedKeyboard::readInput() {
  passPauses();
  if (inputs_.empty()) throw ScriptEnded();
  Input in = std::move(inputs_.front());
  inputs_.pop_front();
  return in;
}

// Pastes and mouse reports ahead of the next key are taken off the queue and lost.
int ScriptedKeyboard::readKey() {
  for (;;) {
    const Input in = readInput();
    if (in.kind == InputKind::Key) return in.key;
  }
}

// Leaves the key in the queue for the next read.
void ScriptedKeyboard::waitForKey() {
  passPauses();
  if (inputs_.empty()) throw ScriptEnded();
}

// No real time passes and the limit is not looked at. Each queued pause makes one call return
// false, so two <Idle> in a row give two time-outs.
bool ScriptedKeyboard::waitForKeyFor(std::chrono::milliseconds) {
  // The end of the script is no pause: the program asks for a key it will not get.
  if (inputs_.empty()) throw ScriptEnded();
  if (!isIdlePause(inputs_.front())) return true;
  inputs_.pop_front();
  return false;
}

}  // namespace sumtrail
