/*
 * Manages the storage of the tape and the record of how far it is filled. The texts and results of
 * the lines lie in four parallel arrays from the C heap, owned by the store, indexed by line and
 * grown together. Filled cells are tracked by one running number, three to a line, from which the
 * last line and the page count follow as cells are filled or emptied.
 */
#include "records/session.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace sumtrail {

LineStore::~LineStore() { release(); }

// The assignment releases what this object holds first, so the pointers must start out null.
LineStore::LineStore(LineStore&& other) noexcept { *this = std::move(other); }

LineStore& LineStore::operator=(LineStore&& other) noexcept {
  // Moving a store onto itself would otherwise free its own arrays. The source ends up empty with
  // its block limit kept, so it can be grown again.
  if (this != &other) {
    release();
    capacity = std::exchange(other.capacity, 0);
    operators = std::exchange(other.operators, nullptr);
    numbers = std::exchange(other.numbers, nullptr);
    labels = std::exchange(other.labels, nullptr);
    results = std::exchange(other.results, nullptr);
    blockLimit = other.blockLimit;
  }
  return *this;
}

// Null pointers and zero capacity make a second call harmless and let growStore start afresh.
void LineStore::release() {
  std::free(operators);
  std::free(numbers);
  std::free(labels);
  std::free(results);
  operators = numbers = labels = nullptr;
  results = nullptr;
  capacity = 0;
}

// Leaves the line arrays allocated and their texts in place; initSession frees them as well.
void blankWorksheet(Session& s) {
  s.lastLine = -1;
  s.filledExtent = 0;
  s.pageCount = 0;
  s.modified = false;
  s.sessionPath.clear();
  s.memories.fill(0.0);
  s.lastStoredMemory = 0;
  s.cursor = Cursor{};
  s.runningValue = 0.0;
  s.grandTotal = 0.0;
}

void initSession(Session& s) {
  s.lines.release();
  blankWorksheet(s);
}

// Copies whole slots, whatever the text's length; the line must lie below the store's capacity.
LineTexts lineTexts(const LineStore& lines, std::int32_t line) {
  LineTexts texts;
  std::memcpy(texts.op.data(), lines.op(line), kOperatorSlot);
  std::memcpy(texts.number.data(), lines.num(line), kNumberSlot);
  std::memcpy(texts.label.data(), lines.label(line), kLabelSlot);
  return texts;
}

void setLineTexts(LineStore& lines, std::int32_t line, const LineTexts& texts) {
  std::memcpy(lines.op(line), texts.op.data(), kOperatorSlot);
  std::memcpy(lines.num(line), texts.number.data(), kNumberSlot);
  std::memcpy(lines.label(line), texts.label.data(), kLabelSlot);
}

void* resizeBlock(void* block, std::size_t /*oldSize*/, std::size_t newSize, std::size_t blockLimit) {
  if (newSize > blockLimit) return nullptr;
  // realloc grows in place when it can, otherwise moves the contents to a new
  // block; when it fails the old block is left untouched.
  return std::realloc(block, newSize);
}

namespace {

template <typename T>
bool resizeArray(T*& array, std::size_t oldBytes, std::size_t newBytes, std::size_t limit) {
  // The result goes through p because a failed resize returns null while the old block still
  // exists; assigning it directly would lose that block.
  void* p = resizeBlock(array, oldBytes, newBytes, limit);
  if (p == nullptr) return false;
  array = static_cast<T*>(p);
  return true;
}

}  // namespace

// Growing may move the arrays, so pointers to slots taken before the call must be fetched again.
bool growStore(LineStore& store, std::uint16_t count) {
  const std::uint32_t oldCapacity = store.capacity;
  const std::uint32_t capacity = oldCapacity + count;
  if (capacity * kLabelSlot > kStoreBlockLimit) return false;
  const std::size_t lim = store.blockLimit;
  // Arrays already grown keep their larger blocks when a later one fails;
  // that does no harm, the capacity simply stays where it was.
  if (!resizeArray(store.operators, oldCapacity * kOperatorSlot, capacity * kOperatorSlot, lim) ||
      !resizeArray(store.numbers, oldCapacity * kNumberSlot, capacity * kNumberSlot, lim) ||
      !resizeArray(store.labels, oldCapacity * kLabelSlot, capacity * kLabelSlot, lim) ||
      !resizeArray(store.results, oldCapacity * sizeof(double), capacity * sizeof(double), lim)) {
    return false;
  }
  std::memset(store.labels + oldCapacity * kLabelSlot, 0, count * kLabelSlot);
  std::memset(store.numbers + oldCapacity * kNumberSlot, 0, count * kNumberSlot);
  std::memset(store.operators + oldCapacity * kOperatorSlot, 0, count * kOperatorSlot);
  for (std::uint32_t i = oldCapacity; i < capacity; ++i) store.results[i] = 0.0;
  store.capacity = static_cast<std::uint16_t>(capacity);
  return true;
}

// Takes the new text of the cell under the cursor. Only filling a cell beyond the extent or
// emptying the one at it changes anything.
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

// Searches upwards, the number before the operator because it is the later cell. Labels do not
// count, and 0 means that nothing was found.
std::int32_t lastFilledCell(const LineStore& lines, std::int32_t lastLine) {
  for (std::int32_t i = lastLine; i >= 0; --i) {
    if (lines.num(i)[0] != 0) return 3 * i + 2;
    if (lines.op(i)[0] != 0) return 3 * i + 1;
  }
  return 0;
}

// Rounds up to whole pages: a lastLine of -1 gives 0 pages, 0 gives 1, and kLinesPerPage gives 2.
std::uint16_t pagesFor(std::int32_t lastLine) {
  return static_cast<std::uint16_t>((lastLine + 1 + kLinesPerPage - 1) / kLinesPerPage);
}

}  // namespace sumtrail
