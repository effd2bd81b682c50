// A fresh program with a store of 60 lines and a scripted keyboard, for the
// tests of the worksheet's drawing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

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

  // A slot holds its text and zero bytes after it.
  static void putText(char* slot, std::size_t size, std::string_view text) {
    std::memset(slot, 0, size);
    std::memcpy(slot, text.data(), std::min(text.size(), size - 1));
  }

  // Stores a line's texts and makes it part of the session.
  void setLine(int line, std::string_view op, std::string_view number, std::string_view label, double result = 0) {
    LineStore& lines = program.session.lines;
    putText(lines.op(line), kOperatorSlot, op);
    putText(lines.num(line), kNumberSlot, number);
    putText(lines.label(line), kLabelSlot, label);
    lines.result(line) = result;
    if (line > program.session.lastLine) program.session.lastLine = line;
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
