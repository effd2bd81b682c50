/*
 * Runs tables of cell texts through the checks made on a line of the tape. isValidNumber judges
 * only how a number is spelled. checkNumberEntry and checkOperatorEntry weigh operator, number,
 * previous result and memories together and return one MessageId, None when there is nothing to
 * report. These two take operator and number in opposite order, so a new call needs care. The last
 * test covers previousResult, which finds the value a line starts from in the stored lines above
 * it.
 */
#include "engine/number_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "support/message_print.h"

namespace sumtrail {
namespace {

TEST(NumberGrammar, AcceptedAndRefusedTexts) {
  // Unfinished texts count as numbers here: "1E", "1E+" and "-." pass, although a lone "-", "+" or
  // "." does not. A sign may even follow exponent digits, as in "1E5-3", but only with another
  // digit after it, since "1E5+3-" is refused. Memories run from M1 to M10 without a leading zero
  // or a sign.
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
  MessageId message;
};

TEST(NumberEntryCheck, MessagesInOrder) {
  using M = MessageId;
  // Zero is judged by value, so "0.000", "-0" and a memory holding 0 count like "0", while an
  // empty number passes with /, ^ and POISSON. The BINOM CO rows bracket the range of a double:
  // 1000 over 500 is about 2.7e299 and fits, 1030 over 515 is about 2.9e308 and exceeds the limit
  // near 1.8e308. NET% reports only the exact value -100, however it is written; -99.99 passes.
  const EntryCase cases[] = {
      {"/", "0", 7, M::DivisionByZero},
      {"/", "0.000", 7, M::DivisionByZero},
      {"/", "", 7, M::None},
      {"/", "M2", 7, M::DivisionByZero},  // memory 2 holds 0
      {"/", "4", 7, M::None},
      {"^", "-2", 0, M::ZeroToNegativePower},
      {"^", "M3", 0, M::ZeroToNegativePower},  // memory 3 holds -2
      {"^", "0", 0, M::ZeroToPowerZero},
      {"^", "-0", 0, M::ZeroToPowerZero},
      {"^", "", 0, M::None},
      {"^", "0.5", -8, M::NegativeToFractionalPower},
      {"^", "3", -8, M::None},
      {"^", "-2", -8, M::None},
      {"POISSON", "0", 3, M::PoissonParameter},
      {"POISSON", "-1", 3, M::PoissonParameter},
      {"POISSON", "", 3, M::None},
      {"POISSON", "2", -3.5, M::None},  // the previous result is the operator's concern
      {"BINOM CO", "2", 5, M::None},
      {"BINOM CO", "6", 5, M::BinomialOrder},
      {"BINOM CO", "2.5", 5, M::BinomialWholeNumbers},
      {"BINOM CO", "-1", 5, M::BinomialWholeNumbers},
      {"BINOM CO", "", 5, M::None},            // an empty number counts as 0
      {"BINOM CO", "", -1, M::BinomialOrder},  // and 0 > -1
      {"BINOM CO", "500", 1000, M::None},
      {"BINOM CO", "515", 1030, M::ResultTooLarge},
      {"BINOM CO", "600", 1200, M::ResultTooLarge},
      {"+", "0", 0, M::None},
      {"", "5", 0, M::None},
      {"NET%", "-100", 119, M::DivisionByZero},
      {"NET%", "-1E2", 119, M::DivisionByZero},
      {"NET%", "-99.99", 119, M::None},
      {"NET%", "", 119, M::None},
      {"-%", "100", 119, M::None},
      {"ROUND", "2", 2.675, M::None},
      {"ROUND", "-12", 1, M::None},
      {"ROUND", "12", 1, M::None},
      {"ROUND", "20E-1", 1, M::None},  // 2
      {"ROUND", "", 1, M::None},       // 0 places
      {"ROUND", "2.5", 1, M::RoundPlaces},
      {"ROUND", "13", 1, M::RoundPlaces},
      {"ROUND", "-13", 1, M::RoundPlaces},
      {"ROUND", "1E-400", 1, M::RoundPlaces},  // not whole, though its double is 0
      {"ROUND", "1E400", 1, M::RoundPlaces},
      {"ROUND", "M2", 1, M::None},         // memory 2 holds 0
      {"ROUND", "M3", 1, M::None},         // -2
      {"ROUND", "M4", 1, M::RoundPlaces},  // 0.5
  };
  // Memories are numbered from 1 but indexed from 0, so m[2] is M3 and m[3] is M4; M2 keeps the 0
  // from the initialization.
  Memories m{};
  m[2] = -2;
  m[3] = 0.5;
  for (const auto& c : cases)
    EXPECT_EQ(checkNumberEntry(c.number, c.op, c.previous, m), c.message)
        << c.previous << " " << c.op << " \"" << c.number << '"';
}

TEST(OperatorEntryCheck, MessagesInOrder) {
  using M = MessageId;
  // For small x, Y2 is close to -4/(pi x^2), which at 1e-160 is about -1.3e320 and beyond a
  // double. The Y rows below stand on both sides of that limit: Y2 at 8.6543e-155 has a size of
  // about 1.7e308 and passes, Y9 at 3.2e-34 would reach about 1.87e308 and is refused, and at
  // 3.3e-34 it is about 1.42e308. Exactly 0 has its own message, which comes before the magnitude
  // test.
  const double tiny = 1e-160;
  // A row that breaks two rules fixes which message wins, so reordering the tests inside the check
  // shows up here. For "!" the limit is 170, because 171! is about 1.2e309 and no longer fits a
  // double.
  const EntryCase cases[] = {
      {"/", "0", 7, M::DivisionByZero},
      {"/", "", 7, M::None},
      {"^", "-2", 0, M::ZeroToNegativePower},
      {"^", "0.5", -8, M::NegativeToFractionalPower},
      {"^", "0", 0, M::ZeroToPowerZero},
      {"^", "", 0, M::None},
      {"POISSON", "0", 3, M::PoissonParameter},
      {"POISSON", "2", -1, M::PoissonWholeNumbers},
      {"POISSON", "2", 2.5, M::PoissonWholeNumbers},
      {"POISSON", "2", 3, M::None},
      {"POISSON", "0", -1, M::PoissonParameter},  // the number test comes first
      {"BINOM CO", "2", 5.5, M::BinomialWholeNumbers},
      {"BINOM CO", "2", -5, M::BinomialWholeNumbers},
      {"BINOM CO", "2.5", 5, M::BinomialWholeNumbers},
      {"BINOM CO", "6", 5, M::BinomialOrder},
      {"BINOM CO", "2", 5, M::None},
      {"BINOM CO", "515", 1030, M::ResultTooLarge},
      {"1/X", "", 0, M::ReciprocalOfZero},
      {"1/X", "", 2, M::None},
      {"!", "", 170, M::None},
      {"!", "", 170.5, M::ResultTooLarge},  // the size test comes first
      {"!", "", 171, M::ResultTooLarge},
      {"!", "", -1, M::FactorialDomain},
      {"!", "", 2.5, M::FactorialDomain},
      {"!", "", 0, M::None},
      {"ARCSIN", "", 1, M::None},
      {"ARCSIN", "", -1, M::None},
      {"ARCSIN", "", 1.5, M::ArcDomain},
      {"ARCCOS", "", -1.0001, M::ArcDomain},
      {"SQRT", "", -1, M::SquareRootOfNegative},
      {"SQRT", "", 0, M::None},
      {"CUBEROOT", "", -8, M::CubeRootOfNegative},
      {"LN", "", 0, M::LogDomain},
      {"LOG", "", -2, M::LogDomain},
      {"LOG", "", 0.5, M::None},
      {"Y2", "", tiny, M::MagnitudeTooLarge},
      {"Y2", "", 0, M::BesselYAtZero},
      {"Y2", "", -3, M::MagnitudeTooLarge},
      {"Y2", "", 8.6543e-155, M::None},
      {"Y9", "", 3.2e-34, M::MagnitudeTooLarge},
      {"Y9", "", 3.3e-34, M::None},
      {"Y0", "", -3, M::None},
      {"Y1", "", -3, M::None},
      {"Y0", "", 0, M::BesselYAtZero},
      {"J2", "", 0, M::None},
      {"SQRT", "9", -1, M::SquareRootOfNegative},  // a number beside a function is not this check's concern
      {"NET%", "-100", 5, M::DivisionByZero},
      {"NET%", "19", 5, M::None},
      {"ROUND", "0.5", 5, M::RoundPlaces},
      {"ROUND", "-2", 5, M::None},
      {"TOTAL", "", -1, M::None},
      {"GT", "", 0, M::None},
      {"STR1", "", -1, M::None},
      {"", "", 0, M::None},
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
      // What matters here is that both checks return with a message number below kMessageCount,
      // not which message it is.
      const MessageId a = checkOperatorEntry(op, "3", p, m);
      const MessageId b = checkNumberEntry("3", op, p, m);
      EXPECT_LT(static_cast<int>(a), kMessageCount);
      EXPECT_LT(static_cast<int>(b), kMessageCount);
    }
  }
  EXPECT_EQ(checkOperatorEntry("!", "", inf, m), MessageId::ResultTooLarge);
  // A NaN fails every ordered comparison, so it cannot be caught as larger than 170 and ends at
  // the domain message, while infinity is stopped by the size test.
  EXPECT_EQ(checkOperatorEntry("!", "", nan, m), MessageId::FactorialDomain);
}

TEST(PreviousResult, LineAboveOrZeroAfterATotal) {
  Session s;
  initSession(s);
  // The store must have room before any line is written, so a failed growth ends the test here.
  ASSERT_TRUE(growStore(s.lines, 20));
  // Results and operators are planted directly and nothing is evaluated, so the answers below can
  // only come from the stored fields of the line above.
  s.lines.result(0) = 4.5;
  s.lines.result(1) = -2;
  std::strcpy(s.lines.op(2), "TOTAL");
  s.lines.result(2) = -2;
  std::strcpy(s.lines.op(3), "GT");
  s.lines.result(3) = 7;
  EXPECT_EQ(previousResult(s, 0), 0.0);
  EXPECT_EQ(previousResult(s, 1), 4.5);
  EXPECT_EQ(previousResult(s, 2), -2.0);
  EXPECT_EQ(previousResult(s, 3), 0.0) << "the line after a TOTAL starts from 0";
  EXPECT_EQ(previousResult(s, 4), 7.0) << "the line after a GT goes on from the grand total";
}

}  // namespace
}  // namespace sumtrail
