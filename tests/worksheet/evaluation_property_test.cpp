// Random tapes and random edits made as the worksheet makes them (the tape
// edits, the line status, the evaluation the main loop asks for; pastes of
// several lines; undo and redo of the steps recorded in a history, as Ctrl-Z
// and Ctrl-Y take them back and make them again), each step done twice: once
// as the program does it, evaluating from the changed lines and stopping
// where nothing further changes, and once evaluating every line from the
// first on every edit within the tape, walked here from the texts alone. After every step the two must agree to the
// bit: every line's result, the memories, the grand total, the running value, what the evaluation reports and the
// messages an entry would get.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/binary.h"
#include "engine/functions.h"
#include "engine/number_entry.h"
#include "engine/operators.h"
#include "engine/recalc.h"
#include "records/session.h"
#include "records/settings.h"
#include "records/tape_history.h"
#include "worksheet/movement.h"
#include "worksheet/tape_edits.h"

namespace sumtrail::test {
namespace {

// --- The reference: every line from the first, read from its texts ---------

RecalcOutcome wholeFromTexts(Session& s, AngleUnit unit) {
  RecalcOutcome outcome;
  outcome.result = outcome.memories = true;
  s.runningValue = 0.0;
  s.memories.fill(0.0);
  s.grandTotal = 0.0;
  RunningDecimal carry;
  for (int i = 0; i < s.lines.capacity; ++i) {
    const std::string_view op = s.lines.opText(i);
    bool last = 3 * i + 1 >= s.filledExtent;
    const FunctionOutcome f = applyFunction(op, s.runningValue, unit, s.grandTotal);
    outcome.lastClass = {f != FunctionOutcome::NotAFunction, false};
    ++outcome.linesEvaluated;
    if (f == FunctionOutcome::Zap) {
      outcome.zapReached = true;
      break;
    }
    s.lines.result(i) = s.runningValue;
    s.runningValue = carriedPast(op, s.runningValue);
    if (!outcome.lastClass.isFunction && storeNumber(op) != 0) {
      s.memories[static_cast<std::size_t>(storeNumber(op) - 1)] = s.runningValue;
      outcome.lastClass.isStore = true;
    }
    if (last) break;
    if (outcome.lastClass.isFunction || outcome.lastClass.isStore) continue;
    last = 3 * i + 2 >= s.filledExtent;
    evaluateBinaryLine(op, s.lines.numText(i), s.runningValue, s.memories, carry);
    s.lines.result(i) = s.runningValue;
    if (last) break;
  }
  return outcome;
}

// A cell beyond the filled part: its line alone.
RecalcOutcome lineFromTexts(Session& s, AngleUnit unit, int line, Column column) {
  RecalcOutcome outcome;
  const std::string_view op = s.lines.opText(line);
  const OperatorClass c = classifyOperator(op);
  outcome.lastClass = c;
  outcome.linesEvaluated = 1;
  s.runningValue = previousResult(s, line);
  if (column == Column::Number) {
    evaluateBinaryLine(op, s.lines.numText(line), s.runningValue, s.memories);
    s.lines.result(line) = s.runningValue;
    outcome.result = true;
  } else if (c.isFunction) {
    outcome.zapReached = applyFunction(op, s.runningValue, unit, s.grandTotal) == FunctionOutcome::Zap;
    s.lines.result(line) = s.runningValue;
    s.runningValue = carriedPast(op, s.runningValue);
    outcome.result = true;
  } else {
    s.lines.result(line) = s.runningValue;
    if (c.isStore) {
      s.memories[static_cast<std::size_t>(storeNumber(op) - 1)] = s.runningValue;
      outcome.storedMemory = storeNumber(op);
    }
  }
  return outcome;
}

// --- Drawing texts ------------------------------------------------------------

class Draw {
 public:
  explicit Draw(std::uint32_t seed) : random_(seed) {}

  int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(random_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::string op() {
    static const std::vector<std::string> kBinary = {"+",        "+",       "-", "-",  "*",  "/",    "^",
                                                     "BINOM CO", "POISSON", "%", "+%", "-%", "NET%", "ROUND"};
    static const std::vector<std::string> kAlone = {
        "ABS",    "SQRT",   "CUBEROOT", "1/X",  "!",    "EXP",  "LN",    "LOG",  "SIN",  "COS",  "TAN",   "ARCSIN",
        "ARCCOS", "ARCTAN", "SINH",     "COSH", "TANH", "J0",   "J5",    "J99",  "Y0",   "Y3",   "CLEAR", "CLEAR",
        "TOTAL",  "TOTAL",  "GT",       "STR1", "STR2", "STR3", "STR10", "STR1", "STR2", "STR5", "STR7",  "STR9"};
    const int k = upTo(99);
    if (k < 55) return pick(kBinary);
    if (k < 92) return pick(kAlone);
    if (k < 99) return "";
    return chance(0.3) ? "ZAP" : "";
  }

  std::string number() {
    const int k = upTo(99);
    if (k < 12) return "M" + std::to_string(1 + upTo(9));
    if (k < 16) return "";
    if (k < 22) return pick({"0", "-0", ".5", "5.", "+3", "1E-400", "1E400", "-2.5", "100", "12"});
    std::string t;
    if (chance(0.2)) t += '-';
    const int whole = upTo(5);
    for (int i = 0; i < whole; ++i) t += static_cast<char>('0' + upTo(9));
    if (whole == 0 || chance(0.5)) {
      t += '.';
      const int places = upTo(4) + (whole == 0 ? 1 : 0);
      for (int i = 0; i < places; ++i) t += static_cast<char>('0' + upTo(9));
    }
    if (chance(0.12)) {
      t += 'E';
      if (chance(0.5)) t += '-';
      t += std::to_string(upTo(chance(0.2) ? 420 : 30));
    }
    return t.size() <= static_cast<std::size_t>(kNumberWidth) ? t : t.substr(0, kNumberWidth);
  }

  // The same number spelled another way, when there is room: an edit that
  // keeps the value.
  static std::string respelled(std::string t) {
    if (t.empty() || t.front() == 'M' || t.size() >= static_cast<std::size_t>(kNumberWidth)) return t;
    if (t.find('E') != std::string::npos) return t.front() == '-' || t.front() == '+' ? t : "+" + t;
    return t + (t.find('.') != std::string::npos ? "0" : ".");
  }

  std::string label() { return chance(0.5) ? "" : "note" + std::to_string(upTo(99)); }

 private:
  std::string pick(const std::vector<std::string>& v) { return v[static_cast<std::size_t>(upTo(int(v.size()) - 1))]; }

  std::mt19937 random_;
};

// --- Two worksheets in step -----------------------------------------------------

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

class Worksheets {
 public:
  Worksheets() {
    initSettings(settings_);
    initPrintSetup(print_);
    for (Session* s : {&fast_, &slow_}) {
      initSession(*s);
      EXPECT_TRUE(growStore(s->lines, 20));
    }
    history_.reset(shapeOf(fast_));
  }

  const Session& fast() const { return fast_; }
  std::int32_t lastLine() const { return fast_.lastLine; }
  // The store can take another line.
  bool roomForALine() const { return fast_.lines.capacity < 4090 || freeLines(fast_) > 3; }
  std::string opText(int line) const { return std::string(fast_.lines.opText(line)); }
  std::string numText(int line) const { return std::string(fast_.lines.numText(line)); }

  // The main loop's pass over one cell: store the text, take the line's
  // status, evaluate when the line is in order.
  void editCell(int line, Column column, const std::string& text) {
    keepRoom();
    bool within = false;
    std::optional<TapeChange> change;
    for (Session* s : {&fast_, &slow_}) {
      placeCursor(*s, line, column);
      within = s->cursor.cellNumber <= s->filledExtent;
      change = storeCell(*s, column, text);
    }
    // Only a changed text is stored, and recorded.
    if (change) history_.record(std::move(*change), shapeOf(fast_));
    const bool pending = line == insertedLine_;
    insertedLine_ = -1;
    if (column == Column::Label) return;
    const OperatorClass c = classifyOperator(fast_.lines.opText(line));
    if (lineStatus(fast_, line, c, pending) != MessageId::None) {
      if (pending) insertedLine_ = line;
      return;
    }
    const EditedCell cell{line, within};
    const RecalcOutcome f = column == Column::Operator ? recalcAfterOperatorEdit(fast_, settings_, cell, c)
                                                       : recalcAfterNumberEdit(fast_, settings_, cell);
    const RecalcOutcome s =
        within ? wholeFromTexts(slow_, settings_.angleUnit) : lineFromTexts(slow_, settings_.angleUnit, line, column);
    settle(f, s);
  }

  void insertBlank(int line) {
    keepRoom();
    for (Session* s : {&fast_, &slow_}) record(insertLine(*s, line), *s);
    insertedLine_ = line;
  }

  void undelete(int line, const LineTexts& texts) {
    keepRoom();
    for (Session* s : {&fast_, &slow_}) record(insertLine(*s, line, texts), *s);
    insertedLine_ = -1;
    settle(recalcChangedLines(fast_, settings_), wholeFromTexts(slow_, settings_.angleUnit));
  }

  void remove(int line) {
    if (line > fast_.lastLine || fast_.filledExtent == 0) return;
    for (Session* s : {&fast_, &slow_}) record(deleteLine(*s, line), *s);
    insertedLine_ = -1;
    settle(recalcChangedLines(fast_, settings_), wholeFromTexts(slow_, settings_.angleUnit));
  }

  // Lines pasted in before `line`, as many as the store takes with its three
  // free lines kept, in one change.
  void paste(int line, std::vector<LineTexts> lines) {
    for (Session* s : {&fast_, &slow_})
      while (freeLines(*s) < static_cast<int>(lines.size()) + 3 && growStore(s->lines, 10)) {
      }
    lines.resize(static_cast<std::size_t>(std::clamp(freeLines(fast_) - 3, 0, static_cast<int>(lines.size()))));
    if (lines.empty()) return;
    for (Session* s : {&fast_, &slow_}) record(insertLines(*s, line, lines), *s);
    insertedLine_ = -1;
    settle(recalcChangedLines(fast_, settings_), wholeFromTexts(slow_, settings_.angleUnit));
  }

  // Ctrl-Z and Ctrl-Y: the changes of one step taken back (the last first)
  // or made again, then evaluated as after any edit. A ZAP the evaluation
  // reaches then stood unevaluated before the step, and stays.
  void undo() {
    if (!history_.canUndo()) return;
    const HistoryStep& step = history_.undo();
    for (Session* s : {&fast_, &slow_})
      for (auto c = step.changes.rbegin(); c != step.changes.rend(); ++c) ASSERT_TRUE(takeBack(*s, *c));
    afterHistoryStep();
  }
  void redo() {
    if (!history_.canRedo()) return;
    const HistoryStep& step = history_.redo();
    for (Session* s : {&fast_, &slow_})
      for (const RecordedChange& c : step.changes) ASSERT_TRUE(makeAgain(*s, c));
    afterHistoryStep();
  }

  void switchAngleUnit() {
    settings_.angleUnit = settings_.angleUnit == AngleUnit::Degrees ? AngleUnit::Radians : AngleUnit::Degrees;
    settle(recalculateAll(fast_, settings_), wholeFromTexts(slow_, settings_.angleUnit));
  }

  // Everything an evaluation leaves, compared to the bit.
  void expectSame(const std::string& where) const {
    ASSERT_EQ(fast_.lastLine, slow_.lastLine) << where;
    ASSERT_EQ(fast_.filledExtent, slow_.filledExtent) << where;
    ASSERT_EQ(fast_.lines.capacity, slow_.lines.capacity) << where;
    for (int i = 0; i < fast_.lines.capacity; ++i)
      ASSERT_TRUE(sameBits(fast_.lines.result(i), slow_.lines.result(i)))
          << where << ": line " << i << " " << fast_.lines.result(i) << " against " << slow_.lines.result(i);
    for (std::size_t m = 0; m < 10; ++m)
      ASSERT_TRUE(sameBits(fast_.memories[m], slow_.memories[m])) << where << ": M" << m + 1;
    ASSERT_TRUE(sameBits(fast_.grandTotal, slow_.grandTotal)) << where << ": grand total";
    ASSERT_TRUE(sameBits(fast_.runningValue, slow_.runningValue)) << where << ": running value";
  }

  // The messages an entry on `line` would get from the values above it.
  void expectSameMessages(int line, const std::string& op, const std::string& number, const std::string& where) const {
    const auto messages = [&](const Session& s) {
      const double p = previousResult(s, line);
      return std::pair{checkOperatorEntry(op, s.lines.numText(line), p, s.memories),
                       checkNumberEntry(number, s.lines.opText(line), p, s.memories)};
    };
    ASSERT_EQ(messages(fast_), messages(slow_)) << where << ": line " << line;
  }

  // Evaluations of more than a new last line, and those of them that went
  // over fewer lines than the whole tape.
  int evaluations = 0;
  int shorter = 0;
  // Undo and redo steps taken, and pastes.
  int historySteps = 0;
  int pastes = 0;

 private:
  void keepRoom() {
    for (Session* s : {&fast_, &slow_})
      while (freeLines(*s) < 3 && growStore(s->lines, 10)) {
      }
  }

  static void placeCursor(Session& s, int line, Column column) { sumtrail::placeCursor(s.cursor, line, column); }

  // Both sessions make the same change; the history keeps one of them.
  void record(TapeChange change, const Session& s) {
    if (&s == &fast_) history_.record(std::move(change), shapeOf(fast_));
  }

  void afterHistoryStep() {
    insertedLine_ = -1;
    ++historySteps;
    settle(recalcChangedLines(fast_, settings_), wholeFromTexts(slow_, settings_.angleUnit), false);
  }

  void settle(const RecalcOutcome& f, const RecalcOutcome& s, bool clearAtZap = true) {
    if (s.linesEvaluated > 1) {
      ++evaluations;
      if (f.linesEvaluated < s.linesEvaluated) ++shorter;
    }
    EXPECT_EQ(f.result, s.result);
    EXPECT_EQ(f.memories, s.memories);
    EXPECT_EQ(f.storedMemory, s.storedMemory);
    EXPECT_EQ(f.zapReached, s.zapReached);
    EXPECT_EQ(f.lastClass.isFunction, s.lastClass.isFunction);
    EXPECT_EQ(f.lastClass.isStore, s.lastClass.isStore);
    if (f.zapReached && clearAtZap) {
      // The clearing is undone together with the change that reached it.
      std::optional<TapeChange> cleared;
      for (Session* x : {&fast_, &slow_}) {
        cleared = clearIfZapReached(*x, print_, f);
        EXPECT_TRUE(cleared.has_value());
      }
      if (cleared) history_.recordWithLast(std::move(*cleared), shapeOf(fast_));
    }
  }

  Session fast_;
  Session slow_;
  Settings settings_;
  PrintSetup print_;
  TapeHistory history_;
  int insertedLine_ = -1;
};

// Types a tape line by line at its end, as a user does.
void typeLines(Worksheets& w, Draw& draw, int count) {
  for (int n = 0; n < count && w.roomForALine(); ++n) {
    const int line = w.lastLine() + 1;
    const std::string op = draw.op();
    if (op == "ZAP") continue;
    w.editCell(line, Column::Operator, op.empty() ? "+" : op);
    if (!classifyOperator(w.opText(line)).isFunction && !classifyOperator(w.opText(line)).isStore)
      w.editCell(line, Column::Number, draw.number());
  }
}

// One random step anywhere in the tape.
void randomStep(Worksheets& w, Draw& draw) {
  const int k = draw.upTo(99);
  const int line = draw.upTo(w.lastLine() + 1);
  const bool newLine = line > w.lastLine();
  if (k < 40) {
    // The number cell of the line after the last is out of the cursor's reach.
    const std::string old = w.numText(line);
    const std::string text = draw.chance(0.3) ? Draw::respelled(old) : draw.number();
    if (text != old && !newLine) w.editCell(line, Column::Number, text);
  } else if (k < 78) {
    const std::string text = draw.op();
    if (text != w.opText(line) && (!newLine || w.roomForALine())) w.editCell(line, Column::Operator, text);
  } else if (k < 81) {
    if (!newLine) w.editCell(line, Column::Label, draw.label());
  } else if (k < 86) {
    if (w.roomForALine()) w.insertBlank(line);
  } else if (k < 90) {
    if (w.roomForALine()) w.undelete(line, makeLineTexts(draw.op(), draw.number(), draw.label()));
  } else if (k < 95) {
    w.remove(line);
  } else if (k < 97) {
    ++w.pastes;
    // A pasted line has a binary operator and a number.
    std::vector<LineTexts> lines;
    for (int n = 1 + draw.upTo(draw.chance(0.1) ? 60 : 5); n > 0; --n) {
      std::string op = draw.op();
      while (op.empty() || classifyOperator(op).isFunction || classifyOperator(op).isStore) op = draw.op();
      std::string number = draw.number();
      while (number.empty()) number = draw.number();
      lines.push_back(makeLineTexts(op, number, draw.label()));
    }
    w.paste(line, std::move(lines));
  } else {
    w.switchAngleUnit();
  }
  // Now and then a run of undos, then as many redos or fewer.
  if (draw.chance(0.08)) {
    const int back = 1 + draw.upTo(6);
    for (int n = 0; n < back; ++n) w.undo();
    for (int n = draw.upTo(back); n > 0; --n) w.redo();
  }
}

struct Round {
  std::uint32_t seed;
  int typedLines;
  int steps;
};

TEST(EvaluationProperty, AnEvaluationThatStopsEarlyLeavesWhatAWholeEvaluationLeaves) {
  std::vector<Round> rounds;
  for (std::uint32_t r = 0; r < 150; ++r) rounds.push_back({20270101 + r, 5 + static_cast<int>(r % 50), 80});
  // Long tapes, up to the last line the store holds.
  for (std::uint32_t r = 0; r < 3; ++r) rounds.push_back({20270901 + r, 4100, 150});
  int evaluations = 0;
  int shorter = 0;
  int historySteps = 0;
  int pastes = 0;
  for (const Round& round : rounds) {
    Draw draw(round.seed);
    Worksheets w;
    typeLines(w, draw, round.typedLines);
    w.expectSame("seed " + std::to_string(round.seed) + " typed");
    if (HasFatalFailure()) return;
    for (int step = 0; step < round.steps; ++step) {
      randomStep(w, draw);
      const std::string where = "seed " + std::to_string(round.seed) + " step " + std::to_string(step);
      w.expectSame(where);
      const int line = draw.upTo(w.lastLine() + 1);
      w.expectSameMessages(line, draw.op(), draw.number(), where);
      if (HasFatalFailure() || HasFailure()) return;
    }
    evaluations += w.evaluations;
    shorter += w.shorter;
    historySteps += w.historySteps;
    pastes += w.pastes;
  }
  // The draw reaches the evaluations that stop early, and often, and the
  // undos, redos and pastes.
  EXPECT_GT(shorter, evaluations / 3) << shorter << " of " << evaluations;
  EXPECT_GT(historySteps, 3000) << historySteps;
  EXPECT_GT(pastes, 150) << pastes;
}

}  // namespace
}  // namespace sumtrail::test
