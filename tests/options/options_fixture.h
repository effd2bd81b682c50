// The whole program on its worksheet, with helpers to reach the lines of the
// options pages and to read what they show.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/program_driver.h"

namespace sumtrail::test {

class OptionsScreenFixture : public ::testing::Test {
 protected:
  OptionsScreenFixture() { driver.startWorksheet(); }

  // Keys that move the highlight of a page from its first line to line n.
  static std::string down(int n) { return repeat("<Down>", n); }
  // F1 and ENTER on line n of options page 1, from a fresh highlight.
  void enterOnLine(int n, const std::string& answer = "") { driver.type("<F1>" + down(n) + "<Enter>" + answer); }

  // The row of an options page drawn on cyan: the highlighted line; 0 when none.
  int highlightedRow(int page) const {
    int found = 0;
    for (int row = 3; row <= 23; ++row)
      if (driver.colours(row, 1, page) == "0,3") found = found == 0 ? row : -1;
    return found;
  }
  // The message line of a page, without the blanks after the text.
  std::string message(int page) const { return test::messageText(driver.screen(), page); }
  static std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // The rows of options page 1 whose pointer column shows "<", for lines 1 to 10.
  std::string pointers() const {
    static constexpr struct {
      int line, column;
    } kChoices[] = {{1, 16}, {2, 16}, {5, 37}, {6, 21}, {7, 33}, {9, 17}, {10, 16}};
    std::string out;
    for (const auto& c : kChoices)
      if (driver.text(c.line + 3, c.column, c.column, 1) == "<") out += std::to_string(c.line) + " ";
    return out;
  }

  const Settings& settings() { return driver.program().settings; }
  Session& session() { return driver.session(); }
  WorksheetState& worksheet() { return driver.worksheet(); }

  ProgramDriver driver;
};

}  // namespace sumtrail::test
