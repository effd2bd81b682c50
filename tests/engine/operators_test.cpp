/*
 * Pins down which texts count as operators and how they are classed. isValidOperator and
 * classifyOperator are checked side by side on one table, because the class alone does not tell a
 * valid binary operator from an unknown text: both are neither function nor store. A second table
 * checks the numbers that besselOrder and storeNumber read out of the J, Y and STR names.
 */
#include "engine/operators.h"

#include <gtest/gtest.h>

#include <string>

namespace sumtrail {
namespace {

struct OperatorCase {
  const char* text;
  bool valid;
  bool isFunction;
  bool isStore;
};

TEST(Operators, RecognitionAndClass) {
  // The numbered names differ in their rules: J takes one or two digits and allows a leading zero,
  // Y takes exactly one digit, and STR takes 1 to 10 without a leading zero. Case and blanks
  // count, so "sqrt" and "SQRT " are refused. The empty text is valid, which lets a line stand
  // without an operator.
  const OperatorCase cases[] = {
      // functions and store operators
      {"SQRT", true, true, false},
      {"J7", true, true, false},
      {"J07", true, true, false},
      {"J99", true, true, false},
      {"J0", true, true, false},
      {"Y0", true, true, false},
      {"Y9", true, true, false},
      {"STR1", true, false, true},
      {"STR9", true, false, true},
      {"STR10", true, false, true},
      {"ZAP", true, true, false},
      {"!", true, true, false},
      {"1/X", true, true, false},
      {"CUBEROOT", true, true, false},  // all 8 characters
      {"ARCTAN", true, true, false},
      {"TOTAL", true, true, false},
      {"GT", true, true, false},
      // binary operators and the empty text
      {"+", true, false, false},
      {"-", true, false, false},
      {"*", true, false, false},
      {"/", true, false, false},
      {"^", true, false, false},
      {"BINOM CO", true, false, false},
      {"POISSON", true, false, false},
      {"%", true, false, false},
      {"+%", true, false, false},
      {"-%", true, false, false},
      {"NET%", true, false, false},
      {"ROUND", true, false, false},
      {"", true, false, false},
      // not operators
      {"J", false, false, false},
      {"J100", false, false, false},
      {"J1X", false, false, false},
      {"JX", false, false, false},
      {"Y", false, false, false},
      {"Y10", false, false, false},
      {"Y05", false, false, false},
      {"STR", false, false, false},
      {"STR0", false, false, false},
      {"STR01", false, false, false},
      {"STR11", false, false, false},
      {"STR20", false, false, false},
      {"STR10X", false, false, false},
      {"BINOM  CO", false, false, false},
      {"BINOMCO", false, false, false},
      {"sqrt", false, false, false},
      {"total", false, false, false},
      {"*%", false, false, false},
      {"NET %", false, false, false},
      {"%%", false, false, false},
      {"SUBTOTAL", false, false, false},
      {"SQRT ", false, false, false},
      {"++", false, false, false},
      {"X", false, false, false},
  };
  for (const auto& c : cases) {
    const OperatorClass cls = classifyOperator(c.text);
    EXPECT_EQ(isValidOperator(c.text), c.valid) << '"' << c.text << '"';
    EXPECT_EQ(cls.isFunction, c.isFunction) << '"' << c.text << '"';
    EXPECT_EQ(cls.isStore, c.isStore) << '"' << c.text << '"';
  }
}

TEST(Operators, OrdersAndMemoryNumbers) {
  // A text that does not match gives -1 as an order but 0 as a memory number, because J0 is a real
  // order while memories start at 1. The letter passed in must match too: "J05" is order 5 for J
  // and -1 for Y.
  struct {
    const char* text;
    int j;
    int y;
    int store;
  } cases[] = {
      {"J0", 0, -1, 0},      {"J05", 5, -1, 0},    {"J99", 99, -1, 0},  {"J7", 7, -1, 0},
      {"Y3", -1, 3, 0},      {"Y30", -1, -1, 0},   {"J100", -1, -1, 0}, {"STR1", -1, -1, 1},
      {"STR10", -1, -1, 10}, {"STR01", -1, -1, 0}, {"SIN", -1, -1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(besselOrder(c.text, 'J'), c.j) << c.text;
    EXPECT_EQ(besselOrder(c.text, 'Y'), c.y) << c.text;
    EXPECT_EQ(storeNumber(c.text), c.store) << c.text;
  }
}

}  // namespace
}  // namespace sumtrail
