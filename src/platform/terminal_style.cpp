#include "platform/terminal_style.h"

#include <array>

namespace sumtrail {

namespace {

// Palette order (black, blue, green, cyan, red, magenta, brown, grey) in
// terminal order (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> kTerminalOrder = {0, 4, 2, 6, 1, 5, 3, 7};

int coloursPerBackground(ColourDepth depth) { return depth == ColourDepth::Sixteen ? 16 : 8; }

// Pair 0 is fixed by the terminal library as the default colours, which the
// backend sets to grey on black; so grey on black (index 7) uses pair 0 and
// black on black (index 0) takes pair 7.
int swapDefault(int index) { return index == 7 ? 0 : index == 0 ? 7 : index; }

using L = LineGlyph;

struct Fallback {
  L line;
  char ascii;
};

// 0x00-0x1F, then 0x7F.
constexpr std::array<Fallback, 32> kLow = {{
    {L::None, ' '},      {L::None, 'o'},       {L::None, 'o'},      {L::None, '*'}, {L::Diamond, '*'},
    {L::None, '*'},      {L::None, '*'},       {L::Bullet, 'o'},    {L::None, '#'}, {L::None, 'o'},
    {L::None, '#'},      {L::None, 'm'},       {L::None, 'f'},      {L::None, 'd'}, {L::None, 'd'},
    {L::None, '*'},      {L::None, '>'},       {L::None, '<'},      {L::None, '|'}, {L::None, '!'},
    {L::None, 'P'},      {L::None, 'S'},       {L::None, '_'},      {L::None, '|'}, {L::ArrowUp, '^'},
    {L::ArrowDown, 'v'}, {L::ArrowRight, '>'}, {L::ArrowLeft, '<'}, {L::None, 'L'}, {L::None, '-'},
    {L::ArrowUp, '^'},   {L::ArrowDown, 'v'},
}};

// 0x80-0xFF: accented letters as their base letters, box drawing as lines
// (double lines as single ones), the rest as the nearest ASCII character.
// Blocks stay ASCII: too many terminals draw the line-drawing block wrongly.
constexpr std::array<Fallback, 128> kHigh = {{
    // 0x80
    {L::None, 'C'},
    {L::None, 'u'},
    {L::None, 'e'},
    {L::None, 'a'},
    {L::None, 'a'},
    {L::None, 'a'},
    {L::None, 'a'},
    {L::None, 'c'},
    {L::None, 'e'},
    {L::None, 'e'},
    {L::None, 'e'},
    {L::None, 'i'},
    {L::None, 'i'},
    {L::None, 'i'},
    {L::None, 'A'},
    {L::None, 'A'},
    // 0x90
    {L::None, 'E'},
    {L::None, 'a'},
    {L::None, 'A'},
    {L::None, 'o'},
    {L::None, 'o'},
    {L::None, 'o'},
    {L::None, 'u'},
    {L::None, 'u'},
    {L::None, 'y'},
    {L::None, 'O'},
    {L::None, 'U'},
    {L::None, 'c'},
    {L::Sterling, 'L'},
    {L::None, 'Y'},
    {L::None, 'P'},
    {L::None, 'f'},
    // 0xA0
    {L::None, 'a'},
    {L::None, 'i'},
    {L::None, 'o'},
    {L::None, 'u'},
    {L::None, 'n'},
    {L::None, 'N'},
    {L::None, 'a'},
    {L::None, 'o'},
    {L::None, '?'},
    {L::None, '-'},
    {L::None, '-'},
    {L::None, '%'},
    {L::None, '%'},
    {L::None, '!'},
    {L::None, '<'},
    {L::None, '>'},
    // 0xB0
    {L::Board, '#'},
    {L::Board, '#'},
    {L::Board, '#'},
    {L::Vertical, '|'},
    {L::RightTee, '+'},
    {L::RightTee, '+'},
    {L::RightTee, '+'},
    {L::UpperRight, '+'},
    {L::UpperRight, '+'},
    {L::RightTee, '+'},
    {L::Vertical, '|'},
    {L::UpperRight, '+'},
    {L::LowerRight, '+'},
    {L::LowerRight, '+'},
    {L::LowerRight, '+'},
    {L::UpperRight, '+'},
    // 0xC0
    {L::LowerLeft, '+'},
    {L::BottomTee, '+'},
    {L::TopTee, '+'},
    {L::LeftTee, '+'},
    {L::Horizontal, '-'},
    {L::Cross, '+'},
    {L::LeftTee, '+'},
    {L::LeftTee, '+'},
    {L::LowerLeft, '+'},
    {L::UpperLeft, '+'},
    {L::BottomTee, '+'},
    {L::TopTee, '+'},
    {L::LeftTee, '+'},
    {L::Horizontal, '='},
    {L::Cross, '+'},
    {L::BottomTee, '+'},
    // 0xD0
    {L::BottomTee, '+'},
    {L::TopTee, '+'},
    {L::TopTee, '+'},
    {L::LowerLeft, '+'},
    {L::LowerLeft, '+'},
    {L::UpperLeft, '+'},
    {L::UpperLeft, '+'},
    {L::Cross, '+'},
    {L::Cross, '+'},
    {L::LowerRight, '+'},
    {L::UpperLeft, '+'},
    {L::None, '#'},
    {L::None, '_'},
    {L::None, '|'},
    {L::None, '|'},
    {L::None, '-'},
    // 0xE0
    {L::None, 'a'},
    {L::None, 'B'},
    {L::None, 'G'},
    {L::Pi, 'p'},
    {L::None, 'S'},
    {L::None, 's'},
    {L::None, 'u'},
    {L::None, 't'},
    {L::None, 'F'},
    {L::None, 'O'},
    {L::None, 'O'},
    {L::None, 'd'},
    {L::None, '8'},
    {L::None, 'f'},
    {L::None, 'e'},
    {L::None, 'n'},
    // 0xF0
    {L::None, '='},
    {L::PlusMinus, '+'},
    {L::GreaterEqual, '>'},
    {L::LessEqual, '<'},
    {L::None, '('},
    {L::None, ')'},
    {L::None, '/'},
    {L::None, '~'},
    {L::Degree, 'o'},
    {L::Bullet, '.'},
    {L::None, '.'},
    {L::None, 'v'},
    {L::None, 'n'},
    {L::None, '2'},
    {L::None, '#'},
    {L::None, ' '},
}};

}  // namespace

ColourDepth chooseColourDepth(bool hasColours, int colours, int colourPairs) {
  if (!hasColours) return ColourDepth::Mono;
  if (colours >= 16 && colourPairs >= pairCount(ColourDepth::Sixteen)) return ColourDepth::Sixteen;
  if (colours >= 8 && colourPairs >= pairCount(ColourDepth::Eight)) return ColourDepth::Eight;
  return ColourDepth::Mono;
}

int terminalColour(int paletteColour) { return kTerminalOrder[paletteColour & 7] + (paletteColour & 8); }

CellStyle cellStyle(std::uint8_t attr, ColourDepth depth) {
  const int fg = cellForeground(attr);
  const int bg = cellBackground(attr);
  CellStyle style;
  style.blink = cellBlinks(attr);
  switch (depth) {
    case ColourDepth::Sixteen:
      style.pair = static_cast<short>(swapDefault(terminalColour(bg) * 16 + terminalColour(fg)));
      break;
    case ColourDepth::Eight:
      style.pair = static_cast<short>(swapDefault(terminalColour(bg) * 8 + terminalColour(fg & 7)));
      style.bold = fg >= 8;
      break;
    case ColourDepth::Mono:
      // Only the lightest paper, grey, shows as reverse video. The mid tones
      // (green, cyan, brown) show as normal video, so the screens that set
      // cyan against grey keep their contrast: the cyan highlight bar on the
      // grey options pages and in the chooser, and the grey field being
      // edited on the cyan print set-up screen.
      style.reverse = bg == 7;
      style.bold = fg >= 8;
      style.blank = fg == bg;
      break;
  }
  return style;
}

int pairCount(ColourDepth depth) { return depth == ColourDepth::Mono ? 0 : 8 * coloursPerBackground(depth); }

int pairForeground(int pair, ColourDepth depth) { return swapDefault(pair) % coloursPerBackground(depth); }

int pairBackground(int pair, ColourDepth depth) { return swapDefault(pair) / coloursPerBackground(depth); }

FallbackGlyph fallbackGlyph(std::uint8_t b) {
  if (b < 0x20) return {kLow[b].line, kLow[b].ascii};
  if (b == 0x7F) return {LineGlyph::None, '^'};
  if (b < 0x80) return {LineGlyph::None, static_cast<char>(b)};
  return {kHigh[b - 0x80].line, kHigh[b - 0x80].ascii};
}

bool cursorHides(std::uint8_t attr) { return cellForeground(attr) == cellBackground(attr); }

std::vector<std::string> sizeNotice(int rows, int columns) {
  if (fitsScreen(rows, columns)) return {};
  return {
      "Sumtrail needs " + std::to_string(kScreenColumns) + " x " + std::to_string(kScreenRows) + ".",
      "This terminal is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
      "Please enlarge it.",
  };
}

}  // namespace sumtrail
