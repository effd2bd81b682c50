// The real program, past its start-up screens, driven key by key; helpers
// read back the stored texts and the cells of page 0.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/program_driver.h"

namespace sumtrail::test {

class WorksheetFixture : public ::testing::Test {
 protected:
  void SetUp() override { driver.startWorksheet(); }

  // The keys that fill in one line: operator, number and label, each ended
  // with Enter. An empty number is skipped (an operator that stands alone).
  static std::string line(std::string_view op, std::string_view number = "", std::string_view label = "") {
    std::string keys = std::string(op) + "<Enter>";
    if (!number.empty()) keys += std::string(number) + "<Enter>";
    return keys + std::string(label) + "<Enter>";
  }

  // n lines "+" "1" without labels.
  static std::string ones(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += line("+", "1");
    return keys;
  }

  void type(std::string_view keys) { driver.type(keys); }

  std::string op(int i) { return driver.session().lines.op(i); }
  std::string num(int i) { return driver.session().lines.num(i); }
  std::string label(int i) { return driver.session().lines.label(i); }
  const Cursor& cursor() { return driver.session().cursor; }

  // The message line without its trailing blanks.
  std::string message() { return test::messageText(driver.screen(), 0); }
  // The same, with the start-up hint counted as no message.
  std::string statusLine() {
    const std::string m = message();
    return m == "Press F1 for options menu" ? "" : m;
  }
  std::string text(int row, int c1, int c2) { return driver.text(row, c1, c2); }
  std::string colours(int row, int column) { return driver.colours(row, column); }
  std::string resultWindow() { return driver.text(18, 34, 47); }
  // The result and memory windows (M1 to M10) without their leading blanks.
  std::string result() { return trimmedWindow(18, 34); }
  std::string memory(int n) {
    static constexpr int kPlaces[10][2] = {{18, 1},  {20, 1},  {22, 1},  {24, 1},  {22, 34},
                                           {24, 34}, {18, 63}, {20, 63}, {22, 63}, {24, 63}};
    return trimmedWindow(kPlaces[n - 1][0], kPlaces[n - 1][1]);
  }
  std::string trimmedWindow(int row, int column) {
    std::string t = driver.text(row, column, column + 13);
    return t.erase(0, t.find_first_not_of(' '));
  }

  ProgramDriver driver;
};

}  // namespace sumtrail::test
