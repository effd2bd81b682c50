#include "engine/number_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sumtrail {
namespace {

TEST(NumberGrammar, AcceptedAndRefusedTexts) {
  const char* accepted[] = {"",   "0",    "-5", "+.5", "5.",  "1.25E-3", "1E5-3",          "1E",  "1E+",
                            "-.", "-.E5", "M1", "M9",  "M10", ".5",      "12345678901234", "1E5", "007"};
  for (const char* t : accepted) EXPECT_TRUE(isValidNumber(t)) << '"' << t << '"';
  const char* refused[] = {".",    "M",      "-",     "+",     "M0",    "M01", "M11",  "M20", "-M1",
                           "E5",   "1..2",   "1.2.3", "1E5E2", "1 000", "1,5", "5M",   "M1.", "M1 ",
                           "1E.5", "1E5+3-", "--1",   "1-",    "A",     " 1",  "M100", "1e5"};
  for (const char* t : refused) EXPECT_FALSE(isValidNumber(t)) << '"' << t << '"';
}

struct EntryCase {
  const char* op;
  const char* number;
  double previous;
  int message;
};

TEST(NumberEntryCheck, MessagesInOrder) {
  const EntryCase cases[] = {
      {"/", "0", 7, 2},
      {"/", "0.000", 7, 2},
      {"/", "", 7, 0},
      {"/", "M2", 7, 2},  // memory 2 holds 0
      {"/", "4", 7, 0},
      {"^", "-2", 0, 4},
      {"^", "M3", 0, 4},  // memory 3 holds -2
      {"^", "0", 0, 24},
      {"^", "-0", 0, 24},
      {"^", "", 0, 0},
      {"^", "0.5", -8, 14},
      {"^", "3", -8, 0},
      {"^", "-2", -8, 0},
      {"POISSON", "0", 3, 21},
      {"POISSON", "-1", 3, 21},
      {"POISSON", "", 3, 0},
      {"POISSON", "2", -3.5, 0},  // the previous result is the operator's concern
      {"BINOM CO", "2", 5, 0},
      {"BINOM CO", "6", 5, 23},
      {"BINOM CO", "2.5", 5, 22},
      {"BINOM CO", "-1", 5, 22},
      {"BINOM CO", "", 5, 0},    // an empty number counts as 0
      {"BINOM CO", "", -1, 23},  // and 0 > -1
      {"BINOM CO", "500", 1000, 0},
      {"BINOM CO", "515", 1030, 7},
      {"BINOM CO", "600", 1200, 7},
      {"+", "0", 0, 0},
      {"", "5", 0, 0},
  };
  Memories m{};
  m[2] = -2;
  for (const auto& c : cases)
    EXPECT_EQ(checkNumberEntry(c.number, c.op, c.previous, m), c.message)
        << c.previous << " " << c.op << " \"" << c.number << '"';
}

TEST(OperatorEntryCheck, MessagesInOrder) {
  const double tiny = 1e-160;
  const EntryCase cases[] = {
      {"/", "0", 7, 2},           {"/", "", 7, 0},
      {"^", "-2", 0, 4},          {"^", "0.5", -8, 14},
      {"^", "0", 0, 24},          {"^", "", 0, 0},
      {"POISSON", "0", 3, 21},    {"POISSON", "2", -1, 20},
      {"POISSON", "2", 2.5, 20},  {"POISSON", "2", 3, 0},
      {"POISSON", "0", -1, 21},  // the number test comes first
      {"BINOM CO", "2", 5.5, 22}, {"BINOM CO", "2", -5, 22},
      {"BINOM CO", "2.5", 5, 22}, {"BINOM CO", "6", 5, 23},
      {"BINOM CO", "2", 5, 0},    {"BINOM CO", "515", 1030, 7},
      {"1/X", "", 0, 3},          {"1/X", "", 2, 0},
      {"!", "", 170, 0},          {"!", "", 170.5, 7},  // the size test comes first
      {"!", "", 171, 7},          {"!", "", -1, 8},
      {"!", "", 2.5, 8},          {"!", "", 0, 0},
      {"ARCSIN", "", 1, 0},       {"ARCSIN", "", -1, 0},
      {"ARCSIN", "", 1.5, 12},    {"ARCCOS", "", -1.0001, 12},
      {"SQRT", "", -1, 13},       {"SQRT", "", 0, 0},
      {"CUBEROOT", "", -8, 19},   {"LN", "", 0, 15},
      {"LOG", "", -2, 15},        {"LOG", "", 0.5, 0},
      {"Y2", "", tiny, 18},       {"Y2", "", 0, 17},
      {"Y2", "", -3, 18},         {"Y2", "", 8.6543e-155, 0},
      {"Y9", "", 3.2e-34, 18},    {"Y9", "", 3.3e-34, 0},
      {"Y0", "", -3, 0},          {"Y1", "", -3, 0},
      {"Y0", "", 0, 17},          {"J2", "", 0, 0},
      {"SQRT", "9", -1, 13},  // a number beside a function is not this check's concern
      {"STR1", "", -1, 0},        {"", "", 0, 0},
  };
  const Memories m{};
  for (const auto& c : cases)
    EXPECT_EQ(checkOperatorEntry(c.op, c.number, c.previous, m), c.message)
        << c.previous << " " << c.op << " \"" << c.number << '"';
}

TEST(EntryChecks, ValuesThatBypassedEarlierChecksGiveAnAnswer) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Memories m{};
  for (double p : {inf, -inf, nan, 1e308, -1e308}) {
    for (const char* op : {"BINOM CO", "POISSON", "!", "Y5", "^", "LN"}) {
      const int a = checkOperatorEntry(op, "3", p, m);
      const int b = checkNumberEntry("3", op, p, m);
      EXPECT_GE(a, 0);
      EXPECT_GE(b, 0);
    }
  }
  EXPECT_EQ(checkOperatorEntry("!", "", inf, m), 7);
  EXPECT_EQ(checkOperatorEntry("!", "", nan, m), 8);
}

TEST(PreviousResult, LineAboveOrZero) {
  Session s;
  initSession(s);
  ASSERT_TRUE(growStore(s.lines, 20));
  s.lines.result(0) = 4.5;
  s.lines.result(1) = -2;
  EXPECT_EQ(previousResult(s, 0), 0.0);
  EXPECT_EQ(previousResult(s, 1), 4.5);
  EXPECT_EQ(previousResult(s, 2), -2.0);
}

}  // namespace
}  // namespace sumtrail
