#include "engine/recalc.h"

#include <cstring>
#include <string_view>

#include "engine/binary.h"
#include "engine/functions.h"
#include "engine/memories.h"
#include "engine/number_entry.h"

namespace sumtrail {

namespace {

// ZAP: a new blank session, evaluated no further. Should the new lines not be
// had, the session stays as it was and only the evaluation ends.
void zap(Session& session, PrintSetup& print, RecalcOutcome& outcome) {
  if (!zapSession(session, print)) return;
  session.restart = true;
  outcome.zapped = true;
}

}  // namespace

RecalcOutcome recalculateAll(Session& s, const Settings& settings, PrintSetup& print) {
  RecalcOutcome outcome;
  outcome.result = true;
  outcome.memories = true;
  s.runningValue = 0.0;
  s.memories.fill(0.0);
  LineStore& lines = s.lines;
  RunningDecimal carry;
  // The visit alternates operator and number cells and ends with the cell at
  // or beyond filledExtent; it never leaves the allocated lines.
  for (int i = 0; i < lines.capacity; ++i) {
    const std::string_view op = lines.opText(i);
    bool last = 3 * i + 1 >= s.filledExtent;
    const FunctionOutcome f = applyFunction(op, s.runningValue, settings.angleUnit);
    s.currentClass.isFunction = f != FunctionOutcome::NotAFunction;
    s.currentClass.isStore = false;
    if (f == FunctionOutcome::Zap) {
      zap(s, print, outcome);
      break;
    }
    lines.result(i) = s.runningValue;
    if (!s.currentClass.isFunction)
      s.currentClass.isStore = storeMemory(op, s.runningValue, s.memories, s.lastStoredMemory);
    if (last) break;
    if (s.currentClass.isFunction || s.currentClass.isStore) continue;
    last = 3 * i + 2 >= s.filledExtent;
    evaluateBinaryLine(op, lines.numText(i), s.runningValue, s.memories, carry);
    lines.result(i) = s.runningValue;
    if (last) break;
  }
  return outcome;
}

RecalcOutcome recalcAfterNumberEdit(Session& s, const Settings& settings, PrintSetup& print) {
  if (s.editWithinExtent) return recalculateAll(s, settings, print);
  const int line = s.cursor.line;
  if (line < 0 || line >= s.lines.capacity) return {};
  s.runningValue = previousResult(s, line);
  evaluateBinaryLine(s.lines.opText(line), s.lines.numText(line), s.runningValue, s.memories);
  s.lines.result(line) = s.runningValue;
  RecalcOutcome outcome;
  outcome.result = true;
  return outcome;
}

RecalcOutcome recalcAfterOperatorEdit(Session& s, const Settings& settings, PrintSetup& print) {
  if (s.editWithinExtent) return recalculateAll(s, settings, print);
  const int line = s.cursor.line;
  if (line < 0 || line >= s.lines.capacity) return {};
  RecalcOutcome outcome;
  s.runningValue = previousResult(s, line);
  const std::string_view op = s.lines.opText(line);
  if (s.currentClass.isFunction) {
    if (applyFunction(op, s.runningValue, settings.angleUnit) == FunctionOutcome::Zap) zap(s, print, outcome);
    // After a ZAP the cursor stands on line 0 of the new session, which takes the 0.
    s.lines.result(s.cursor.line) = s.runningValue;
    outcome.result = true;
    return outcome;
  }
  s.lines.result(line) = s.runningValue;
  if (s.currentClass.isStore && storeMemory(op, s.runningValue, s.memories, s.lastStoredMemory))
    outcome.storedMemory = s.lastStoredMemory;
  return outcome;
}

}  // namespace sumtrail
