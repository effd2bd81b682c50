// Evaluation of the session, top to bottom like a paper tape.
#pragma once

#include "records/session.h"
#include "records/settings.h"

namespace sumtrail {

// What an evaluation changed, so the worksheet can redraw just that.
struct RecalcOutcome {
  bool result = false;    // the result window needs redrawing
  bool memories = false;  // all ten memory windows need redrawing
  int storedMemory = 0;   // 1..10: only that memory's window needs redrawing
  bool zapped = false;    // ZAP replaced the session: redraw the page, counters and name
};

RecalcOutcome recalculateAll(Session& session, const Settings& settings, PrintSetup& print);
RecalcOutcome recalcAfterNumberEdit(Session& session, const Settings& settings, PrintSetup& print);
RecalcOutcome recalcAfterOperatorEdit(Session& session, const Settings& settings, PrintSetup& print);

}  // namespace sumtrail
