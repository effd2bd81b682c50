// A description of one change of the tape's lines, as the tape edits return
// it: enough to say what happened and to put it back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/session.h"

namespace sumtrail {

enum class TapeChangeKind {
  Cell,     // one cell's text was stored
  Insert,   // lines were put in before `line`
  Delete,   // lines were taken out from `line` on
  Clear,    // ZAP: every line was taken out
  Replace,  // a resumed session's lines took the place of all the lines
};

struct TapeChange {
  TapeChangeKind kind = TapeChangeKind::Cell;
  // The cell's line, or the first line put in or taken out.
  std::int32_t line = 0;
  // Cell: the column and its text before and after. Clear: oldText is the
  // name of the session cleared, which ZAP leaves untitled.
  Column column = Column::Operator;
  std::string oldText;
  std::string newText;
  // Insert: the lines put in; Delete and Clear: the lines taken out.
  std::vector<LineTexts> lines;
};

}  // namespace sumtrail
