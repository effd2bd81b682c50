// Evaluation of the session, top to bottom like a paper tape.
#pragma once

#include <algorithm>
#include <cstdint>

#include "records/session.h"
#include "records/settings.h"

namespace sumtrail {

// What an evaluation changed, so the worksheet can redraw just that.
struct RecalcOutcome {
  bool result = false;    // the result window needs redrawing
  bool memories = false;  // all ten memory windows need redrawing
  int storedMemory = 0;   // 1..10: only that memory's window needs redrawing
  // The evaluation reached a ZAP line and went no further: the caller clears
  // the tape (the lines above it are evaluated, the ZAP line's result is 0).
  bool zapReached = false;
  // The class of the last line the evaluation visited: the edited line when
  // only that line was evaluated, otherwise the line where the evaluation of
  // the whole tape ended (the end of the filled part, or the ZAP line).
  OperatorClass lastClass;
  // How many lines the evaluation went over: what the benchmarks and tests
  // see of how early it stopped.
  std::int32_t linesEvaluated = 0;
};

// The cell whose operator or number text was just stored.
struct EditedCell {
  std::int32_t line = 0;
  // The cell lay within the filled part of the tape before the edit, so the
  // change can reach every line below it; otherwise it extends the tape by
  // its own line alone.
  bool withinExtent = false;
};

// The result after line `line` as the last evaluation left the tape. Lines
// past the last one an evaluation visits (a last line that holds only a
// label, the line after the last) carry the result before them, whatever
// their own slot holds; 0 before the first line and without a store.
double resultAfter(const Session& session, std::int32_t line);
// The answer of the whole calculation, which the result window shows: the
// result after the last line, or the first line's slot when there is none.
inline double finalResult(const Session& session) { return resultAfter(session, std::max(session.lastLine, 0)); }

// Evaluates every line from the first, memories included: after a change of
// the angle unit, and for lines read from a file.
[[nodiscard]] RecalcOutcome recalculateAll(Session& session, const Settings& settings);
// After lines were stored (put in, taken out): from the first line changed
// since the last evaluation, as far as the change reaches. The outcome is
// that of recalculateAll.
[[nodiscard]] RecalcOutcome recalcChangedLines(Session& session, const Settings& settings);
// After a number or operator text was stored: when the cell lay within the
// filled part, from the edited line (or a line changed before it) as far as
// the change reaches, with the outcome of recalculateAll; otherwise only the
// edited line (in the same way, with that outcome, when the memories or the
// grand total still hold what the line made before its operator was
// replaced). An operator edit passes the class of the new operator text.
[[nodiscard]] RecalcOutcome recalcAfterNumberEdit(Session& session, const Settings& settings, EditedCell cell);
[[nodiscard]] RecalcOutcome recalcAfterOperatorEdit(Session& session, const Settings& settings, EditedCell cell,
                                                    OperatorClass operatorClass);

}  // namespace sumtrail
