// The whole program with a tape typed on the worksheet, and the way from there
// to the print set-up screen (options page 2, "Print").
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/program_driver.h"

namespace sumtrail::test {

inline constexpr int kSetupPage = 3;

class PrintSetupScreen : public ::testing::Test {
 protected:
  PrintSetupScreen() { driver.startWorksheet(); }

  // Types lines of operator, number and label, each ended by Enter.
  void typeTape(const std::vector<std::array<std::string, 3>>& lines) {
    for (const auto& [op, number, label] : lines) {
      std::string keys = op + "<Enter>";
      if (!number.empty()) keys += number + "<Enter>";
      keys += label + "<Enter>";
      driver.type(keys);
    }
  }
  // The bank balance and the electric bill.
  void typeBills() { typeTape({{"+", "525.20", "Bank balance"}, {"-", "80.11", "Electric Bill"}}); }

  // From the worksheet: options page 2 keeps its highlight between visits.
  void openSetup() {
    constexpr int kPrintLine = 9;
    const int from = driver.program().options.highlight[1];
    driver.type("<F1><PgDn>");
    for (int i = from; i != kPrintLine; i = (i + 1) % 11) driver.type("<Down>");
    driver.type("<Enter>");
  }

  std::string row(int r, int c1 = 1, int c2 = 80) const { return driver.text(r, c1, c2, kSetupPage); }
  std::string message(int page = kSetupPage) const { return messageText(driver.screen(), page); }
  std::string colours(int r, int c, int page = kSetupPage) const { return driver.colours(r, c, page); }
  TextPosition cursor() const { return driver.screen().getTextPosition(); }
  PrintSetup& print() { return driver.program().printSetup; }

  ProgramDriver driver;
};

}  // namespace sumtrail::test
