// A worksheet given as its stored texts and results, for the listing tests:
// the listing reads only what the store holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/operand_cache.h"
#include "records/session.h"
#include "records/settings.h"

namespace sumtrail::test {

struct TapeLine {
  const char* op;
  const char* number;
  const char* label;
  double result;
};

inline void fillSession(Session& session, const std::vector<TapeLine>& tape) {
  initSession(session);
  EXPECT_TRUE(growStore(session.lines, static_cast<std::uint16_t>(tape.size() + 20)));
  int i = 0;
  for (const TapeLine& line : tape) {
    setLineTexts(session.lines, i, makeLineTexts(line.op, line.number, line.label));
    session.lines.result(i) = line.result;
    session.lastLine = i++;
  }
  session.filledExtent = lastFilledCell(session.lines, session.lastLine);
}

// A print title or header line: the text padded with blanks to 78.
inline std::string printLine(const std::string& text) { return text + std::string(78 - text.size(), ' '); }

}  // namespace sumtrail::test
