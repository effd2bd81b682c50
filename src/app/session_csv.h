// A session as CSV (RFC 4180) for spreadsheets and scripts: a header row,
// then one row per worksheet line with its texts and its result.
#pragma once

#include <string>
#include <string_view>

#include "records/session.h"

namespace sumtrail {

inline constexpr std::string_view kCsvHeader = "line,operator,number,label,result";

// The text as one CSV field: quoted, with its quotes doubled, when it holds a
// comma, a quote or a line end, or begins or ends with a blank (which some
// readers would otherwise drop).
std::string csvField(std::string_view text);

// Lines 0 to lastLine of an evaluated session, numbered from 1, in UTF-8,
// every row ended by a line feed. The result is the shortest text that reads back
// as the same double.
std::string sessionCsv(const Session& session);

}  // namespace sumtrail
