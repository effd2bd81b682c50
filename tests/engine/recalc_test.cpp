/*
 * Checks the engine's evaluation of a tape, both whole and after a single edit, by comparing line
 * results, memories, the running value and the flags of the returned RecalcOutcome. SessionBuilder
 * supplies the tape: its line() only stores texts, so each test that then types into a cell calls
 * recalculate() first, giving the edit evaluated values to start from. Partial evaluation is held
 * to one standard throughout: it must leave what a whole run over the same texts would leave.
 * Numbers are compared exactly, without a tolerance.
 */
#include "engine/recalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "session_builder.h"

namespace sumtrail {
namespace {

// The expected value must match to the last bit, and doubles cannot hold the larger factorials
// exactly, so each multiplication may round. The ascending order is therefore part of the
// expectation: another order could end in a neighbouring double.
double factorialOf115() {
  double p = 1;
  for (int i = 2; i <= 115; ++i) p *= i;
  return p;
}

// An empty string stands for a cell left blank. Both members are passed on as they are to
// SessionBuilder::line.
struct Line {
  const char* op;
  const char* number;
};

void build(SessionBuilder& b, const std::vector<Line>& lines) {
  for (const Line& l : lines) b.line(l.op, l.number);
}

// Only the listed lines are compared, so lines past the end of `results` go unchecked. A NaN can
// never match here, which is why WholeSessions has its own loop.
void expectResults(const SessionBuilder& b, const std::vector<double>& results) {
  for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(b.result(static_cast<int>(i)), results[i]) << "line " << i;
}

struct SessionCase {
  const char* name;
  std::vector<Line> lines;
  std::vector<double> results;
  std::vector<double> memories;  // M1, M2, ... as far as listed
};

TEST(Recalculation, WholeSessions) {
  // An operator without its number depends on its place. As the last line, {"*", ""} is still
  // waiting and keeps the 5 above it; with a line below, it counts as times 0, so the results are
  // 5, 0, 1.
  const SessionCase cases[] = {
      {"store and recall", {{"+", "5"}, {"*", "3"}, {"STR1", ""}, {"-", "M1"}}, {5, 15, 15, 0}, {15}},
      {"memory 3", {{"+", "5"}, {"STR3", ""}, {"+", "M3"}}, {5, 5, 10}, {0, 0, 5}},
      {"reference above the store reads 0", {{"+", "M4"}, {"+", "5"}, {"STR4", ""}}, {0, 5, 5}, {0, 0, 0, 5}},
      {"a memory stored twice",
       {{"+", "2"}, {"STR1", ""}, {"*", "10"}, {"STR1", ""}, {"+", "M1"}},
       {2, 2, 20, 20, 40},
       {20}},
      {"memory 10", {{"+", "7"}, {"STR10", ""}}, {7, 7}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7}},
      {"binary operator awaiting its number", {{"+", "5"}, {"*", ""}}, {5, 5}, {}},
      {"empty number inside the session", {{"+", "5"}, {"*", ""}, {"+", "1"}}, {5, 0, 1}, {}},
      {"number without an operator", {{"+", "5"}, {"", "7"}, {"+", "1"}}, {5, 5, 6}, {}},
      {"number beside a function is ignored", {{"+", "16"}, {"SQRT", "9"}, {"+", "1"}}, {16, 4, 5}, {}},
      {"number beside a store is ignored", {{"+", "3"}, {"STR2", "9"}, {"+", "M2"}}, {3, 3, 6}, {0, 3}},
      {"clear", {{"+", "7"}, {"CLEAR", ""}, {"+", "2"}}, {7, 0, 2}, {}},
      {"decimal-exact sums", {{"+", "0.1"}, {"+", "0.2"}, {"*", "10"}}, {0.1, 0.3, 3}, {}},
      {"whole after a product", {{"+", "1.15"}, {"*", "100"}, {"!", ""}}, {1.15, 115, factorialOf115()}, {}},
      {"degrees", {{"+", "90"}, {"SIN", ""}}, {90, 1}, {}},
      {"division by a memory that became 0", {{"+", "1"}, {"/", "M5"}, {"+", "2"}}, {1, INFINITY, INFINITY}, {}},
      {"square root of a negative value", {{"-", "4"}, {"SQRT", ""}, {"ABS", ""}}, {-4, NAN, NAN}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionBuilder b;
    build(b, c.lines);
    const RecalcOutcome outcome = b.recalculate();
    // A whole run reports both results and memories as changed, even for the cases that store
    // nothing.
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(outcome.memories);
    EXPECT_FALSE(outcome.zapReached);
    for (std::size_t i = 0; i < c.results.size(); ++i) {
      const double got = b.result(static_cast<int>(i));
      // NaN compares unequal to itself, so EXPECT_EQ would fail on a correct result.
      if (std::isnan(c.results[i]))
        EXPECT_TRUE(std::isnan(got)) << "line " << i;
      else
        EXPECT_EQ(got, c.results[i]) << "line " << i;
    }
    // All ten memories are checked, so a store that landed in the wrong one shows up as a nonzero
    // value. M1 is at index 0.
    for (std::size_t n = 0; n < 10; ++n)
      EXPECT_EQ(b.session.memories[n], n < c.memories.size() ? c.memories[n] : 0.0) << "M" << n + 1;
  }
}

TEST(Recalculation, ChangingAnEarlyLineReevaluatesEverything) {
  SessionBuilder b;
  build(b, {{"+", "5"}, {"*", "3"}, {"STR1", ""}, {"-", "M1"}});
  b.recalculate();
  const RecalcOutcome outcome = b.typeNumber(0, "2");
  EXPECT_TRUE(outcome.result);
  EXPECT_TRUE(outcome.memories);
  expectResults(b, {2, 6, 6, 0});
  EXPECT_EQ(b.memory(1), 6);
}

TEST(Recalculation, MemoriesStartEmptyOnEveryRun) {
  SessionBuilder b;
  build(b, {{"+", "M4"}, {"+", "5"}, {"STR4", ""}});
  b.recalculate();
  EXPECT_EQ(b.memory(4), 5);
  b.recalculate();
  EXPECT_EQ(b.result(0), 0);  // not the 5 the previous run left in memory 4
  expectResults(b, {0, 5, 5});
}

TEST(Recalculation, EmptySessionVisitsLineZeroOnly) {
  SessionBuilder b;
  // Nonzero values are planted so that a field set to 0 can be told from one left alone.
  b.session.lines.result(0) = 9;
  b.session.lines.result(1) = 7;
  b.session.runningValue = 3;
  b.recalculate();
  EXPECT_EQ(b.result(0), 0);
  EXPECT_EQ(b.result(1), 7);  // beyond filledExtent: not touched
  EXPECT_EQ(b.session.runningValue, 0);
}

TEST(Recalculation, LinesBeyondTheFilledPartKeepTheirResults) {
  SessionBuilder b;
  build(b, {{"+", "1"}, {"+", "2"}});
  b.session.lines.result(2) = 42;
  b.recalculate();
  expectResults(b, {1, 3, 42});
}

TEST(Recalculation, ClassDescribesTheLastLineVisited) {
  struct {
    std::vector<Line> lines;
    bool isFunction;
    bool isStore;
  } cases[] = {
      {{{"+", "4"}, {"STR2", ""}}, false, true},
      {{{"+", "4"}, {"SQRT", ""}}, true, false},
      {{{"SQRT", ""}, {"+", "4"}}, false, false},
      {{{"+", "4"}, {"J3", ""}, {"*", ""}}, false, false},
  };
  for (const auto& c : cases) {
    SessionBuilder b;
    build(b, c.lines);
    const RecalcOutcome outcome = b.recalculate();
    EXPECT_EQ(outcome.lastClass.isFunction, c.isFunction);
    EXPECT_EQ(outcome.lastClass.isStore, c.isStore);
  }
}

TEST(Recalculation, AngleUnitChangesTrigonometricLines) {
  SessionBuilder b;
  build(b, {{"+", "90"}, {"SIN", ""}});
  b.recalculate();
  EXPECT_EQ(b.result(1), 1);
  // A changed setting is no edit of a cell, so the whole tape is run again to apply it.
  b.settings.angleUnit = AngleUnit::Radians;
  b.recalculate();
  EXPECT_EQ(b.result(1), std::sin(90.0));
}

TEST(Recalculation, DeletedLineChangesTheLinesBelow) {
  SessionBuilder b;
  build(b, {{"+", "10"}, {"*", "2"}, {"+", "1"}});
  b.recalculate();
  expectResults(b, {10, 20, 21});
  // What deleting line 1 leaves: the lines below move up.
  SessionBuilder after;
  build(after, {{"+", "10"}, {"+", "1"}});
  after.session.lines.result(1) = 20;  // the stale result of the old line 1
  after.recalculate();
  expectResults(after, {10, 11});
}

// A new last line goes through two evaluations, one for its operator and one for its number. After
// "+" alone the line already holds the 5 handed down, but `result` stays false. SQRT needs no
// number, so its operator alone completes the line.
TEST(SingleLineEvaluation, NewLastLine) {
  SessionBuilder b;
  build(b, {{"+", "5"}});
  b.recalculate();

  RecalcOutcome o = b.typeOperator(1, "+");
  EXPECT_FALSE(o.result);  // the number is still to come: nothing is shown
  EXPECT_FALSE(o.memories);
  EXPECT_EQ(o.storedMemory, 0);
  EXPECT_EQ(b.result(1), 5);

  o = b.typeNumber(1, "0.25");
  EXPECT_TRUE(o.result);
  EXPECT_FALSE(o.memories);
  EXPECT_EQ(b.result(1), 5.25);
  EXPECT_EQ(b.session.runningValue, 5.25);

  o = b.typeOperator(2, "SQRT");
  EXPECT_TRUE(o.result);
  EXPECT_EQ(b.result(2), std::sqrt(5.25));
}

// The function works on the running value, and its result replaces that value for the next line.
TEST(SingleLineEvaluation, FunctionAfterSixteen) {
  SessionBuilder b;
  build(b, {{"+", "16"}});
  b.recalculate();
  const RecalcOutcome o = b.typeOperator(1, "SQRT");
  EXPECT_TRUE(o.result);
  EXPECT_FALSE(o.memories);
  EXPECT_EQ(b.result(1), 4);
  EXPECT_EQ(b.session.runningValue, 4);
}

// With no lines below to be affected, the outcome names the one memory in storedMemory and leaves
// `memories` false. `result` is false too, since a store passes the 15 on unchanged.
TEST(SingleLineEvaluation, StoreOnANewLastLineRedrawsOnlyThatMemory) {
  SessionBuilder b;
  build(b, {{"+", "5"}, {"*", "3"}});
  b.recalculate();
  const RecalcOutcome o = b.typeOperator(2, "STR5");
  EXPECT_EQ(o.storedMemory, 5);
  EXPECT_FALSE(o.memories);
  EXPECT_FALSE(o.result);
  EXPECT_EQ(b.memory(5), 15);
  EXPECT_EQ(b.result(2), 15);
  // The appended line reads what a full run would give it.
  b.typeOperator(3, "+");
  const RecalcOutcome n = b.typeNumber(3, "M5");
  EXPECT_TRUE(n.result);
  EXPECT_EQ(b.result(3), 30);
}

TEST(SingleLineEvaluation, StoreInTheMiddleReevaluatesEverything) {
  SessionBuilder b;
  build(b, {{"+", "5"}, {"", ""}, {"+", "M5"}});
  b.recalculate();
  EXPECT_EQ(b.result(2), 5);
  const RecalcOutcome o = b.typeOperator(1, "STR5");
  EXPECT_TRUE(o.memories);
  EXPECT_TRUE(o.result);
  EXPECT_EQ(o.storedMemory, 0);
  expectResults(b, {5, 5, 10});
  EXPECT_EQ(b.memory(5), 5);
}

TEST(SingleLineEvaluation, ReplacingTheOnlyStoreEmptiesItsMemory) {
  SessionBuilder b;
  build(b, {{"+", "5"}, {"STR2", ""}, {"+", "M2"}});
  b.recalculate();
  EXPECT_EQ(b.memory(2), 5);
  b.typeOperator(1, "ABS");
  EXPECT_EQ(b.memory(2), 0);
  expectResults(b, {5, 5, 5});
}

// A labelled last line whose store or total was replaced by an operator
// that waits for its number is held back with a message; the number typed
// then lies past the filled part and is evaluated on its line alone. The
// memory or total the line no longer makes must be gone for the lines below.
struct ReplacedEffectCase {
  const char* name;
  const char* replaced;  // the line's first operator, evaluated as typed
  const char* readerOp;  // the line appended after it, reading what it made
  const char* readerNumber;
  double readerResult;  // as a whole evaluation gives it
};

TEST(SingleLineEvaluation, AStoreOrTotalReplacedOnTheLastLineNoLongerCounts) {
  const ReplacedEffectCase cases[] = {
      {"store", "STR1", "+", "M1", 12},
      {"total", "TOTAL", "GT", "", 0},
  };
  for (const ReplacedEffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    SessionBuilder b;
    build(b, {{"+", "7"}});
    b.recalculate();
    b.typeOperator(1, c.replaced);
    // The label and the operator are stored without evaluation, so typeNumber is the first
    // evaluation to meet the replaced line.
    b.storeLabel(1, "note");
    b.storeOperator(1, "+");
    b.typeNumber(1, "5");
    EXPECT_EQ(b.result(1), 12);
    EXPECT_EQ(b.memory(1), 0);
    EXPECT_EQ(b.session.grandTotal, 0);
    b.typeOperator(2, c.readerOp);
    if (c.readerNumber[0] != 0) b.typeNumber(2, c.readerNumber);
    EXPECT_EQ(b.result(2), c.readerResult);
  }
}

// An edit within the tape is evaluated from its line down to the first line
// where the running value handed on, the memories and the grand total are
// what they were; the lines below keep their results, which are those a
// whole evaluation gives.
struct ReachCase {
  const char* what;
  std::vector<Line> lines;
  int line;            // the number typed in this line
  const char* number;  //
  // The count includes the edited line and the line at which evaluation finds nothing different
  // any more.
  int linesEvaluated;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReachCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.what; }

class EvaluationReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(EvaluationReach, GoesAsFarAsTheEditReaches) {
  const ReachCase& c = GetParam();
  SessionBuilder b;
  build(b, c.lines);
  b.recalculate();
  const RecalcOutcome o = b.typeNumber(c.line, c.number);
  // The count shows that evaluation stopped where it may; the comparison with `whole` below shows
  // that it did not stop too early. Neither check is enough alone.
  EXPECT_EQ(o.linesEvaluated, c.linesEvaluated);
  EXPECT_TRUE(o.result);
  EXPECT_TRUE(o.memories);
  // The same tape evaluated whole.
  std::vector<Line> edited = c.lines;
  edited[static_cast<std::size_t>(c.line)].number = c.number;
  SessionBuilder whole;
  build(whole, edited);
  const RecalcOutcome w = whole.recalculate();
  for (int i = 0; i < static_cast<int>(c.lines.size()); ++i) EXPECT_EQ(b.result(i), whole.result(i)) << "line " << i;
  for (int m = 1; m <= 10; ++m) EXPECT_EQ(b.memory(m), whole.memory(m)) << "M" << m;
  EXPECT_EQ(b.session.grandTotal, whole.session.grandTotal);
  EXPECT_EQ(b.session.runningValue, whole.session.runningValue);
  EXPECT_EQ(o.lastClass.isFunction, w.lastClass.isFunction);
  EXPECT_EQ(o.lastClass.isStore, w.lastClass.isStore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationReach,
    ::testing::Values(
        ReachCase{"a CLEAR ends it",
                  {{"+", "1"}, {"+", "2"}, {"*", "3"}, {"CLEAR", ""}, {"+", "4"}, {"+", "5"}, {"SQRT", ""}},
                  1,
                  "7",
                  3},
        ReachCase{"a TOTAL ends it, and only the totals below are summed again",
                  {{"+", "1"}, {"+", "2"}, {"TOTAL", ""}, {"+", "4"}, {"TOTAL", ""}, {"+", "5"}},
                  0,
                  "3",
                  3},
        ReachCase{"the same value spelled otherwise ends it at the next line",
                  {{"+", "12.5"}, {"*", "2"}, {"+", "1"}, {"SQRT", ""}},
                  0,
                  "12.50",
                  2},
        ReachCase{"a memory stored before the CLEAR carries it past",
                  {{"+", "1"}, {"STR1", ""}, {"CLEAR", ""}, {"+", "2"}, {"+", "M1"}, {"ABS", ""}},
                  0,
                  "5",
                  6},
        ReachCase{"the memory stored again as it was ends it",
                  {{"+", "1"}, {"STR1", ""}, {"CLEAR", ""}, {"+", "2"}, {"STR1", ""}, {"+", "M1"}, {"ABS", ""}},
                  0,
                  "5",
                  5},
        ReachCase{"the grand total takes it up again at the GT",
                  {{"+", "1"}, {"TOTAL", ""}, {"CLEAR", ""}, {"+", "2"}, {"GT", ""}, {"+", "1"}, {"SQRT", ""}},
                  0,
                  "5",
                  5},
        ReachCase{"a sign of zero is a difference", {{"+", "1"}, {"*", "0"}, {"1/X", ""}, {"+", "2"}}, 0, "-1", 4}));

TEST(EvaluationReach, ALineChangedAndNotEvaluatedIsNotPassedOver) {
  SessionBuilder b;
  build(b, {{"+", "1"}, {"+", "2"}, {"CLEAR", ""}, {"+", "3"}, {"+", "4"}, {"ABS", ""}});
  b.recalculate();
  // Line 4's number changes while its line is held back by a message (the
  // main loop evaluates nothing then), and line 0 is evaluated afterwards.
  b.storeNumber(4, "40");
  const RecalcOutcome o = b.typeNumber(0, "10");
  EXPECT_EQ(o.linesEvaluated, 6);
  expectResults(b, {10, 12, 0, 3, 43, 43});
}

TEST(EvaluationReach, AnEditBelowTheChangedLinesStartsAtTheFirstOfThem) {
  SessionBuilder b;
  build(b, {{"+", "1"}, {"+", "2"}, {"+", "3"}, {"CLEAR", ""}, {"+", "4"}, {"+", "5"}});
  b.recalculate();
  b.storeNumber(1, "20");
  const RecalcOutcome o = b.typeNumber(4, "40");
  EXPECT_EQ(o.linesEvaluated, 5) << "lines 1 to 5";
  expectResults(b, {1, 21, 24, 0, 40, 45});
}

TEST(EvaluationReach, LinesPutInAfterAnOperatorAloneApplyItWithTheNumberZero) {
  SessionBuilder b;
  build(b, {{"+", "5"}, {"BINOM CO", ""}});
  b.recalculate();
  expectResults(b, {5, 5});
  // A line pasted or undeleted after the end, or an undo that gives the tape
  // back the line below: line 1's number cell now lies within the filled
  // part, as the first line changed's neighbour above.
  Session& s = b.session;
  setLineTexts(s.lines, 2, makeLineTexts("+", "1"));
  s.lastLine = 2;
  s.filledExtent = 3 * 2 + 2;
  const RecalcOutcome o = recalcChangedLines(s, b.settings);
  EXPECT_EQ(o.linesEvaluated, 2);
  expectResults(b, {5, 1, 2});
  EXPECT_EQ(s.runningValue, 2);
}

// The engine only reports the ZAP; the worksheet clears the tape.
TEST(Zap, EvaluationStopsAtTheZapLine) {
  SessionBuilder b;
  for (int i = 0; i < 30; ++i) b.line("+", "1");
  b.line("ZAP");
  for (int i = 0; i < 9; ++i) b.line("+", "2");
  b.line("STR1");
  const RecalcOutcome o = b.recalculate();
  EXPECT_TRUE(o.zapReached);
  EXPECT_TRUE(o.lastClass.isFunction);
  EXPECT_EQ(b.session.runningValue, 0);
  EXPECT_EQ(b.result(29), 30);
  EXPECT_EQ(b.result(31), 0) << "lines below the ZAP are not evaluated";
  EXPECT_EQ(b.memory(1), 0) << "the store after ZAP is never reached";
  EXPECT_EQ(b.session.lastLine, 40) << "the tape itself is left to the caller";
}

TEST(Zap, TypedOnANewLastLineOrWithinTheTape) {
  SessionBuilder b;
  build(b, {{"+", "5"}, {"STR1", ""}});
  b.recalculate();
  const RecalcOutcome last = b.typeOperator(2, "ZAP");
  EXPECT_TRUE(last.zapReached);
  EXPECT_TRUE(last.result);
  EXPECT_EQ(b.result(2), 0);

  SessionBuilder c;
  for (int i = 0; i < 40; ++i) c.line("+", "1");
  c.recalculate();
  const RecalcOutcome within = c.typeOperator(30, "ZAP");
  EXPECT_TRUE(within.zapReached);
  EXPECT_EQ(c.result(29), 30);
}

}  // namespace
}  // namespace sumtrail
