#include "support/scripted_keyboard.h"

#include <cctype>
#include <string>
#include <utility>

namespace sumtrail {

namespace {

struct NamedKey {
  std::string_view name;
  int first;
  int second;  // -1 for a one-byte key
};

constexpr NamedKey kNamedKeys[] = {
    {"Enter", key::Enter, -1},  {"Tab", key::Tab, -1},   {"BackTab", 0, scan::ShiftTab}, {"Esc", key::Esc, -1},
    {"BS", key::Backspace, -1}, {"Up", 0, scan::Up},     {"Down", 0, scan::Down},        {"Left", 0, scan::Left},
    {"Right", 0, scan::Right},  {"Home", 0, scan::Home}, {"End", 0, scan::End},          {"PgUp", 0, scan::PgUp},
    {"PgDn", 0, scan::PgDn},    {"Ins", 0, scan::Ins},   {"Del", 0, scan::Del},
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
    if (i + 1 < script.size() && script[i + 1] == '<') {
      out.push_back('<');
      ++i;
      continue;
    }
    const std::size_t close = script.find('>', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name in script");
    const std::string_view name = script.substr(i + 1, close - i - 1);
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
      if (n >= 1 && n <= 10) {
        out.push_back(0);
        out.push_back(scan::F1 + n - 1);
        continue;
      }
    }
    if (name.size() == 3 && name[0] == 'C' && name[1] == '-' && std::isalpha(static_cast<unsigned char>(name[2]))) {
      out.push_back(std::toupper(static_cast<unsigned char>(name[2])) - 'A' + 1);
      continue;
    }
    if (name == "Idle") {
      out.push_back(kIdlePause);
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

void ScriptedKeyboard::add(std::string_view script) { addBytes(parseKeyScript(script)); }

void ScriptedKeyboard::addBytes(const std::vector<int>& bytes) {
  for (int b : bytes) keys_.push_back(b == kIdlePause ? b : b & 0xFF);
}

void ScriptedKeyboard::passPauses() {
  while (!keys_.empty() && keys_.front() == kIdlePause) keys_.pop_front();
}

int ScriptedKeyboard::readKey() {
  passPauses();
  if (keys_.empty()) throw ScriptEnded();
  const int k = keys_.front();
  keys_.pop_front();
  return k;
}

void ScriptedKeyboard::waitForKey() {
  passPauses();
  if (keys_.empty()) throw ScriptEnded();
}

bool ScriptedKeyboard::waitForKeyFor(std::chrono::milliseconds) {
  // The end of the script is no pause: the program asks for a key it will not get.
  if (keys_.empty()) throw ScriptEnded();
  if (keys_.front() != kIdlePause) return true;
  keys_.pop_front();
  return false;
}

}  // namespace sumtrail
