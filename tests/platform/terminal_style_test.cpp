/*
 * Checks the functions that translate the program's 16-colour cells and code page 437 bytes into
 * what a terminal can show. They choose a colour depth, turn an attribute into a colour pair with
 * bold, blink, reverse or blank, decide where the cursor hides, and find replacement glyphs. They
 * also word the notice for a terminal that is too small. The functions are called directly with
 * plain values, so no terminal is needed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/terminal_style.h"
#include "platform/text_screen.h"

namespace sumtrail {
namespace {

// The two numberings swap the bits for red and blue: palette blue 1 becomes 4 and red 4 becomes 1,
// while green 2 stays. Bright colours keep their 8, so 9 becomes 12.
TEST(TerminalColour, PaletteMapsToTerminalColoursWithBrightVariants) {
  // black, blue, green, cyan, red, magenta, brown, grey -> terminal numbers
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(terminalColour(c), expected[c]) << "palette colour " << c;
}

// Sixteen colours on eight backgrounds need 128 pairs, and eight on eight need 64. A terminal with
// 16 colours but only 64 pairs therefore falls back to Eight, and one with 32 pairs to Mono.
TEST(TerminalColour, DepthFollowsColoursAndPairs) {
  EXPECT_EQ(chooseColourDepth(false, 256, 65536), ColourDepth::Mono);
  EXPECT_EQ(chooseColourDepth(true, 256, 65536), ColourDepth::Sixteen);
  EXPECT_EQ(chooseColourDepth(true, 16, 128), ColourDepth::Sixteen);
  EXPECT_EQ(chooseColourDepth(true, 16, 64), ColourDepth::Eight);
  EXPECT_EQ(chooseColourDepth(true, 8, 64), ColourDepth::Eight);
  EXPECT_EQ(chooseColourDepth(true, 8, 32), ColourDepth::Mono);
}

// Every attribute gets the pair whose colours are its own, and no two
// different colour combinations share a pair.
TEST(TerminalColour, EveryAttributeGetsAPairOfItsOwnColours) {
  for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight}) {
    std::set<std::pair<int, int>> seen;
    std::set<int> pairs;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 16; ++fg) {
        const CellStyle s = cellStyle(makeAttribute(fg, bg), depth);
        ASSERT_GE(s.pair, 0);
        ASSERT_LT(s.pair, pairCount(depth));
        // With eight colours a bright foreground is shown as its dark one in bold: 9 & 7 is 1, so
        // light blue becomes blue with bold set.
        const int shownFg = depth == ColourDepth::Sixteen ? terminalColour(fg) : terminalColour(fg & 7);
        EXPECT_EQ(pairForeground(s.pair, depth), shownFg) << fg << " on " << bg;
        EXPECT_EQ(pairBackground(s.pair, depth), terminalColour(bg)) << fg << " on " << bg;
        EXPECT_EQ(s.bold, depth == ColourDepth::Eight && fg >= 8) << fg << " on " << bg;
        // At depth Eight foregrounds 1 and 9 rightly share a pair on the same background. The pair
        // must therefore be new only when its combination of shown colours is seen for the first
        // time.
        if (seen.insert({shownFg, bg}).second) {
          EXPECT_TRUE(pairs.insert(s.pair).second) << fg << " on " << bg;
        }
      }
  }
  // Grey on black is the terminal library's fixed pair 0.
  EXPECT_EQ(cellStyle(makeAttribute(7, 0), ColourDepth::Sixteen).pair, 0);
  EXPECT_EQ(cellStyle(makeAttribute(7, 0), ColourDepth::Eight).pair, 0);
}

// Adding 16 to a foreground asks for blinking and leaves the colour as it is, so 31 and 15 must
// get the same pair.
TEST(TerminalColour, ForegroundsFrom16Blink) {
  for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::Eight, ColourDepth::Mono}) {
    const CellStyle blinking = cellStyle(makeAttribute(16 + 15, 0), depth);
    const CellStyle steady = cellStyle(makeAttribute(15, 0), depth);
    EXPECT_TRUE(blinking.blink);
    EXPECT_FALSE(steady.blink);
    EXPECT_EQ(blinking.pair, steady.pair);
  }
}

// Only background 7 gives reverse, so black on 3 stays plain. Foregrounds from 8 up are bold.
// Equal colours hide the text, but 12 on 4 stays visible because the bright colour counts as a
// different one.
TEST(TerminalColour, MonochromeShowsGreyPaperReversedAndHidesSameColourText) {
  struct Case {
    int fg, bg;
    bool reverse, bold, blank;
  };
  const Case cases[] = {
      {7, 0, false, false, false}, {15, 1, false, true, false}, {0, 7, true, false, false},
      {0, 3, false, false, false}, {14, 6, false, true, false}, {0, 0, false, false, true},
      {1, 1, false, false, true},  {12, 4, false, true, false}, {7, 7, true, false, true},
  };
  for (const Case& c : cases) {
    const CellStyle s = cellStyle(makeAttribute(c.fg, c.bg), ColourDepth::Mono);
    EXPECT_EQ(s.reverse, c.reverse) << c.fg << " on " << c.bg;
    EXPECT_EQ(s.bold, c.bold) << c.fg << " on " << c.bg;
    EXPECT_EQ(s.blank, c.blank) << c.fg << " on " << c.bg;
  }
}

// The blink part of the foreground is left out of the comparison, so 16 on 0 hides the cursor.
// Brightness is kept, so 8 on 0 does not.
TEST(TerminalCursor, HidesOnlyWhereForegroundIsBackground) {
  EXPECT_TRUE(cursorHides(makeAttribute(0, 0)));   // parked on black on black
  EXPECT_TRUE(cursorHides(makeAttribute(1, 1)));   // the help viewer's blue on blue
  EXPECT_TRUE(cursorHides(makeAttribute(16, 0)));  // blinking black on black
  EXPECT_FALSE(cursorHides(makeAttribute(7, 0)));
  EXPECT_FALSE(cursorHides(makeAttribute(8, 0)));  // dark grey is not black
  EXPECT_FALSE(cursorHides(makeAttribute(9, 1)));  // light blue is not blue
}

TEST(TerminalGlyphs, FallbacksArePrintableAsciiForEveryByte) {
  for (int b = 0; b < 256; ++b) {
    const char a = fallbackGlyph(static_cast<std::uint8_t>(b)).ascii;
    // A control byte would make the terminal act instead of showing a character, so the
    // replacement must lie between space and '~' for all 256 bytes.
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << "byte " << b;
  }
  for (int b = 0x20; b < 0x7F; ++b) {
    const FallbackGlyph g = fallbackGlyph(static_cast<std::uint8_t>(b));
    EXPECT_EQ(g.ascii, static_cast<char>(b));
    EXPECT_EQ(g.line, LineGlyph::None);
  }
}

// Single and double lines share one LineGlyph, but the ASCII form can still tell them apart: 0xC4
// gives '-' and 0xCD gives '='.
TEST(TerminalGlyphs, BoxDrawingBlocksAndSymbols) {
  struct Case {
    std::uint8_t byte;
    LineGlyph line;
    char ascii;
  };
  const Case cases[] = {
      {0xC4, LineGlyph::Horizontal, '-'}, {0xCD, LineGlyph::Horizontal, '='}, {0xB3, LineGlyph::Vertical, '|'},
      {0xBA, LineGlyph::Vertical, '|'},   {0xDA, LineGlyph::UpperLeft, '+'},  {0xC9, LineGlyph::UpperLeft, '+'},
      {0xBF, LineGlyph::UpperRight, '+'}, {0xBB, LineGlyph::UpperRight, '+'}, {0xC0, LineGlyph::LowerLeft, '+'},
      {0xBC, LineGlyph::LowerRight, '+'}, {0xC3, LineGlyph::LeftTee, '+'},    {0xB9, LineGlyph::RightTee, '+'},
      {0xC2, LineGlyph::TopTee, '+'},     {0xCA, LineGlyph::BottomTee, '+'},  {0xC5, LineGlyph::Cross, '+'},
      {0xB1, LineGlyph::Board, '#'},      {0xDB, LineGlyph::None, '#'},       {0xDC, LineGlyph::None, '_'},
      {0xDD, LineGlyph::None, '|'},       {0xDE, LineGlyph::None, '|'},       {0xDF, LineGlyph::None, '-'},
      {0xFE, LineGlyph::None, '#'},       {0xF9, LineGlyph::Bullet, '.'},     {0x82, LineGlyph::None, 'e'},
      {0x9A, LineGlyph::None, 'U'},       {0xF8, LineGlyph::Degree, 'o'},     {0x00, LineGlyph::None, ' '},
      {0xFF, LineGlyph::None, ' '},       {0x18, LineGlyph::ArrowUp, '^'},
  };
  for (const Case& c : cases) {
    const FallbackGlyph g = fallbackGlyph(c.byte);
    // The braces turn the byte into an int, as a std::uint8_t would be printed as a character and
    // not as a hex number.
    EXPECT_EQ(g.line, c.line) << "byte 0x" << std::hex << int{c.byte};
    EXPECT_EQ(g.ascii, c.ascii) << "byte 0x" << std::hex << int{c.byte};
  }
}

// One side that is too small is enough for the notice, as with 100 rows of 10 columns; an empty
// list means the size will do. The arguments are rows and then columns, but the text puts columns
// first, so (20, 60) reads "60 x 20".
TEST(TerminalSize, NoticeOnlyBelow80By25AndItNamesBothSizes) {
  struct Case {
    int rows, columns;
    bool notice;
  };
  const Case cases[] = {{25, 80, false}, {40, 120, false}, {24, 80, true}, {25, 79, true},
                        {20, 60, true},  {1, 1, true},     {100, 10, true}};
  for (const Case& c : cases) EXPECT_EQ(!sizeNotice(c.rows, c.columns).empty(), c.notice) << c.columns << "x" << c.rows;
  EXPECT_EQ(sizeNotice(20, 60),
            (std::vector<std::string>{"Sumtrail needs 80 x 25.", "This terminal is 60 x 20.", "Please enlarge it."}));
}

}  // namespace
}  // namespace sumtrail
