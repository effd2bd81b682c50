/*
 * Keeps four pages of cells in memory and writes text into the active one, while a display can
 * show a different one. Text goes through write or writeUtf8, which pair each character with the
 * current colours, place it with put, and finish with settle. The text position is shared by all
 * pages, so switching the active page does not move it. Changes to cells, the position or the
 * visible page raise the change counter, which a renderer can poll.
 */
#include "platform/text_screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace sumtrail {

TextScreen::TextScreen() { setTextMode(); }

void TextScreen::setTextMode() {
  for (auto& p : pages_)
    for (auto& row : p) row.fill(Cell{});
  active_ = visible_ = 0;
  foreground_ = 7;
  background_ = 0;
  position_ = {};
  windowTop_ = windowLeft_ = 1;
  windowBottom_ = kScreenRows;
  windowRight_ = kScreenColumns;
  ++changes_;
  // The display is told last, when the pages and colours are already reset. During construction no
  // display is attached yet, so this does nothing.
  if (mode_ != nullptr) mode_->enterTextMode();
}

void TextScreen::restoreMode() {
  if (mode_ != nullptr) mode_->restoreMode();
}

void TextScreen::setActivePage(int page) { active_ = std::clamp(page, 0, kDisplayPages - 1); }

void TextScreen::setVisiblePage(int page) {
  visible_ = std::clamp(page, 0, kDisplayPages - 1);
  ++changes_;
}

int TextScreen::setTextColour(int colour) {
  int old = foreground_;
  // Higher values wrap instead of being clamped: 33 becomes 1.
  foreground_ = colour & 31;
  return old;
}

int TextScreen::setBackground(int colour) {
  int old = background_;
  background_ = colour & 7;
  return old;
}

void TextScreen::setTextPosition(int row, int column) {
  position_.row = std::clamp(row, 1, kScreenRows);
  position_.column = std::clamp(column, 1, kScreenColumns);
  ++changes_;
}

void TextScreen::setTextWindow(int row1, int column1, int row2, int column2) {
  windowTop_ = std::clamp(row1, 1, kScreenRows);
  windowLeft_ = std::clamp(column1, 1, kScreenColumns);
  // The far edges are clamped against the near ones, so the window always holds at least one cell:
  // rows 10 to 5 become row 10 alone.
  windowBottom_ = std::clamp(row2, windowTop_, kScreenRows);
  windowRight_ = std::clamp(column2, windowLeft_, kScreenColumns);
}

void TextScreen::clearArea(int top, int left, int bottom, int right) {
  setTextWindow(top, left, bottom, right);
  clearWindow();
  setTextWindow(1, 1, kScreenRows, kScreenColumns);
}

void TextScreen::clearWindow() {
  const Cell blank{' ', attribute()};
  for (int r = windowTop_; r <= windowBottom_; ++r)
    for (int c = windowLeft_; c <= windowRight_; ++c) pages_[active_][r - 1][c - 1] = blank;
  ++changes_;
}

void TextScreen::clearPage() {
  const Cell blank{' ', attribute()};
  for (auto& row : pages_[active_]) row.fill(blank);
  ++changes_;
}

void TextScreen::writeText(std::string_view text) { write(text, true); }

void TextScreen::writeGlyphs(std::string_view text) { write(text, false); }

void TextScreen::write(std::string_view text, bool lineFeeds) {
  const std::uint8_t attr = attribute();
  for (char ch : text) {
    if (lineFeeds && ch == '\n') {
      position_.column = 1;
      ++position_.row;
      continue;
    }
    // put does not check the row, so this test must come before it. A line feed on row 25 leads to
    // row 26, and the next drawn character ends the loop.
    if (position_.row > kScreenRows) break;
    put(Cell{static_cast<std::uint8_t>(ch), attr});
  }
  settle();
}

void TextScreen::writeUtf8(std::string_view text, int maxCells) {
  const std::uint8_t attr = attribute();
  std::size_t i = 0;
  for (int written = 0; i < text.size() && written < maxCells && position_.row <= kScreenRows; ++written) {
    char32_t ch = 0;
    if (!decodeUtf8(text, i, ch)) {
      // Skipping one byte keeps the loop moving; each bad byte uses up one of maxCells.
      ++i;
      put(Cell{'?', attr});
      continue;
    }
    const int byte = unicodeToCp437(ch);
    if (byte > 0) {
      put(Cell{static_cast<std::uint8_t>(byte), attr});
    } else {
      put(Cell{unicodeStandIn(ch), attr, ch});
    }
  }
  settle();
}

void TextScreen::put(Cell cell) {
  pages_[active_][position_.row - 1][position_.column - 1] = cell;
  if (++position_.column > kScreenColumns) {
    position_.column = 1;
    ++position_.row;
  }
}

// The position never rests below the screen; text that would go there has
// been dropped.
void TextScreen::settle() {
  if (position_.row > kScreenRows) {
    // Filling column 80 of row 25 leaves row 26, column 1, which becomes row 25, column 80; the
    // next character overwrites that last cell.
    position_.row = kScreenRows;
    position_.column = kScreenColumns;
  }
  ++changes_;
}

void TextScreen::writeCells(int page, int row, int column, std::span<const Cell> cells) {
  if (page < 0 || page >= kDisplayPages) return;
  int r = row, c = column;
  for (const Cell& cell : cells) {
    if (r < 1 || r > kScreenRows) break;
    if (c >= 1) pages_[page][r - 1][c - 1] = cell;
    if (++c > kScreenColumns) {
      c = 1;
      ++r;
    }
  }
  ++changes_;
}

void writeScreenLines(TextScreen& screen, std::span<const std::string_view> lines, int count, std::uint8_t attr,
                      int page) {
  if (page < 0 || page >= kDisplayPages) return;
  const int rows = std::min({count, static_cast<int>(lines.size()), kScreenRows});
  std::array<Cell, kScreenColumns> cells;
  for (int k = 0; k < rows; ++k) {
    const std::string_view line = lines[k].substr(0, kScreenColumns);
    for (std::size_t i = 0; i < line.size(); ++i) cells[i] = Cell{static_cast<std::uint8_t>(line[i]), attr};
    // The buffer is reused between lines, so the span stops at this line's length to keep out
    // remains of a longer earlier one.
    screen.writeCells(page, k + 1, 1, std::span<const Cell>(cells.data(), line.size()));
  }
}

}  // namespace sumtrail
