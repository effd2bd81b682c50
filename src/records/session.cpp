/*
 * Holds a calculation's lines in six parallel heap blocks and keeps the counts that say how far
 * they are filled. growStore makes room and blanks it, store() then writes a line's texts and
 * operand and widens the changed range, and updateExtent brings the last line, filled extent and
 * page count up to date from the cursor's cell. Line indexes are not checked against the capacity,
 * so growth must come before any access to a new line.
 */
#include "records/session.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

namespace sumtrail {

// The arrays are moved by realloc and filled by memset.
static_assert(std::is_trivially_copyable_v<LineOperand>);

LineStore::~LineStore() { release(); }

// The members' defaults are set before the body runs, so the release() inside the assignment frees
// only null pointers.
LineStore::LineStore(LineStore&& other) noexcept { *this = std::move(other); }

LineStore& LineStore::operator=(LineStore&& other) noexcept {
  if (this != &other) {
    release();
    capacity = std::exchange(other.capacity, 0);
    operators = std::exchange(other.operators, nullptr);
    numbers = std::exchange(other.numbers, nullptr);
    labels = std::exchange(other.labels, nullptr);
    results = std::exchange(other.results, nullptr);
    operands = std::exchange(other.operands, nullptr);
    effects = std::exchange(other.effects, nullptr);
    changedFirst = std::exchange(other.changedFirst, kNoLine);
    changedLast = std::exchange(other.changedLast, -1);
    evaluatedLast = std::exchange(other.evaluatedLast, -1);
    // Copied, not taken: the emptied store can grow again under the same limit.
    blockLimit = other.blockLimit;
  }
  return *this;
}

// The nulled pointers make a second call harmless, since free ignores null; the destructor relies
// on this after a move.
void LineStore::release() {
  std::free(operators);
  std::free(numbers);
  std::free(labels);
  std::free(results);
  std::free(operands);
  std::free(effects);
  operators = numbers = labels = nullptr;
  results = nullptr;
  operands = nullptr;
  effects = nullptr;
  capacity = 0;
  changedFirst = kNoLine;
  changedLast = -1;
  evaluatedLast = -1;
}

// Whole slots are copied, bytes after the terminator included. The line's result and effect stay
// as they were until an evaluation renews them.
void LineStore::store(std::int32_t line, const LineTexts& texts, const LineOperand& operand) {
  std::memcpy(slot(operators, kOperatorSlot, line), texts.op.data(), kOperatorSlot);
  std::memcpy(slot(numbers, kNumberSlot, line), texts.number.data(), kNumberSlot);
  std::memcpy(slot(labels, kLabelSlot, line), texts.label.data(), kLabelSlot);
  operands[line] = operand;
  noteChanged(line);
}

// The texts go through a temporary copy, so `from` and `to` may be the same line.
void LineStore::copyLine(std::int32_t from, std::int32_t to) { store(to, lineTexts(*this, from), operands[from]); }

void blankWorksheet(Session& s) {
  s.lastLine = -1;
  s.filledExtent = 0;
  s.pageCount = 0;
  s.modified = false;
  s.sessionPath.clear();
  s.memories.fill(0.0);
  s.cursor = Cursor{};
  s.runningValue = 0.0;
  s.grandTotal = 0.0;
}

// With the capacity back at 0, growStore has to run before a line can be stored.
void initSession(Session& s) {
  s.lines.release();
  blankWorksheet(s);
}

namespace {

template <std::size_t N>
void putText(std::array<char, N>& slot, std::string_view text) {
  // One byte is left for the terminator: an operator slot of 9 bytes takes 8 characters.
  const std::size_t n = std::min(text.size(), N - 1);
  // A default string_view has a null data pointer, which memcpy must not be given even for 0
  // bytes.
  if (n != 0) std::memcpy(slot.data(), text.data(), n);
}

}  // namespace

LineTexts makeLineTexts(std::string_view op, std::string_view number, std::string_view label) {
  LineTexts texts;
  putText(texts.op, op);
  putText(texts.number, number);
  putText(texts.label, label);
  return texts;
}

void placeCursor(Cursor& cursor, std::int32_t line, Column column) {
  cursor.line = line;
  cursor.column = column;
  cursor.page = static_cast<std::uint16_t>(line / kLinesPerPage + 1);
  cursor.pageFirstLine = kLinesPerPage * (cursor.page - 1);
  cursor.rowInPage = static_cast<std::int16_t>(line - cursor.pageFirstLine);
  cursor.cellNumber = cellNumberOf(line, column);
}

LineTexts lineTexts(const LineStore& lines, std::int32_t line) {
  LineTexts texts;
  std::memcpy(texts.op.data(), lines.op(line), kOperatorSlot);
  std::memcpy(texts.number.data(), lines.num(line), kNumberSlot);
  std::memcpy(texts.label.data(), lines.label(line), kLabelSlot);
  return texts;
}

void* resizeBlock(void* block, std::size_t /*oldSize*/, std::size_t newSize, std::size_t blockLimit) {
  if (newSize > blockLimit) return nullptr;
  // realloc grows in place when it can, otherwise moves the contents to a new
  // block; when it fails the old block is left untouched.
  return std::realloc(block, newSize);
}

namespace {

// The pointer is replaced only on success, and at once, because realloc may have freed the old
// block.
template <typename T>
bool resizeArray(T*& array, std::size_t oldBytes, std::size_t newBytes, std::size_t limit) {
  void* p = resizeBlock(array, oldBytes, newBytes, limit);
  if (p == nullptr) return false;
  array = static_cast<T*>(p);
  return true;
}

}  // namespace

bool growStore(LineStore& store, std::uint16_t count) {
  const std::uint32_t oldCapacity = store.capacity;
  // Added in 32 bits so that the sum cannot wrap before the check: 4,080 lines and 20 more make
  // 4,100, which is refused.
  const std::uint32_t capacity = oldCapacity + count;
  if (capacity > kMostLines) return false;
  const std::size_t lim = store.blockLimit;
  // An operand takes more bytes a line than a label slot: a lowered limit
  // (a test's stand-in for a full heap) holds them to as many lines.
  const std::size_t operandLimit = lim == static_cast<std::size_t>(-1) ? lim : lim / kLabelSlot * sizeof(LineOperand);
  // Arrays already grown keep their larger blocks when a later one fails;
  // that does no harm, the capacity simply stays where it was. The
  // 65,500-byte bound is the texts' and results'; the operands and effects
  // are no part of the lines as a file holds them.
  if (!resizeArray(store.operators, oldCapacity * kOperatorSlot, capacity * kOperatorSlot, lim) ||
      !resizeArray(store.numbers, oldCapacity * kNumberSlot, capacity * kNumberSlot, lim) ||
      !resizeArray(store.labels, oldCapacity * kLabelSlot, capacity * kLabelSlot, lim) ||
      !resizeArray(store.results, oldCapacity * sizeof(double), capacity * sizeof(double), lim) ||
      !resizeArray(store.operands, oldCapacity * sizeof(LineOperand), capacity * sizeof(LineOperand), operandLimit) ||
      !resizeArray(store.effects, oldCapacity * sizeof(LineEffect), capacity * sizeof(LineEffect), lim)) {
    return false;
  }
  // realloc leaves the added bytes undefined. Zeroing them makes the new lines read as empty
  // texts.
  std::memset(store.labels + oldCapacity * kLabelSlot, 0, count * kLabelSlot);
  std::memset(store.numbers + oldCapacity * kNumberSlot, 0, count * kNumberSlot);
  std::memset(store.operators + oldCapacity * kOperatorSlot, 0, count * kOperatorSlot);
  for (std::uint32_t i = oldCapacity; i < capacity; ++i) {
    store.results[i] = 0.0;
    // Empty texts: the operand of nothing.
    store.operands[i] = LineOperand{};
    store.effects[i] = kNoEffect;
  }
  store.capacity = static_cast<std::uint16_t>(capacity);
  return true;
}

// The cursor must still be on the cell just stored, since its line, column, row and cell number
// are all read here.
void updateExtent(Session& s, const char* text) {
  const std::int32_t k = s.cursor.cellNumber;
  const std::int32_t i = s.cursor.line;
  const bool empty = text[0] == 0;
  if (k > s.filledExtent && !empty) {
    s.filledExtent = k;
    if (s.cursor.column == Column::Operator) {
      s.lastLine = i;
      s.pageCount = s.cursor.page;
    }
    return;
  }
  // Emptying a cell before the extent, or rewriting the one at it, moves nothing.
  if (k != s.filledExtent || !empty) return;
  // The last filled cell has just been emptied.
  auto dropLastLine = [&] {
    s.lastLine -= 1;
    if (s.cursor.rowInPage == 0) s.pageCount = static_cast<std::uint16_t>(s.pageCount - 1);
  };
  if (s.cursor.column == Column::Number) {
    s.filledExtent -= 1;
    if (s.lines.op(i)[0] == 0) {
      s.filledExtent -= 2;
      if (s.lines.label(i)[0] == 0) dropLastLine();
    }
  } else if (s.cursor.column == Column::Operator) {
    s.filledExtent -= 2;
    if (s.lines.label(i)[0] == 0 && s.lines.num(i)[0] == 0) dropLastLine();
  }
  if (s.filledExtent < 0) s.filledExtent = 0;
}

std::int32_t lastFilledCell(const LineStore& lines, std::int32_t lastLine) {
  for (std::int32_t i = lastLine; i >= 0; --i) {
    // The number is tested first because its cell comes after the operator's.
    if (lines.num(i)[0] != 0) return 3 * i + 2;
    if (lines.op(i)[0] != 0) return 3 * i + 1;
  }
  return 0;
}

std::uint16_t pagesFor(std::int32_t lastLine) {
  return static_cast<std::uint16_t>((lastLine + 1 + kLinesPerPage - 1) / kLinesPerPage);
}

}  // namespace sumtrail
