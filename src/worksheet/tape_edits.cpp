#include "worksheet/tape_edits.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/operand_cache.h"

namespace sumtrail {

namespace {

struct Slot {
  char* text;
  int width;
};

Slot slotOf(LineTexts& texts, Column column) {
  switch (column) {
    case Column::Operator:
      return {texts.op.data(), kOperatorWidth};
    case Column::Number:
      return {texts.number.data(), kNumberWidth};
    case Column::Label:
      break;
  }
  return {texts.label.data(), kLabelWidth};
}

// Writes text into a slot, zero-filling the rest of it.
void writeSlot(const Slot& slot, std::string_view text) {
  std::memset(slot.text, 0, static_cast<std::size_t>(slot.width) + 1);
  if (!text.empty()) std::memcpy(slot.text, text.data(), text.size());
}

// One cell's text put in, with the line's operand read again.
void putCellText(LineStore& lines, std::int32_t line, Column column, std::string_view text) {
  LineTexts texts = lineTexts(lines, line);
  writeSlot(slotOf(texts, column), text);
  setLineTexts(lines, line, texts);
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

void setShape(Session& s, const TapeShape& shape) {
  s.lastLine = shape.lastLine;
  s.filledExtent = shape.filledExtent;
  s.pageCount = shape.pageCount;
}

// Grows the store towards `needed` lines: at once, in the steps of ten lines
// it grows by, when it can; otherwise ten lines at a time as far as it goes.
// The lines it has then. Steps of ten keep it on the sizes its growth goes
// by (20, 30, ... 4,090), where the full store's message and the lines a
// session file may hold agree; growStore itself refuses to pass 4,090.
std::size_t growTowards(LineStore& lines, std::size_t needed) {
  if (needed <= lines.capacity) return lines.capacity;
  // No store reaches this many lines: its arrays stop at kStoreBlockLimit bytes.
  constexpr std::size_t kMostGrowth = 65530;
  const std::size_t grow = (needed - lines.capacity + 9) / 10 * 10;
  if (grow <= kMostGrowth && growStore(lines, static_cast<std::uint16_t>(grow))) return lines.capacity;
  while (lines.capacity < needed && growStore(lines, 10)) {
  }
  return lines.capacity;
}

// Room for lines more after the last line in use; false when the store
// cannot grow so far.
bool roomFor(LineStore& lines, std::int32_t lastLine, std::size_t more) {
  const std::size_t needed = static_cast<std::size_t>(lastLine + 1) + more;
  return growTowards(lines, needed) >= needed;
}

// Puts the lines in before `line`, moving it and the lines below down.
bool putLinesIn(Session& s, std::int32_t line, const std::vector<LineTexts>& texts) {
  const auto n = static_cast<std::int32_t>(texts.size());
  if (!roomFor(s.lines, s.lastLine, texts.size())) return false;
  for (std::int32_t i = s.lastLine; i >= line; --i) s.lines.copyLine(i, i + n);
  for (std::int32_t k = 0; k < n; ++k) setLineTexts(s.lines, line + k, texts[static_cast<std::size_t>(k)]);
  s.lastLine += n;
  return true;
}

// Takes count lines out from `line` on, moving the lines below up.
void takeLinesOut(Session& s, std::int32_t line, std::int32_t count) {
  for (std::int32_t i = line + count; i <= s.lastLine; ++i) s.lines.copyLine(i, i - count);
  for (std::int32_t i = s.lastLine - count + 1; i <= s.lastLine; ++i) setLineTexts(s.lines, i, LineTexts{});
  s.lastLine -= count;
}

// A ZAP taken back: a new store that holds the cleared lines again.
bool putTapeBack(Session& s, const std::vector<LineTexts>& texts) {
  LineStore store;
  store.blockLimit = s.lines.blockLimit;
  // As a resumed session has them: three free lines after the last at least.
  if (!growStore(store, 20) || !roomFor(store, -1, texts.size() + 3)) {
    if (!roomFor(store, -1, texts.size())) return false;
  }
  for (std::size_t i = 0; i < texts.size(); ++i) setLineTexts(store, static_cast<std::int32_t>(i), texts[i]);
  s.lines = std::move(store);
  return true;
}

bool clearLines(Session& s) {
  LineStore fresh;
  fresh.blockLimit = s.lines.blockLimit;
  if (!growStore(fresh, 20)) return false;
  s.lines = std::move(fresh);
  return true;
}

// The text a store would leave in the slot: labels never affect the
// calculation, and one of blanks alone is none; a slot holds its width.
std::string_view storedForm(Column column, std::string_view text, const Slot& slot) {
  if (column == Column::Label && !text.empty() && blanksOnly(text)) text = {};
  return text.substr(0, std::min(text.size(), static_cast<std::size_t>(slot.width)));
}

std::string_view slotText(const Slot& slot) {
  return {slot.text, strnlen(slot.text, static_cast<std::size_t>(slot.width))};
}

}  // namespace

bool storeWouldChange(const Session& s, Column column, std::string_view text) {
  if (s.cursor.line < 0 || s.cursor.line >= s.lines.capacity) return false;
  LineTexts texts = lineTexts(s.lines, s.cursor.line);
  const Slot slot = slotOf(texts, column);
  return storedForm(column, text, slot) != slotText(slot);
}

std::optional<TapeChange> storeCell(Session& s, Column column, std::string_view text) {
  const std::int32_t line = s.cursor.line;
  LineTexts texts = lineTexts(s.lines, line);
  const Slot slot = slotOf(texts, column);
  text = storedForm(column, text, slot);
  const std::string_view stored = slotText(slot);
  if (text == stored) return std::nullopt;
  TapeChange change;
  change.kind = TapeChangeKind::Cell;
  change.line = line;
  change.column = column;
  change.oldText = std::string(stored);
  writeSlot(slot, text);
  change.newText = std::string(text);
  setLineTexts(s.lines, line, texts);
  s.modified = true;
  if (column != Column::Label) updateExtent(s, slot.text);
  return change;
}

int makeRoom(Session& s, int wanted) {
  (void)growTowards(s.lines, static_cast<std::size_t>(s.lastLine + 1 + wanted + 3));
  return std::clamp(freeLines(s) - 3, 0, wanted);
}

TapeChange insertLine(Session& s, std::int32_t line, const LineTexts& texts) { return insertLines(s, line, {texts}); }

TapeChange insertLines(Session& s, std::int32_t line, std::vector<LineTexts> lines) {
  // The room is there already, so nothing grows and nothing can fail.
  (void)putLinesIn(s, line, lines);
  recountLines(s);
  return TapeChange{TapeChangeKind::Insert, line, Column::Operator, {}, {}, std::move(lines)};
}

TapeChange deleteLine(Session& s, std::int32_t line) {
  TapeChange change{TapeChangeKind::Delete, line, Column::Operator, {}, {}, {lineTexts(s.lines, line)}};
  takeLinesOut(s, line, 1);
  recountLines(s);
  return change;
}

std::optional<TapeChange> clearTape(Session& s, PrintSetup& print) {
  // The new lines are made before the old ones go, so a failure keeps them.
  LineStore fresh;
  fresh.blockLimit = s.lines.blockLimit;
  if (!growStore(fresh, 20)) return std::nullopt;
  TapeChange change{TapeChangeKind::Clear, 0, Column::Operator, s.sessionPath, {}, linesOf(s)};
  s.lines = std::move(fresh);
  blankWorksheet(s);
  blankPrintTitles(print);
  return change;
}

std::optional<TapeChange> clearIfZapReached(Session& s, PrintSetup& print, const RecalcOutcome& outcome) {
  if (!outcome.zapReached) return std::nullopt;
  return clearTape(s, print);
}

bool takeBack(Session& s, const RecordedChange& recorded) {
  const TapeChange& c = recorded.change;
  switch (c.kind) {
    case TapeChangeKind::Cell:
      putCellText(s.lines, c.line, c.column, c.oldText);
      break;
    case TapeChangeKind::Insert:
      takeLinesOut(s, c.line, static_cast<std::int32_t>(c.lines.size()));
      break;
    case TapeChangeKind::Delete:
      if (!putLinesIn(s, c.line, c.lines)) return false;
      break;
    case TapeChangeKind::Clear:
      if (!putTapeBack(s, c.lines)) return false;
      break;
    case TapeChangeKind::Replace:
      return false;
  }
  setShape(s, recorded.before);
  return true;
}

bool makeAgain(Session& s, const RecordedChange& recorded) {
  const TapeChange& c = recorded.change;
  switch (c.kind) {
    case TapeChangeKind::Cell:
      putCellText(s.lines, c.line, c.column, c.newText);
      break;
    case TapeChangeKind::Insert:
      if (!putLinesIn(s, c.line, c.lines)) return false;
      break;
    case TapeChangeKind::Delete:
      takeLinesOut(s, c.line, static_cast<std::int32_t>(c.lines.size()));
      break;
    case TapeChangeKind::Clear:
      if (!clearLines(s)) return false;
      break;
    case TapeChangeKind::Replace:
      return false;
  }
  setShape(s, recorded.after);
  return true;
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
