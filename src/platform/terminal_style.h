// How a cell of the text screen looks on a terminal: the colour pair and
// video attributes of its attribute byte, the character shown for its code
// page 437 byte where the locale is not UTF-8, when the cursor hides, and
// the notice shown while the terminal is too small. Pure decisions, kept
// apart from the terminal library so they can be tested without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_screen.h"

namespace sumtrail {

enum class ColourDepth {
  Mono,     // no colours: a grey background as reverse video, bright as bold
  Eight,    // 8 colours: bright foregrounds as the base colour in bold
  Sixteen,  // 16 colours or more: bright foregrounds as terminal colours 8-15
};

ColourDepth chooseColourDepth(bool hasColours, int colours, int colourPairs);

// Terminal colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white; 8-15 bright) of a palette colour 0-15.
int terminalColour(int paletteColour);

struct CellStyle {
  short pair = 0;  // colour pair; 0 is light grey on black
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool blank = false;  // show a blank instead of the character
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

CellStyle cellStyle(std::uint8_t attr, ColourDepth depth);

// The number of colour pairs the depth uses, and the colours of each, so
// that cellStyle's pairs can be set up: pair p shows foreground
// pairForeground(p) on background pairBackground(p) (terminal colours).
int pairCount(ColourDepth depth);
int pairForeground(int pair, ColourDepth depth);
int pairBackground(int pair, ColourDepth depth);

// Line drawing characters of the terminal's alternate character set.
enum class LineGlyph {
  None,
  Horizontal,
  Vertical,
  UpperLeft,
  UpperRight,
  LowerLeft,
  LowerRight,
  LeftTee,
  RightTee,
  TopTee,
  BottomTee,
  Cross,
  Board,
  Bullet,
  Diamond,
  Degree,
  PlusMinus,
  LessEqual,
  GreaterEqual,
  Pi,
  NotEqual,
  Sterling,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
};

// What a code page 437 byte shows as without Unicode: a line drawing glyph
// where there is one, and always a printable ASCII character for terminals
// without line drawing.
struct FallbackGlyph {
  LineGlyph line = LineGlyph::None;
  char ascii = ' ';
};

FallbackGlyph fallbackGlyph(std::uint8_t byte);

// The cursor does not show on a cell whose foreground is its background.
bool cursorHides(std::uint8_t attr);

// True when a terminal of the given size holds the whole text screen.
constexpr bool fitsScreen(int rows, int columns) { return rows >= kScreenRows && columns >= kScreenColumns; }

// The lines of the notice for a terminal of the given size, or none when it
// is large enough.
std::vector<std::string> sizeNotice(int rows, int columns);

}  // namespace sumtrail
