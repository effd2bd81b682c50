// A program with its screens set up and an options page in front, working in
// a fresh temporary directory, for the tests of saving and resuming.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "engine/recalc.h"
#include "support/scripted_keyboard.h"
#include "support/snapshot.h"
#include "support/temp_dir.h"
#include "ui/program.h"
#include "worksheet/main_screen.h"

namespace sumtrail::test {

struct TapeLine {
  std::string op, number, label;
  friend bool operator==(const TapeLine&, const TapeLine&) = default;
};

class SessionActionFixture : public ::testing::Test {
 protected:
  SessionActionFixture() : cwd(dir.path()), program(keyboard, out) {
    growStore(program.session.lines, 20);
    program.screen.setTextMode();
    setUpScreens(program);
    // As the options screen leaves things when it acts on a line.
    program.screen.setVisiblePage(1);
    program.screen.setActivePage(1);
  }

  // Puts the lines in the session as if typed, and evaluates them.
  void typeTape(const std::vector<TapeLine>& tape) {
    Session& s = program.session;
    while (s.lines.capacity < tape.size() + 3) growStore(s.lines, 10);
    for (int i = 0; i < s.lines.capacity; ++i) {
      s.lines.op(i)[0] = s.lines.num(i)[0] = s.lines.label(i)[0] = 0;
    }
    s.filledExtent = 0;
    for (std::size_t i = 0; i < tape.size(); ++i) {
      const int n = static_cast<int>(i);
      std::strncpy(s.lines.op(n), tape[i].op.c_str(), kOperatorWidth);
      std::strncpy(s.lines.num(n), tape[i].number.c_str(), kNumberWidth);
      std::strncpy(s.lines.label(n), tape[i].label.c_str(), kLabelWidth);
      if (!tape[i].op.empty()) s.filledExtent = 3 * n + 1;
      if (!tape[i].number.empty()) s.filledExtent = 3 * n + 2;
    }
    s.lastLine = static_cast<std::int32_t>(tape.size()) - 1;
    s.pageCount = static_cast<std::uint16_t>((tape.size() + 25) / 26);
    s.modified = true;
    (void)recalculateAll(s, program.settings);
  }

  std::vector<TapeLine> tape() const {
    std::vector<TapeLine> out;
    const LineStore& l = program.session.lines;
    for (int i = 0; i <= program.session.lastLine; ++i) out.push_back({l.op(i), l.num(i), l.label(i)});
    return out;
  }

  // Columns c1 to c2 of a row as the code page 437 bytes on the screen.
  std::string text(int row, int c1, int c2, int page) const {
    std::string out;
    for (int c = c1; c <= c2; ++c) out += static_cast<char>(program.screen.cell(page, row, c).ch);
    return out;
  }
  // The message line of a page, without the blanks after the text.
  // The message line of a page in code page 437, without its trailing blanks.
  std::string messageLine(int page = 1) const {
    std::string line = text(25, 1, 78, page);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  std::string colours(int row, int column, int page) const { return cellColours(program.screen, page, row, column); }

  TempDir dir;
  WorkingDirectory cwd;
  ScriptedKeyboard keyboard;
  std::ostringstream out;
  Program program;
};

}  // namespace sumtrail::test
