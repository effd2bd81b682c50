/*
 * Prints pages of a TextScreen as UTF-8 text so that tests can compare them as strings. snapshot
 * walks the cells of a page and marks up the colours; rowText and messageText go through
 * cellsText, which gives characters only. Both paths choose a cell's character with shown.
 */
#include "support/snapshot.h"

#include "platform/cp437.h"

namespace sumtrail::test {

namespace {

std::string colours(std::uint8_t attr) {
  // A blinking 7 on 0 prints as "23,0".
  const int fg = cellForeground(attr) + (cellBlinks(attr) ? 16 : 0);
  return std::to_string(fg) + "," + std::to_string(cellBackground(attr));
}

// A cell's character as the screen shows it: its code page 437 glyph, or the
// character outside code page 437 that it holds.
char32_t shown(const Cell& cell) { return cell.unicode != 0 ? cell.unicode : cp437ToUnicode(cell.ch); }

void appendChar(std::string& out, const Cell& cell) {
  // Adds the first of the two braces; the line below adds the second.
  if (cell.ch == '{' || cell.ch == '}') out += static_cast<char>(cell.ch);
  appendUtf8(out, shown(cell));
}

}  // namespace

std::string messageText(const TextScreen& screen, int page) {
  std::string text = cellsText(screen, page, 25, 1, 78);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole text is erased.
  return text.erase(text.find_last_not_of(' ') + 1);
}

std::string cellColours(const TextScreen& screen, int page, int row, int column) {
  return colours(screen.cell(page, row, column).attr);
}

std::string snapshot(const TextScreen& screen, int page, std::uint8_t defaultAttr) {
  std::string out;
  const Page& p = screen.page(page);
  for (int r = 0; r < kScreenRows; ++r) {
    // A blank in another attribute stops the trimming, because its background shows.
    int end = kScreenColumns;
    while (end > 0 && p[r][end - 1].attr == defaultAttr && (p[r][end - 1].ch == ' ' || p[r][end - 1].ch == 0)) --end;
    std::string line;
    int c = 0;
    while (c < end) {
      const std::uint8_t attr = p[r][c].attr;
      if (attr == defaultAttr) {
        appendChar(line, p[r][c]);
        ++c;
        continue;
      }
      line.append("{").append(colours(attr)).append(":");
      while (c < end && p[r][c].attr == attr) appendChar(line, p[r][c++]);
      line += "}";
    }
    out += line;
    out += '\n';
  }
  const TextPosition pos = screen.getTextPosition();
  // Text positions count from 1, the page's arrays from 0.
  const std::uint8_t at = p[pos.row - 1][pos.column - 1].attr;
  out += "cursor " + std::to_string(pos.row) + "," + std::to_string(pos.column);
  if (cellForeground(at) == cellBackground(at)) out += " hidden";
  out += '\n';
  return out;
}

std::string rowText(const TextScreen& screen, int page, int row) {
  return cellsText(screen, page, row, 1, kScreenColumns);
}

std::string cellsText(const TextScreen& screen, int page, int row, int c1, int c2) {
  std::string out;
  for (int c = c1; c <= c2; ++c) appendUtf8(out, shown(screen.cell(page, row, c)));
  return out;
}

}  // namespace sumtrail::test
