#include "worksheet/tape_edits.h"

#include <cstring>
#include <utility>

namespace sumtrail {

namespace {

struct Slot {
  char* text;
  int width;
};

Slot slotOf(LineStore& lines, std::int32_t line, Column column) {
  switch (column) {
    case Column::Operator:
      return {lines.op(line), kOperatorWidth};
    case Column::Number:
      return {lines.num(line), kNumberWidth};
    case Column::Label:
      break;
  }
  return {lines.label(line), kLabelWidth};
}

bool blanksOnly(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// After lines moved, the bookkeeping follows from the texts.
void recountLines(Session& s) {
  s.filledExtent = lastFilledCell(s.lines, s.lastLine);
  s.pageCount = pagesFor(s.lastLine);
  s.modified = true;
}

std::vector<LineTexts> linesOf(const Session& s) {
  std::vector<LineTexts> lines;
  lines.reserve(static_cast<std::size_t>(s.lastLine + 1));
  for (std::int32_t i = 0; i <= s.lastLine; ++i) lines.push_back(lineTexts(s.lines, i));
  return lines;
}

}  // namespace

TapeChange storeCell(Session& s, Column column, std::string_view text) {
  const std::int32_t line = s.cursor.line;
  const Slot slot = slotOf(s.lines, line, column);
  TapeChange change;
  change.kind = TapeChangeKind::Cell;
  change.line = line;
  change.column = column;
  change.oldText.assign(slot.text, strnlen(slot.text, static_cast<std::size_t>(slot.width)));
  // Labels never affect the calculation, and one of blanks alone is none.
  if (column == Column::Label && !text.empty() && blanksOnly(text)) text = {};
  if (text.size() > static_cast<std::size_t>(slot.width)) text = text.substr(0, static_cast<std::size_t>(slot.width));
  std::memset(slot.text, 0, static_cast<std::size_t>(slot.width) + 1);
  if (!text.empty()) std::memcpy(slot.text, text.data(), text.size());
  change.newText = std::string(text);
  s.modified = true;
  if (column != Column::Label) updateExtent(s, slot.text);
  return change;
}

TapeChange insertLine(Session& s, std::int32_t line, const LineTexts& texts) {
  for (std::int32_t i = s.lastLine; i >= line; --i) setLineTexts(s.lines, i + 1, lineTexts(s.lines, i));
  setLineTexts(s.lines, line, texts);
  ++s.lastLine;
  recountLines(s);
  return TapeChange{TapeChangeKind::Insert, line, Column::Operator, {}, {}, {texts}};
}

TapeChange insertLines(Session& s, std::int32_t line, std::vector<LineTexts> lines) {
  const auto count = static_cast<std::int32_t>(lines.size());
  if (count == 0) return TapeChange{TapeChangeKind::Insert, line, Column::Operator, {}, {}, {}};
  for (std::int32_t i = s.lastLine; i >= line; --i) setLineTexts(s.lines, i + count, lineTexts(s.lines, i));
  for (std::int32_t k = 0; k < count; ++k) setLineTexts(s.lines, line + k, lines[static_cast<std::size_t>(k)]);
  s.lastLine += count;
  recountLines(s);
  return TapeChange{TapeChangeKind::Insert, line, Column::Operator, {}, {}, std::move(lines)};
}

TapeChange deleteLine(Session& s, std::int32_t line) {
  TapeChange change{TapeChangeKind::Delete, line, Column::Operator, {}, {}, {lineTexts(s.lines, line)}};
  for (std::int32_t i = line + 1; i <= s.lastLine; ++i) setLineTexts(s.lines, i - 1, lineTexts(s.lines, i));
  setLineTexts(s.lines, s.lastLine, LineTexts{});
  --s.lastLine;
  recountLines(s);
  return change;
}

std::optional<TapeChange> clearTape(Session& s, PrintSetup& print) {
  // The new lines are made before the old ones go, so a failure keeps them.
  LineStore fresh;
  fresh.blockLimit = s.lines.blockLimit;
  if (!growStore(fresh, 20)) return std::nullopt;
  TapeChange change{TapeChangeKind::Clear, 0, Column::Operator, {}, {}, linesOf(s)};
  s.lines = std::move(fresh);
  blankWorksheet(s);
  blankPrintTitles(print);
  return change;
}

std::optional<TapeChange> clearIfZapReached(Session& s, PrintSetup& print, const RecalcOutcome& outcome) {
  if (!outcome.zapReached) return std::nullopt;
  return clearTape(s, print);
}

TapeChange replaceTape(Session& s, SessionFileContents&& contents, const std::string& path) {
  initSession(s);
  s.lines = std::move(contents.lines);
  s.lastLine = contents.lastLine;
  s.filledExtent = contents.filledExtent;
  s.pageCount = contents.pageCount;
  s.sessionPath = path;
  return TapeChange{TapeChangeKind::Replace, 0, Column::Operator, {}, {}, {}};
}

}  // namespace sumtrail
