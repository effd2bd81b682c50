// An in-memory colour text screen of four display pages of 25 x 80 cells.
// Every screen of the program draws here; a terminal backend only shows the
// visible page.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sumtrail {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
inline constexpr int kDisplayPages = 4;

// A code page 437 byte and an attribute byte: blink in bit 7, the background
// (0-7) in bits 4-6 and the foreground (0-15) in bits 0-3. A few texts name a
// character code page 437 lacks (a typed character that cannot be stored,
// the "…" of a shortened name): such a cell holds that character in
// `unicode`, shown where the terminal can, and in `ch` the byte shown where
// it cannot.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  char32_t unicode = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

constexpr int cellForeground(std::uint8_t attr) { return attr & 0x0F; }
constexpr int cellBackground(std::uint8_t attr) { return (attr >> 4) & 0x07; }
constexpr bool cellBlinks(std::uint8_t attr) { return (attr & 0x80) != 0; }
// Attribute of a text colour 0-31 (16 + n blinks) on a background 0-7.
constexpr std::uint8_t makeAttribute(int fg, int bg) {
  return static_cast<std::uint8_t>(((fg & 16) ? 0x80 : 0) | ((bg & 7) << 4) | (fg & 15));
}

using Page = std::array<std::array<Cell, kScreenColumns>, kScreenRows>;

struct TextPosition {
  int row = 1;
  int column = 1;
  friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

// What a real display does when the program sets or leaves its text mode.
class DisplayMode {
 public:
  virtual ~DisplayMode() = default;
  virtual void enterTextMode() = 0;
  virtual void restoreMode() = 0;
};

class TextScreen {
 public:
  TextScreen();

  // 80 x 25, 16 colours, four pages cleared to blanks on black, page 0 active
  // and visible.
  void setTextMode();
  // Gives the terminal back as it was found at start.
  void restoreMode();

  void setActivePage(int page);
  void setVisiblePage(int page);
  int activePage() const { return active_; }
  int visiblePage() const { return visible_; }

  // Both return the previous colour.
  int setTextColour(int colour);  // 0-31, 16 + n is colour n blinking
  int setBackground(int colour);  // 0-7
  int getTextColour() const { return foreground_; }
  int getBackground() const { return background_; }

  // 1-based screen positions.
  void setTextPosition(int row, int column);
  TextPosition getTextPosition() const { return position_; }

  void setTextWindow(int row1, int column1, int row2, int column2);
  // Clears the text window in the current colours.
  void clearWindow();
  // Clears the rectangle from (top, left) to (bottom, right) in the current
  // background and leaves the text window at the full screen.
  void clearArea(int top, int left, int bottom, int right);
  // Clears the whole active page in the current colours.
  void clearPage();

  // Writes code page 437 text at the text position in the current colours; a
  // line feed goes to column 1 of the next row, and so does writing past
  // column 80. Nothing scrolls: text past row 25 is dropped.
  void writeText(std::string_view text);
  // The same for text the user typed or a file supplied (cells, labels, file
  // names): every byte, a line feed included, is drawn as its glyph.
  void writeGlyphs(std::string_view text);
  // The same for UTF-8 text, at most maxCells characters of it: a character
  // code page 437 has is written as its byte, any other as itself with the
  // stand-in byte of unicodeStandIn. Bytes that are not UTF-8 show as "?".
  void writeUtf8(std::string_view text, int maxCells = kScreenRows * kScreenColumns);

  // Writes cells straight into any page, from (row, column) on, wrapping at
  // column 80; the text position and colours are not touched.
  void writeCells(int page, int row, int column, std::span<const Cell> cells);

  const Page& page(int p) const { return pages_[p]; }
  Cell cell(int page, int row, int column) const { return pages_[page][row - 1][column - 1]; }
  std::uint8_t attribute() const { return makeAttribute(foreground_, background_); }

  // Counts every change to any page, so a renderer can tell when to look.
  std::uint64_t changeCount() const { return changes_; }

  void setDisplayMode(DisplayMode* mode) { mode_ = mode; }

  // What the window of the terminal is to be called (UTF-8). A display shows
  // it where the terminal has such a title and the user wants it set.
  void setWindowTitle(std::string_view title) { windowTitle_ = title; }
  const std::string& windowTitle() const { return windowTitle_; }
  // Text for the system clipboard (UTF-8). Every copy counts, even one of
  // the same text, so a display can tell it has one more to hand on.
  void copyToClipboard(std::string_view text) {
    clipboard_ = text;
    ++clipboardCopies_;
  }
  const std::string& clipboard() const { return clipboard_; }
  std::uint64_t clipboardCopies() const { return clipboardCopies_; }

 private:
  void write(std::string_view text, bool lineFeeds);
  void put(Cell cell);
  void settle();

  std::array<Page, kDisplayPages> pages_{};
  int active_ = 0;
  int visible_ = 0;
  int foreground_ = 7;
  int background_ = 0;
  TextPosition position_;
  int windowTop_ = 1, windowLeft_ = 1, windowBottom_ = kScreenRows, windowRight_ = kScreenColumns;
  std::uint64_t changes_ = 0;
  DisplayMode* mode_ = nullptr;
  std::string windowTitle_;
  std::string clipboard_;
  std::uint64_t clipboardCopies_ = 0;
};

// Writes lines[0..count) into rows 1..count of display page `page`, from
// column 1, each character with attribute `attr`. Only a line's own
// characters are written, so the rest of each row keeps what it had; an empty
// line leaves its row alone. The text position, the colours and the text
// window are not touched, and a page that does not exist gets nothing. Lines
// longer than a row are cut at column 80, and rows past 25 are dropped.
void writeScreenLines(TextScreen& screen, std::span<const std::string_view> lines, int count, std::uint8_t attr,
                      int page);

// Saves the colours on entry and restores them on exit, as every drawing
// operation does.
class ColourSaver {
 public:
  explicit ColourSaver(TextScreen& s) : s_(s), fg_(s.getTextColour()), bg_(s.getBackground()) {}
  ~ColourSaver() {
    s_.setTextColour(fg_);
    s_.setBackground(bg_);
  }
  ColourSaver(const ColourSaver&) = delete;
  ColourSaver& operator=(const ColourSaver&) = delete;

 private:
  TextScreen& s_;
  int fg_, bg_;
};

// Saves the text position on entry and restores it on exit.
class PositionSaver {
 public:
  explicit PositionSaver(TextScreen& s) : s_(s), pos_(s.getTextPosition()) {}
  ~PositionSaver() { s_.setTextPosition(pos_.row, pos_.column); }
  PositionSaver(const PositionSaver&) = delete;
  PositionSaver& operator=(const PositionSaver&) = delete;

 private:
  TextScreen& s_;
  TextPosition pos_;
};

// Makes a page active for the lifetime of the object.
class ActivePageSaver {
 public:
  ActivePageSaver(TextScreen& s, int page) : s_(s), old_(s.activePage()) { s.setActivePage(page); }
  ~ActivePageSaver() { s_.setActivePage(old_); }
  ActivePageSaver(const ActivePageSaver&) = delete;
  ActivePageSaver& operator=(const ActivePageSaver&) = delete;

 private:
  TextScreen& s_;
  int old_;
};

}  // namespace sumtrail
