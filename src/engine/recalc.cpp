// Every evaluation goes down the tape with the same step per line, from the
// operand each line's texts were read into (engine/operand_cache.h). A whole
// evaluation starts at line 0; an evaluation after an edit starts at the
// first line changed since the last one, from the state the lines above it
// left, and ends where the state handed down equals what the last
// evaluation handed down there: every line below then gives what it gave.
//
// The state a line hands on is the running value (0 after a TOTAL line),
// the ten memories and the grand total. The decimal carried with the running
// value is not part of it: when known it is exactly the shortest decimal of
// the running value (see engine/decimal.cpp), so it only spares a conversion
// and no result depends on it; an evaluation may start without it.
#include "engine/recalc.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/binary.h"
#include "engine/decimal.h"
#include "engine/functions.h"
#include "engine/number_entry.h"
#include "engine/operators.h"

namespace sumtrail {

namespace {

// What the evaluation hands from line to line.
struct Trail {
  double running = 0.0;
  Memories memories{};
  double grandTotal = 0.0;
  RunningDecimal carry;
};

enum class LineEnd {
  Next,  // the evaluation goes on with the next line
  Last,  // the line held the last cell of the filled part
  Zap,   // a ZAP line: nothing more is evaluated
};

struct LineStep {
  OperatorClass lineClass;
  LineEnd end = LineEnd::Next;
};

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool isMemoryEffect(LineEffect e) { return e >= 1 && e <= 10; }

LineEffect effectOf(const LineOperand& o) {
  switch (o.op) {
    case OperatorCode::Store:
      return o.order;
    case OperatorCode::Total:
      return kAddedToGrandTotal;
    case OperatorCode::GrandTotal:
      return kTookGrandTotal;
    default:
      return kNoEffect;
  }
}

// The running value a line with this effect and result hands the next one.
double handedOn(LineEffect effect, double result) { return effect == kAddedToGrandTotal ? 0.0 : result; }

// One line: the operator cell, then the number cell unless the operator is a
// function or a store. The evaluation ends with the cell at or beyond
// filledExtent.
LineStep evaluateLine(LineStore& lines, std::int32_t i, std::int32_t filledExtent, AngleUnit unit, Trail& t) {
  const LineOperand& o = lines.operands[i];
  LineStep step;
  const FunctionOutcome f = applyFunction(o.op, o.order, t.running, unit, t.grandTotal);
  step.lineClass.isFunction = f != FunctionOutcome::NotAFunction;
  if (f == FunctionOutcome::Zap) {
    step.end = LineEnd::Zap;
    return step;
  }
  lines.results[i] = t.running;
  lines.effects[i] = effectOf(o);
  t.running = carriedPast(o.op, t.running);
  if (o.op == OperatorCode::Store) {
    t.memories[static_cast<std::size_t>(o.order - 1)] = t.running;
    step.lineClass.isStore = true;
  }
  if (3 * i + 1 >= filledExtent) {
    step.end = LineEnd::Last;
    return step;
  }
  if (step.lineClass.isFunction || step.lineClass.isStore) return step;
  evaluateBinaryLine(o, t.running, t.memories, t.carry);
  lines.results[i] = t.running;
  if (3 * i + 2 >= filledExtent) step.end = LineEnd::Last;
  return step;
}

// The state lines 0 to start - 1 hand line `start`, from what the last
// evaluation left on them: the result of the line above, each memory's
// last store, the totals since the last GT line.
Trail trailBefore(const LineStore& lines, std::int32_t start) {
  Trail t;
  if (start <= 0) return t;
  t.running = handedOn(lines.effects[start - 1], lines.results[start - 1]);
  unsigned found = 0;
  std::int32_t totalsFrom = 0;
  for (std::int32_t i = start - 1; i >= 0; --i) {
    const LineEffect e = lines.effects[i];
    if (isMemoryEffect(e) && (found & (1u << (e - 1))) == 0) {
      found |= 1u << (e - 1);
      t.memories[static_cast<std::size_t>(e - 1)] = lines.results[i];
    } else if (e == kTookGrandTotal && totalsFrom == 0) {
      totalsFrom = i + 1;
    }
  }
  // Summed in the order the evaluation summed them, so to the same bits.
  for (std::int32_t i = totalsFrom; i < start; ++i)
    if (lines.effects[i] == kAddedToGrandTotal) t.grandTotal = decimalSum(t.grandTotal, lines.results[i]);
  return t;
}

// The line where an evaluation of the whole tape ends: the one holding the
// cell at filledExtent, or the next one when that cell is the number of a
// function or store line, whose number the evaluation passes over.
std::int32_t endLine(const LineStore& lines, std::int32_t filledExtent) {
  const std::int32_t k = filledExtent <= 1 ? 0 : (filledExtent - 1) / 3;
  if (3 * k + 1 >= filledExtent) return k;
  const OperatorClass c = classOf(lines.operands[k].op);
  if ((c.isFunction || c.isStore) && k + 1 < lines.capacity) return k + 1;
  return k;
}

// The state the last evaluation handed down, followed beside the new one
// from what it left on each line before the new one overwrites it, and what
// of the two differs.
class PreviousTrail {
 public:
  explicit PreviousTrail(const Trail& start) : memories_(start.memories), grandTotal_(start.grandTotal) {}

  // Line i's effect and result as the last evaluation left them, and the new
  // evaluation's trail after the line.
  void follow(LineEffect oldEffect, double oldResult, LineEffect newEffect, const Trail& now) {
    if (isMemoryEffect(oldEffect)) {
      memories_[static_cast<std::size_t>(oldEffect - 1)] = oldResult;
      compareMemory(oldEffect, now);
    } else if (oldEffect == kAddedToGrandTotal) {
      grandTotal_ = decimalSum(grandTotal_, oldResult);
    } else if (oldEffect == kTookGrandTotal) {
      grandTotal_ = 0.0;
    }
    if (isMemoryEffect(newEffect)) compareMemory(newEffect, now);
    if (isTotalEffect(oldEffect) || isTotalEffect(newEffect))
      grandTotalDiffers_ = !sameBits(grandTotal_, now.grandTotal);
    running_ = handedOn(oldEffect, oldResult);
  }

  bool matches(const Trail& now) const { return matchesBesideGrandTotal(now) && !grandTotalDiffers_; }
  bool matchesBesideGrandTotal(const Trail& now) const {
    return memoriesDiffer_ == 0 && sameBits(running_, now.running);
  }

 private:
  static bool isTotalEffect(LineEffect e) { return e == kAddedToGrandTotal || e == kTookGrandTotal; }

  void compareMemory(LineEffect e, const Trail& now) {
    const auto k = static_cast<std::size_t>(e - 1);
    const unsigned bit = 1u << k;
    if (sameBits(memories_[k], now.memories[k]))
      memoriesDiffer_ &= ~bit;
    else
      memoriesDiffer_ |= bit;
  }

  Memories memories_;
  double grandTotal_;
  double running_ = 0.0;
  unsigned memoriesDiffer_ = 0;
  bool grandTotalDiffers_ = false;
};

// A line past the changed ones that the running value and the memories
// reach as they reached it the last time gives what it gave, whatever the
// grand total (only a GT line reads it): its result and effect stand, and
// the trail goes on from them.
void replayLine(const LineStore& lines, std::int32_t i, Trail& t) {
  const LineEffect e = lines.effects[i];
  const double result = lines.results[i];
  if (isMemoryEffect(e))
    t.memories[static_cast<std::size_t>(e - 1)] = result;
  else if (e == kAddedToGrandTotal)
    t.grandTotal = decimalSum(t.grandTotal, result);
  t.running = handedOn(e, result);
}

void endWith(Session& s, const Trail& t, std::int32_t line) {
  s.runningValue = t.running;
  s.memories = t.memories;
  s.grandTotal = t.grandTotal;
  s.lines.markEvaluated(line);
}

// Evaluates from line `start` to the end of the filled part, or, when
// mayStop, up to the first line past every changed one where the state
// handed down equals the last evaluation's; where only the grand total
// differs, the lines down to the next GT line keep their results and only
// the totals are summed again. Either way the results, memories, grand
// total and running value are those of an evaluation of the whole tape.
RecalcOutcome evaluateFrom(Session& s, const Settings& settings, std::int32_t start, bool mayStop) {
  LineStore& lines = s.lines;
  RecalcOutcome outcome;
  outcome.result = true;
  outcome.memories = true;
  const std::int32_t end = endLine(lines, s.filledExtent);
  // An edit below the end (a cell emptied there) changes nothing evaluated.
  start = std::min(start, end);
  Trail t = trailBefore(lines, start);
  PreviousTrail previous(t);
  // Lines down to changedLast may give something else than before (and what
  // the last evaluation left on a line that was moved belongs to another), and
  // past evaluatedLast the last evaluation left nothing to compare with.
  const std::int32_t compareFrom = lines.changedLast + 1;
  const std::int32_t compareTo = lines.evaluatedLast;
  bool replaying = false;
  bool stopped = false;
  // The visit never leaves the allocated lines.
  for (std::int32_t i = start; i < lines.capacity && !stopped; ++i) {
    const LineEffect oldEffect = lines.effects[i];
    const double oldResult = lines.results[i];
    if (replaying && oldEffect != kTookGrandTotal && i <= compareTo) {
      replayLine(lines, i, t);
      previous.follow(oldEffect, oldResult, oldEffect, t);
      if (i == end) {
        outcome.lastClass = classOf(lines.operands[i].op);
        endWith(s, t, i);
        return outcome;
      }
      stopped = previous.matches(t);
      continue;
    }
    replaying = false;
    const LineStep step = evaluateLine(lines, i, s.filledExtent, settings.angleUnit, t);
    outcome.lastClass = step.lineClass;
    ++outcome.linesEvaluated;
    if (step.end == LineEnd::Zap) {
      outcome.zapReached = true;
      endWith(s, t, i - 1);
      // Should the tape not be cleared, the next evaluation comes to this
      // line again, and what lies below it is not known.
      lines.changedFirst = i;
      lines.changedLast = std::max(i, compareFrom - 1);
      return outcome;
    }
    if (step.end == LineEnd::Last) {
      endWith(s, t, i);
      return outcome;
    }
    if (!mayStop) continue;
    if (i > compareTo) {
      mayStop = false;
      continue;
    }
    previous.follow(oldEffect, oldResult, lines.effects[i], t);
    if (i < compareFrom) continue;
    stopped = previous.matches(t);
    if (!stopped && previous.matchesBesideGrandTotal(t)) {
      replaying = true;
      t.carry = RunningDecimal{};
    }
  }
  if (!stopped) {
    lines.markEvaluated(lines.capacity - 1);
    return outcome;
  }
  // Every line below gives what it gave, down to the same end: the running
  // value, memories and grand total the session holds are the ones the last
  // evaluation ended with, and stay.
  outcome.lastClass = classOf(lines.operands[end].op);
  lines.markEvaluated(lines.evaluatedLast);
  return outcome;
}

// The first line an evaluation after an edit of line `edited` must start at.
std::int32_t firstToEvaluate(const LineStore& lines, std::int32_t edited) {
  return std::max(0, std::min({edited, lines.changedFirst, lines.evaluatedLast + 1}));
}

// A cell beyond the filled part brings the cells before it into it. A binary
// line above it without a number may have been evaluated while its number
// cell lay beyond the filled part, as its operator alone (the result of the
// line above); an evaluation of the whole tape now applies it with the
// number 0. It is evaluated again at the next evaluation within the tape.
void noteLineAboveAgain(LineStore& lines, std::int32_t line, std::int32_t filledExtent) {
  const std::int32_t above = line - 1;
  if (above < 0 || 3 * above + 2 > filledExtent || lines.num(above)[0] != 0) return;
  const OperatorCode op = lines.operands[above].op;
  const OperatorClass c = classOf(op);
  if (op != OperatorCode::Nothing && !c.isFunction && !c.isStore) lines.noteChanged(above);
}

// After the line of a cell beyond the filled part was evaluated alone, from
// the result of the line above: the evaluations have caught up with it, and
// with every change when it was the only one. Lines changed before it and not
// evaluated since stay to be evaluated, and so do lines between it and the
// last line evaluated (a blank line put in after the end).
void markLineEvaluated(LineStore& lines, std::int32_t line) {
  if (line > lines.evaluatedLast + 1) {
    lines.noteChanged(lines.evaluatedLast + 1);
    lines.noteChanged(line);
  } else if (lines.changedFirst >= line && lines.changedLast <= line) {
    lines.markEvaluated(line);
  } else {
    lines.evaluatedLast = std::max(lines.evaluatedLast, line);
  }
}

// The memories and the grand total the session holds are those the last
// evaluation handed down. When it went as far as this line and the line
// stored a memory or made a total, they still hold what the line made as it
// stood then (its operator was replaced on a line held back by a message):
// the line alone cannot be evaluated from them.
bool holdsEffectOf(const LineStore& lines, std::int32_t line) {
  return lines.evaluatedLast >= line && lines.effects[line] != kNoEffect;
}

}  // namespace

double resultAfter(const Session& s, std::int32_t line) {
  const LineStore& lines = s.lines;
  if (lines.capacity == 0) return 0.0;
  line = std::min(line, endLine(lines, s.filledExtent));
  return line >= 0 ? lines.result(line) : 0.0;
}

RecalcOutcome recalculateAll(Session& s, const Settings& settings) { return evaluateFrom(s, settings, 0, false); }

RecalcOutcome recalcChangedLines(Session& s, const Settings& settings) {
  // Lines put in after the end, or an undo or redo that gives the filled
  // part back its larger extent, bring the number cell of the line above
  // into it, as a cell stored beyond the filled part does.
  noteLineAboveAgain(s.lines, firstToEvaluate(s.lines, s.lines.changedFirst), s.filledExtent);
  // Asked again: the line above may have just been noted as changed.
  return evaluateFrom(s, settings, firstToEvaluate(s.lines, s.lines.changedFirst), true);
}

RecalcOutcome recalcAfterNumberEdit(Session& s, const Settings& settings, EditedCell cell) {
  LineStore& lines = s.lines;
  const int line = cell.line;
  if (line < 0 || line >= lines.capacity) return {};
  if (cell.withinExtent || holdsEffectOf(lines, line))
    return evaluateFrom(s, settings, firstToEvaluate(lines, line), true);
  noteLineAboveAgain(lines, line, s.filledExtent);
  const LineOperand& o = lines.operand(line);
  s.runningValue = previousResult(s, line);
  RunningDecimal unknown;
  evaluateBinaryLine(o, s.runningValue, s.memories, unknown);
  lines.result(line) = s.runningValue;
  lines.effects[line] = effectOf(o);
  markLineEvaluated(lines, line);
  RecalcOutcome outcome;
  outcome.result = true;
  outcome.lastClass = classOf(o.op);
  outcome.linesEvaluated = 1;
  return outcome;
}

RecalcOutcome recalcAfterOperatorEdit(Session& s, const Settings& settings, EditedCell cell,
                                      OperatorClass operatorClass) {
  LineStore& lines = s.lines;
  const int line = cell.line;
  if (line < 0 || line >= lines.capacity) return {};
  if (cell.withinExtent || holdsEffectOf(lines, line))
    return evaluateFrom(s, settings, firstToEvaluate(lines, line), true);
  noteLineAboveAgain(lines, line, s.filledExtent);
  const LineOperand& o = lines.operand(line);
  RecalcOutcome outcome;
  outcome.lastClass = operatorClass;
  outcome.linesEvaluated = 1;
  s.runningValue = previousResult(s, line);
  if (operatorClass.isFunction) {
    const FunctionOutcome f = applyFunction(o.op, o.order, s.runningValue, settings.angleUnit, s.grandTotal);
    outcome.zapReached = f == FunctionOutcome::Zap;
    lines.result(line) = s.runningValue;
    s.runningValue = carriedPast(o.op, s.runningValue);
    outcome.result = true;
  } else {
    lines.result(line) = s.runningValue;
    if (operatorClass.isStore && o.op == OperatorCode::Store) {
      s.memories[static_cast<std::size_t>(o.order - 1)] = s.runningValue;
      outcome.storedMemory = o.order;
    }
  }
  lines.effects[line] = effectOf(o);
  if (outcome.zapReached) {
    // As in evaluateFrom: should the tape not be cleared, the ZAP line is
    // evaluated again.
    lines.evaluatedLast = std::min(lines.evaluatedLast, line - 1);
    lines.noteChanged(line);
  } else {
    markLineEvaluated(lines, line);
  }
  return outcome;
}

}  // namespace sumtrail
