/*
 * Paints three full screens of text, one per display page, and holds on each until a key or a
 * click arrives. Drawing goes to the active page while a different page is visible, so the reader
 * sees a screen appear complete. The drawing helpers change the colours and text position of the
 * shared TextScreen and do not put them back; each step therefore sets the colours it needs before
 * writing. The sample session is fixed text on a worksheet frame: nothing is calculated, so its
 * figures have to agree by hand.
 */
#include "intro/startup_screens.h"

#include <array>
#include <string_view>

#include "ui/key_press.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

namespace {

// 24 characters, so starting at column 29 it ends at column 52, with 28 columns free on both sides
// of an 80-column row.
constexpr std::string_view kSpacedName = " S  U  M  T  R  A  I  L ";

// Rows 5 to 20 of the title screen.
constexpr std::array<std::string_view, 16> kIntroduction = {
    "Sumtrail is a new kind of on-screen calculator, more powerful than a pocket",
    "calculator and as much at home with plain arithmetic as with engineering and",
    "science.",
    "",
    "It removes two old troubles of working with a calculator: losing your place in",
    "a long series of entries, and forgetting which number went into which memory.",
    "And it is easy to learn.",
    "",
    "Earlier entries can be corrected at any time, which also shows at once how the",
    "result changes when the numbers change.  The result after every stage of the",
    "calculation can be seen, which helps to find errors.",
    "",
    "You are advised to skim the on-line help first.  Press F1 on the main screen to",
    "reach the options screen, then choose one of the options under the heading",
    "\"Instructions\".  The heading itself is only a heading and cannot be",
    "selected.",
};

// Rows 5 to 10 of the second screen.
constexpr std::array<std::string_view, 6> kReminders = {
    "Remember: F1 on the main screen leads to the options screen, where the options",
    "under the heading \"Instructions\" explain every part of Sumtrail.",
    "Esc backs out one level at a time wherever you are, and on the main screen it",
    "leaves the program.",
    "A sample session is shown next.  After it, Sumtrail starts and you can begin",
    "your own calculation.",
};

// A text and the place of its first character. The text is only a view, here of string literals,
// which last as long as the program.
struct Placed {
  int row;
  int column;
  std::string_view text;
};

// The 18 lines of the sample budget; line 18's label is drawn as the marked cell.
constexpr std::array<Placed, 18> kSampleLines = {{
    {4, 1, "       +         445.08 Weekly paycheck"},
    {5, 1, "       *             52 Yearly income"},
    {6, 1, "       /             12 Monthly income"},
    {7, 1, "       -         530.00 Rent"},
    {8, 1, "       -          74.88 Electric"},
    {9, 1, "       -          21.79 Local telephone"},
    {10, 1, "       -          36.34 Long distance"},
    {11, 1, "       -          40.00 Mastercard"},
    {12, 1, "       -          30.00 Visa"},
    {13, 1, "       -          20.00 Sears"},
    {14, 1, "       -          53.52 Car insurance"},
    {15, 1, "       -          15.00 Life insurance"},
    {16, 1, "       -          48.49 Cable TV"},
    {4, 42, "       -         100.00 Monthly savings"},
    {5, 42, "       *             12 Yearly         "},
    {6, 42, "       /             52 Weekly budget"},
    {7, 42, "    STR1"},
    {8, 42, "       -         120.00"},
}};

void writeAt(TextScreen& s, int row, int column, std::string_view text) {
  s.setTextPosition(row, column);
  s.writeText(text);
}

// Stays in force for later writes until the next call; nothing here restores the earlier colours.
void colours(TextScreen& s, int fg, int bg) {
  s.setTextColour(fg);
  s.setBackground(bg);
}

// Any key continues; an extended key is read whole so its scan code goes nowhere.
// A key or a click goes on; a paste, a release or the wheel does not.
void waitForAnyKey(Program& p) {
  // Input that does not count is read and dropped, and the wait starts again.
  for (;;) {
    const KeyPress press = readKeyPress(p.keyboard);
    if (press.kind == InputKind::Key || press.isClick()) return;
  }
}

void drawSpacedName(TextScreen& s) {
  colours(s, 11, 1);
  writeAt(s, 1, 29, kSpacedName);
}

void drawKeyPrompt(TextScreen& s) {
  colours(s, 3, 0);
  writeAt(s, 24, 27, "STRIKE ANY KEY TO CONTINUE");
  colours(s, 5, 0);
  // The prompt's 26 characters fill columns 27 to 52, so stars at 25 and 54 leave one blank on
  // either side.
  writeAt(s, 24, 25, "*");
  writeAt(s, 24, 54, "*");
  // Black on black: the cursor rests here without showing.
  colours(s, 0, 0);
  writeAt(s, 24, 79, " . ");
  // Writing moved the position, so it is set back to where the cursor is to rest. This must stay
  // the last step of the prompt.
  s.setTextPosition(24, 79);
}

// The row count comes from the array's size: 16 lines from row 5 end on row 20, well clear of the
// prompt on row 24. A longer text must still end above that row.
template <std::size_t N>
void drawRows(TextScreen& s, int firstRow, const std::array<std::string_view, N>& lines) {
  colours(s, 12, 0);
  for (std::size_t i = 0; i < N; ++i) writeAt(s, firstRow + static_cast<int>(i), 1, lines[i]);
}

void drawTitleScreen(TextScreen& s) {
  s.setActivePage(0);
  drawSpacedName(s);
  drawRows(s, 5, kIntroduction);
  drawKeyPrompt(s);
}

void drawReminderScreen(TextScreen& s) {
  s.setActivePage(1);
  colours(s, 7, 0);
  s.clearPage();
  drawSpacedName(s);
  drawRows(s, 5, kReminders);
  drawKeyPrompt(s);
}

void drawSampleSession(TextScreen& s) {
  s.setActivePage(2);
  s.clearPage();
  colours(s, 6, 0);
  s.clearPage();
  // The frame goes down first; the header, figures and lines that follow are written over it.
  drawWorksheetFrame(s);

  colours(s, 3, 0);
  writeAt(s, 1, 1, "Line 18 of 18                     \"BUDGET.ST\"               Pg 1 of 1");

  colours(s, 0, 3);
  // The figure before STR1. The lines give 445.08 * 52 / 12 = 1928.68, less the bills 1058.66,
  // less savings 958.66, then * 12 / 52 = 221.23. Changing an amount in kSampleLines means
  // changing this one and the result below.
  writeAt(s, 18, 1, "        221.23");
  // Only the places differ, so the text member stays empty and the same zero is written at all
  // nine, in the colours set for the figure above.
  for (const Placed& m :
       {Placed{20, 1, ""}, Placed{22, 1, ""}, Placed{24, 1, ""}, Placed{22, 34, ""}, Placed{24, 34, ""},
        Placed{18, 63, ""}, Placed{20, 63, ""}, Placed{22, 63, ""}, Placed{24, 63, ""}})
    writeAt(s, m.row, m.column, "             0");

  colours(s, 0, 7);
  // The result after the last line: 221.23 - 120.00 = 101.23.
  writeAt(s, 18, 34, "        101.23");

  colours(s, 7, 0);
  for (const Placed& line : kSampleLines) writeAt(s, line.row, line.column, line.text);

  colours(s, 15, 0);
  writeAt(s, 25, 1, "Here is a sample Sumtrail session.  Now,");
  colours(s, 31, 0);
  writeAt(s, 25, 42, "strike any key to enter Sumtrail.");

  colours(s, 0, 7);
  writeAt(s, 8, 66, "Weekly food    ");
  // "Weekly food" takes columns 66 to 76, so the cursor stands just after it, as if the label were
  // being typed.
  s.setTextPosition(8, 77);
}

}  // namespace

void showStartupScreens(Program& p) {
  TextScreen& s = p.screen;
  s.setTextMode();
  // Page 3 is not drawn on here, so it covers the drawing of page 0. Later screens are likewise
  // drawn while the previous one is still visible.
  s.setVisiblePage(3);

  drawTitleScreen(s);
  s.setVisiblePage(0);
  waitForAnyKey(p);

  drawReminderScreen(s);
  s.setVisiblePage(1);
  waitForAnyKey(p);

  drawSampleSession(s);
  s.setVisiblePage(2);
  waitForAnyKey(p);
}

}  // namespace sumtrail
