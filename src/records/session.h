// The one calculation of the run: its lines, their bookkeeping, the memories
// and running value of the evaluation, and the cursor the bookkeeping goes by.
// What only the screens need (the open cell, the message standing, the paste
// buffer) is the worksheet's own state, not the session's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "records/line_operand.h"

namespace sumtrail {

// Widths of the fixed text slots (characters; each slot has one more byte for
// the terminating zero).
inline constexpr int kOperatorWidth = 8;
inline constexpr int kNumberWidth = 14;
inline constexpr int kLabelWidth = 15;
inline constexpr int kOperatorSlot = kOperatorWidth + 1;
inline constexpr int kNumberSlot = kNumberWidth + 1;
inline constexpr int kLabelSlot = kLabelWidth + 1;

// Every array of the store must fit in one block of this many bytes; the
// widest per-line entry is a label slot, so the store ends at 4,090 lines.
inline constexpr std::uint32_t kStoreBlockLimit = 65500;
// The most lines the store holds: as far as steps of ten lines from its
// first 20 reach within that bound. A growth by fewer lines must not pass
// it, or a session could come to hold lines no session file may.
inline constexpr std::uint16_t kMostLines = kStoreBlockLimit / kLabelSlot / 10 * 10;
static_assert(kMostLines == 4090);
inline constexpr int kLinesPerPage = 26;
inline constexpr int kLinesPerHalf = 13;

using Memories = std::array<double, 10>;  // M1 .. M10

enum class Column : char { Operator = 'o', Number = 'n', Label = 'l' };

// The two flags of an operator text.
struct OperatorClass {
  bool isFunction = false;
  bool isStore = false;
};

// The three texts of one line, each in its zero-terminated slot.
struct LineTexts {
  std::array<char, kOperatorSlot> op{};
  std::array<char, kNumberSlot> number{};
  std::array<char, kLabelSlot> label{};
  bool empty() const { return op[0] == 0 && number[0] == 0 && label[0] == 0; }
  friend bool operator==(const LineTexts&, const LineTexts&) = default;
};

// The texts given, each cut to its slot's width.
LineTexts makeLineTexts(std::string_view op, std::string_view number = {}, std::string_view label = {});

// Parallel arrays indexed by line number, each one contiguous block that is
// grown in place where the heap allows it: the three texts of every line,
// the operand read from its texts, and what the last evaluation left there
// (the result and the line's effect on the memories and the grand total).
//
// Texts go in only through store() and copyLine(), which keep a line's texts
// and its operand together and note the line as changed since the last
// evaluation; engine/operand_cache.h reads the operand (setLineTexts).
class LineStore {
 public:
  LineStore() = default;
  ~LineStore();
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;
  LineStore(LineStore&& other) noexcept;
  LineStore& operator=(LineStore&& other) noexcept;

  static constexpr std::int32_t kNoLine = 0x7fffffff;

  std::uint16_t capacity = 0;
  char* operators = nullptr;  // capacity slots of kOperatorSlot bytes
  char* numbers = nullptr;    // capacity slots of kNumberSlot bytes
  char* labels = nullptr;     // capacity slots of kLabelSlot bytes
  double* results = nullptr;  // capacity doubles
  LineOperand* operands = nullptr;
  LineEffect* effects = nullptr;

  // The lines stored since the last evaluation, first to last; an empty
  // range (first above last) when there are none. An evaluation starts at
  // the first of them at the latest and goes on past the last.
  std::int32_t changedFirst = kNoLine;
  std::int32_t changedLast = -1;
  // The last line whose result and effect the evaluations have worked out
  // for the lines as they now stand (apart from the changed ones); -1 for none.
  std::int32_t evaluatedLast = -1;

  // Largest block the heap will hand out; lowered by tests to make a growth
  // fail as it would when memory runs out.
  std::size_t blockLimit = static_cast<std::size_t>(-1);

  const char* op(int line) const { return operators + static_cast<std::ptrdiff_t>(line) * kOperatorSlot; }
  const char* num(int line) const { return numbers + static_cast<std::ptrdiff_t>(line) * kNumberSlot; }
  const char* label(int line) const { return labels + static_cast<std::ptrdiff_t>(line) * kLabelSlot; }
  // A slot's text, up to its terminating zero.
  std::string_view opText(int line) const { return {op(line), strnlen(op(line), kOperatorWidth)}; }
  std::string_view numText(int line) const { return {num(line), strnlen(num(line), kNumberWidth)}; }
  std::string_view labelText(int line) const { return {label(line), strnlen(label(line), kLabelWidth)}; }
  const LineOperand& operand(int line) const { return operands[line]; }
  double& result(int line) { return results[line]; }
  double result(int line) const { return results[line]; }

  // Puts the texts of a line in with the operand read from them.
  void store(std::int32_t line, const LineTexts& texts, const LineOperand& operand);
  // Line `from`'s texts and operand put in as line `to`.
  void copyLine(std::int32_t from, std::int32_t to);
  // The evaluation has caught up with every change.
  void markEvaluated(std::int32_t lastLine) {
    changedFirst = kNoLine;
    changedLast = -1;
    evaluatedLast = lastLine;
  }
  // Line `line` is to be evaluated again, whatever it holds.
  void noteChanged(std::int32_t line) {
    if (line < changedFirst) changedFirst = line;
    if (line > changedLast) changedLast = line;
  }

  void release();  // frees all the arrays; capacity becomes 0

 private:
  char* slot(char* array, int width, std::int32_t line) { return array + static_cast<std::ptrdiff_t>(line) * width; }
};

struct Cursor {
  std::int32_t line = 0;
  Column column = Column::Operator;
  std::uint16_t page = 1;
  std::int16_t rowInPage = 0;  // 0..12 left half, 13..25 right half
  std::int32_t pageFirstLine = 0;
  std::int32_t cellNumber = 1;
  std::int16_t screenRow = 0;
  std::int16_t screenColumn = 0;
};

// Cell numbers run 3 * line + 1, 2, 3 for the operator, number and label.
inline int cellOffset(Column column) { return column == Column::Operator ? 1 : column == Column::Number ? 2 : 3; }
inline std::int32_t cellNumberOf(std::int32_t line, Column column) { return 3 * line + cellOffset(column); }

// The cursor on a cell: its line, column, page, row in the page and cell
// number (the screen position is the drawing's).
void placeCursor(Cursor& cursor, std::int32_t line, Column column);

// Line `line` of the store as a copy of its texts (engine/operand_cache.h
// puts texts back, with their operand).
LineTexts lineTexts(const LineStore& lines, std::int32_t line);

struct Session {
  LineStore lines;
  std::int32_t lastLine = -1;
  std::int32_t filledExtent = 0;
  std::uint16_t pageCount = 0;
  bool modified = false;
  std::string sessionPath;
  Memories memories{};
  double runningValue = 0.0;
  // The sum of the TOTAL results since the last GT line (or the first line),
  // which the next GT line makes the running value. Like the memories it is
  // carried down the tape by the evaluation, so an evaluation that stops
  // early where a line leaves the state of the previous pass must compare
  // it too, beside the running value and the ten memories.
  double grandTotal = 0.0;
  Cursor cursor;
};

// A session without lines: nothing to save and no name, memories, the
// running value and the grand total 0, the cursor on the first cell. The start of the run and ZAP
// both begin the worksheet from here; the line store is not part of it.
void blankWorksheet(Session& session);
// Start-up values of the session (the settings records have their own): no
// line store and a blank worksheet.
void initSession(Session& session);

// Adds count lines at the end of all four arrays. Fails, leaving every line as
// it was, when the store would pass kMostLines or the heap refuses.
bool growStore(LineStore& store, std::uint16_t count);

// Resizes a heap block, in place where possible; with no block it allocates.
// On failure returns nullptr and the old block stays valid and unchanged.
void* resizeBlock(void* block, std::size_t oldSize, std::size_t newSize, std::size_t blockLimit);

// Bookkeeping after the operator or number text of the current cell was stored.
void updateExtent(Session& session, const char* text);

// The last filled operator or number cell (3 * line + 1 or + 2) of lines 0 to
// lastLine, found from the last line up; 0 when there is none. It is normally
// on the last line itself; a last line that holds only a label hands the
// search on to the lines above it.
std::int32_t lastFilledCell(const LineStore& lines, std::int32_t lastLine);

// Pages needed for lines 0 to lastLine.
std::uint16_t pagesFor(std::int32_t lastLine);

// Number of free allocated lines after the last line in use.
inline int freeLines(const Session& s) { return s.lines.capacity - (s.lastLine + 1); }

}  // namespace sumtrail
