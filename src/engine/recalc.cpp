/*
 * Evaluates the tape by passing one running value from line to line, trying each operator as a
 * function, then as a store, then as a binary operation on the line's number. An edit inside the
 * filled part repeats the whole tape, since later lines and memories may depend on it. An edit
 * beyond it evaluates its own line alone, starting from the result above.
 */
#include "engine/recalc.h"

#include <cstring>
#include <string_view>

#include "engine/binary.h"
#include "engine/functions.h"
#include "engine/memories.h"
#include "engine/number_entry.h"
#include "engine/operators.h"

namespace sumtrail {

RecalcOutcome recalculateAll(Session& s, const Settings& settings) {
  RecalcOutcome outcome;
  outcome.result = true;
  outcome.memories = true;
  // Totals and memories are rebuilt from zero, so values left by an earlier evaluation cannot be
  // counted twice.
  s.runningValue = 0.0;
  s.memories.fill(0.0);
  s.grandTotal = 0.0;
  LineStore& lines = s.lines;
  RunningDecimal carry;
  // The visit alternates operator and number cells and ends with the cell at
  // or beyond filledExtent; it never leaves the allocated lines.
  for (int i = 0; i < lines.capacity; ++i) {
    const std::string_view op = lines.opText(i);
    bool last = 3 * i + 1 >= s.filledExtent;
    const FunctionOutcome f = applyFunction(op, s.runningValue, settings.angleUnit, s.grandTotal);
    outcome.lastClass.isFunction = f != FunctionOutcome::NotAFunction;
    outcome.lastClass.isStore = false;
    if (f == FunctionOutcome::Zap) {
      outcome.zapReached = true;
      break;
    }
    // Stored before carriedPast, which may change the value handed to the next line, so this line
    // keeps the result it computed.
    lines.result(i) = s.runningValue;
    s.runningValue = carriedPast(op, s.runningValue);
    if (!outcome.lastClass.isFunction)
      outcome.lastClass.isStore = storeMemory(op, s.runningValue, s.memories, s.lastStoredMemory);
    if (last) break;
    if (outcome.lastClass.isFunction || outcome.lastClass.isStore) continue;
    last = 3 * i + 2 >= s.filledExtent;
    evaluateBinaryLine(op, lines.numText(i), s.runningValue, s.memories, carry);
    lines.result(i) = s.runningValue;
    if (last) break;
  }
  return outcome;
}

RecalcOutcome recalcAfterNumberEdit(Session& s, const Settings& settings, EditedCell cell) {
  if (cell.withinExtent) return recalculateAll(s, settings);
  const int line = cell.line;
  // A line outside the store gives an outcome with nothing to redraw and leaves the session
  // untouched.
  if (line < 0 || line >= s.lines.capacity) return {};
  s.runningValue = previousResult(s, line);
  evaluateBinaryLine(s.lines.opText(line), s.lines.numText(line), s.runningValue, s.memories);
  s.lines.result(line) = s.runningValue;
  RecalcOutcome outcome;
  outcome.result = true;
  outcome.lastClass = classifyOperator(s.lines.opText(line));
  return outcome;
}

RecalcOutcome recalcAfterOperatorEdit(Session& s, const Settings& settings, EditedCell cell,
                                      OperatorClass operatorClass) {
  if (cell.withinExtent) return recalculateAll(s, settings);
  const int line = cell.line;
  if (line < 0 || line >= s.lines.capacity) return {};
  RecalcOutcome outcome;
  outcome.lastClass = operatorClass;
  s.runningValue = previousResult(s, line);
  const std::string_view op = s.lines.opText(line);
  if (operatorClass.isFunction) {
    const FunctionOutcome f = applyFunction(op, s.runningValue, settings.angleUnit, s.grandTotal);
    outcome.zapReached = f == FunctionOutcome::Zap;
    s.lines.result(line) = s.runningValue;
    s.runningValue = carriedPast(op, s.runningValue);
    outcome.result = true;
    return outcome;
  }
  // Stores and binary operators both show the value from above here. A binary operator's number is
  // not applied in this path, and outcome.result stays false.
  s.lines.result(line) = s.runningValue;
  if (operatorClass.isStore && storeMemory(op, s.runningValue, s.memories, s.lastStoredMemory))
    outcome.storedMemory = s.lastStoredMemory;
  return outcome;
}

}  // namespace sumtrail
