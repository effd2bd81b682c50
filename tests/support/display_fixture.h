// A fresh program with a store of 60 lines and a scripted keyboard, for the
// tests of the worksheet's drawing.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/operand_cache.h"
#include "support/scripted_keyboard.h"
#include "support/snapshot.h"
#include "ui/program.h"

namespace sumtrail::test {

class DisplayFixture : public ::testing::Test {
 protected:
  DisplayFixture() : program(keyboard, out) {
    initProgram(program);
    growStore(program.session.lines, 60);
  }

  // Stores a line's texts and makes it part of the session.
  void setLine(int line, std::string_view op, std::string_view number, std::string_view label, double result = 0) {
    LineStore& lines = program.session.lines;
    setLineTexts(lines, line, makeLineTexts(op, number, label));
    lines.result(line) = result;
    Session& s = program.session;
    if (line > s.lastLine) s.lastLine = line;
    s.filledExtent = lastFilledCell(lines, s.lastLine);
  }

  std::string text(int row, int c1, int c2, int page = 0) const { return cellsText(program.screen, page, row, c1, c2); }
  std::string colours(int row, int column, int page = 0) const {
    return cellColours(program.screen, page, row, column);
  }
  // True when every cell of row from c1 to c2 has the colours "F,B".
  bool allColours(int row, int c1, int c2, const std::string& fb, int page = 0) const {
    for (int c = c1; c <= c2; ++c)
      if (colours(row, c, page) != fb) return false;
    return true;
  }

  // Paints row from c1 to c2 of a page with a marker, so a test can tell what
  // an operation rewrote and what it left alone.
  void paint(int row, int c1, int c2, char ch = 'x', int page = 0) {
    for (int c = c1; c <= c2; ++c) {
      const Cell cell{static_cast<std::uint8_t>(ch), makeAttribute(5, 2)};
      program.screen.writeCells(page, row, c, std::span<const Cell>(&cell, 1));
    }
  }

  ScriptedKeyboard keyboard;
  std::ostringstream out;
  Program program;
};

}  // namespace sumtrail::test
