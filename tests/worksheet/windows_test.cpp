/*
 * Calls the window drawing functions directly on a program whose session is filled in by hand,
 * with no keys typed and no evaluation run. Most tests set session values, paint the windows with
 * a filler, call one drawing function and read the cells back; a window still holding the filler
 * was not written. Later tests go through showRecalcOutcome, where the fields of a RecalcOutcome
 * choose what is redrawn. Expected texts use the program's own formatter and settings, so the
 * tests check which value reaches which window, not how numbers are formatted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/number_format.h"
#include "support/display_fixture.h"
#include "worksheet/main_screen.h"
#include "worksheet/redraw.h"
#include "worksheet/windows.h"

namespace sumtrail {
namespace {

using test::DisplayFixture;

// The column is the first of a window's 14 cells. The colours read text colour first, then
// background, so "0,3" is black on cyan.
struct WindowCase {
  const char* name;
  int row, column;
  const char* colours;
};

// M1 .. M10, then the result and the intermediate result.
const WindowCase kMemoryWindows[] = {
    {"M1", 18, 1, "0,3"},  {"M2", 20, 1, "0,3"},  {"M3", 22, 1, "0,3"},  {"M4", 24, 1, "0,3"},  {"M5", 22, 34, "0,3"},
    {"M6", 24, 34, "0,3"}, {"M7", 18, 63, "0,3"}, {"M8", 20, 63, "0,3"}, {"M9", 22, 63, "0,3"}, {"M10", 24, 63, "0,3"},
};
const WindowCase kResultWindow{"result", 18, 34, "0,7"};
const WindowCase kIntermediateWindow{"intermediate", 20, 34, "1,7"};

class Windows : public DisplayFixture {
 protected:
  std::string shown(double value) const {
    return std::string(fixedView(formatNumber(value, program.settings.numberFormat, program.settings.places)));
  }
  // The end column is inclusive: the result window at column 34 is read from 34 to 47, which is 14
  // cells.
  std::string window(const WindowCase& w) const { return text(w.row, w.column, w.column + 13); }
  bool windowColours(const WindowCase& w) const { return allColours(w.row, w.column, w.column + 13, w.colours); }
  void paintWindow(const WindowCase& w) { paint(w.row, w.column, w.column + 13); }
  void paintAll() {
    for (const WindowCase& w : kMemoryWindows) paintWindow(w);
    paintWindow(kResultWindow);
    paintWindow(kIntermediateWindow);
  }
  // Means something only after the window has been painted, since it looks for the filler itself.
  bool untouched(const WindowCase& w) const { return window(w) == std::string(14, 'x'); }

  // A worksheet of ten lines whose results differ, with the cursor on line 1.
  void tenLines() {
    for (int line = 0; line < 10; ++line) setLine(line, "+", std::to_string(line + 1), "", 100.0 * (line + 1));
    program.session.cursor.line = 1;
    program.session.cursor.rowInPage = 1;
  }
};

TEST_F(Windows, MemoriesFillTheirTenWindowsInCyan) {
  // Ten different values, 11 to 110, so a memory drawn in another's window fails the comparison.
  for (int m = 0; m < 10; ++m) program.session.memories[m] = 11.0 * (m + 1);
  paintAll();
  showMemories(program);
  for (int m = 0; m < 10; ++m) {
    const WindowCase& w = kMemoryWindows[m];
    EXPECT_EQ(window(w), shown(11.0 * (m + 1))) << w.name;
    EXPECT_TRUE(windowColours(w)) << w.name;
  }
  EXPECT_TRUE(untouched(kResultWindow));
  EXPECT_TRUE(untouched(kIntermediateWindow));
}

TEST_F(Windows, AStoredMemoryRewritesOnlyItsWindow) {
  for (int m = 1; m <= 10; ++m) {
    paintAll();
    // Memories are numbered from 1 but their slots from 0, so M10 lies in slot 9. Slot and
    // argument get the same value, as a real store would leave them.
    program.session.memories[m - 1] = 6.25;
    showStoredMemory(program, m, 6.25);
    for (int k = 1; k <= 10; ++k) {
      const WindowCase& w = kMemoryWindows[k - 1];
      if (k == m) {
        EXPECT_EQ(window(w), shown(6.25)) << w.name;
        EXPECT_TRUE(windowColours(w)) << w.name;
      } else {
        EXPECT_TRUE(untouched(w)) << "storing into M" << m << " touched " << w.name;
      }
    }
    EXPECT_TRUE(untouched(kResultWindow));
  }
}

TEST_F(Windows, TheResultFollowsTheLastLineNotTheCursor) {
  tenLines();
  paintAll();
  showResult(program);
  EXPECT_EQ(window(kResultWindow), shown(1000.0));
  EXPECT_TRUE(windowColours(kResultWindow));
  // Printing reads the text last written into the window.
  EXPECT_EQ(std::string(fixedView(program.worksheet.resultText)), shown(1000.0));
  for (const WindowCase& w : kMemoryWindows) EXPECT_TRUE(untouched(w)) << w.name;
}

TEST_F(Windows, AnEmptySessionShowsTheFirstResultSlot) {
  program.session.lines.result(0) = 0.0;
  paintWindow(kResultWindow);
  showResult(program);
  EXPECT_EQ(window(kResultWindow), shown(0.0));
  EXPECT_TRUE(windowColours(kResultWindow));
}

TEST_F(Windows, TheIntermediateResultIsTheCurrentLinesAndHidesToBlack) {
  tenLines();
  paintAll();
  showIntermediate(program);
  EXPECT_TRUE(program.worksheet.intermediateShown);
  EXPECT_EQ(window(kIntermediateWindow), shown(200.0));
  EXPECT_TRUE(windowColours(kIntermediateWindow));
  EXPECT_TRUE(untouched(kResultWindow));

  hideIntermediate(program);
  EXPECT_FALSE(program.worksheet.intermediateShown);
  EXPECT_EQ(window(kIntermediateWindow), std::string(14, ' '));
  // Blanks read the same on any background, so the attributes must be checked too.
  for (int c = 34; c <= 47; ++c) EXPECT_EQ(cellBackground(program.screen.cell(0, 20, c).attr), 0) << c;
  EXPECT_EQ(text(20, 33, 33), " ");
  EXPECT_EQ(text(20, 48, 48), " ");
}

// Each window operation leaves the colours and the text position as it found
// them, so the cell editor can go on echoing where it was.
TEST_F(Windows, WindowOperationsRestoreColoursAndTextPosition) {
  tenLines();
  struct Operation {
    const char* name;
    void (*run)(Program&);
    // False leaves only the text position unchecked; the colours are compared for every operation.
    bool keepsPosition;
  };
  const Operation operations[] = {
      {"showResult", showResult, true},
      {"showMemories", showMemories, false},
      {"showStoredMemory", [](Program& p) { showStoredMemory(p, 4, 1.5); }, true},
      {"showIntermediate", showIntermediate, true},
      {"hideIntermediate", hideIntermediate, true},
  };
  for (const Operation& op : operations) {
    // Set again before each operation, so that what one leaves behind cannot affect the check of
    // the next.
    program.screen.setTextColour(0);
    program.screen.setBackground(7);
    program.screen.setTextPosition(9, 12);
    op.run(program);
    EXPECT_EQ(program.screen.getTextColour(), 0) << op.name;
    EXPECT_EQ(program.screen.getBackground(), 7) << op.name;
    if (op.keepsPosition) {
      EXPECT_EQ(program.screen.getTextPosition(), (TextPosition{9, 12})) << op.name;
    }
  }
}

TEST_F(Windows, AnEvaluationIsShownOnTheWorksheetPageWhateverPageIsActive) {
  tenLines();
  program.session.memories[4] = 3.5;
  drawMainScreen(program);
  // The windows belong to page 0, so the drawing has to reach that page and then leave page 1
  // active again.
  program.screen.setActivePage(1);
  paintAll();
  RecalcOutcome outcome;
  outcome.result = true;
  outcome.memories = true;
  showRecalcOutcome(program, outcome, false);
  EXPECT_EQ(program.screen.activePage(), 1);
  EXPECT_EQ(window(kResultWindow), shown(1000.0));
  EXPECT_EQ(window(kMemoryWindows[4]), shown(3.5));
  EXPECT_EQ(text(18, 1, 14, 1), std::string(14, ' '));  // nothing reached the options page
}

TEST_F(Windows, ASingleStoreRedrawsOnlyThatMemory) {
  program.session.memories[5] = 42.0;
  paintAll();
  RecalcOutcome outcome;
  // Counted from 1, so 6 means slot 5. The flag for all memories stays unset, and only this window
  // may change.
  outcome.storedMemory = 6;
  showRecalcOutcome(program, outcome, false);
  EXPECT_EQ(window(kMemoryWindows[5]), shown(42.0));
  for (int k = 0; k < 10; ++k)
    if (k != 5) {
      EXPECT_TRUE(untouched(kMemoryWindows[k])) << kMemoryWindows[k].name;
    }
  EXPECT_TRUE(untouched(kResultWindow));
}

TEST_F(Windows, ANewSessionRedrawsThePageTheTitleRowAndTheWindows) {
  // A 40-line session on page 2 with the intermediate result shown.
  for (int line = 0; line < 40; ++line) setLine(line, "+", std::to_string(line), "note");
  Session& s = program.session;
  s.sessionPath = "/home/ann/TAXES.SUM";
  s.cursor = Cursor{30, Column::Label, 2, 4, 26, 93, 0, 0};
  s.pageCount = 2;
  drawMainScreen(program);
  showIntermediate(program);
  paintAll();

  // What ZAP leaves behind when it cleared the tape.
  s.lastLine = -1;
  s.filledExtent = 0;
  // Even with a page count of 0 the title row must read "1 of 1".
  s.pageCount = 0;
  s.sessionPath.clear();
  s.cursor = Cursor{};
  s.memories = {};
  // A zero first byte empties each text; the results need clearing as well, because an empty
  // session still shows result slot 0.
  for (int line = 0; line < 40; ++line) {
    *s.lines.op(line) = *s.lines.num(line) = *s.lines.label(line) = 0;
    s.lines.result(line) = 0.0;
  }
  RecalcOutcome outcome;
  // Only this flag is set, yet the page, the title row and every number window must be redrawn.
  outcome.zapReached = true;
  program.screen.setActivePage(2);
  showRecalcOutcome(program, outcome, true);

  EXPECT_EQ(program.screen.activePage(), 2);
  for (int row = 4; row <= 16; ++row) {
    EXPECT_EQ(text(row, 1, 39), std::string(39, ' ')) << row;
    EXPECT_EQ(text(row, 42, 80), std::string(39, ' ')) << row;
  }
  EXPECT_EQ(text(1, 6, 11), "1 of 1");
  EXPECT_EQ(text(1, 64, 69), "1 of 1");
  EXPECT_EQ(text(1, 36, 45), "\"Untitled\"");
  for (const WindowCase& w : kMemoryWindows) EXPECT_EQ(window(w), shown(0.0)) << w.name;
  EXPECT_EQ(window(kResultWindow), shown(0.0));
  EXPECT_FALSE(program.worksheet.intermediateShown);
  EXPECT_EQ(window(kIntermediateWindow), std::string(14, ' '));
}

TEST_F(Windows, ARedrawnMainScreenBringsBackAShownIntermediateResult) {
  tenLines();
  program.session.cursor.column = Column::Label;
  showIntermediate(program);
  drawMainScreen(program);
  EXPECT_TRUE(program.worksheet.intermediateShown);
  EXPECT_EQ(window(kIntermediateWindow), shown(200.0));
  EXPECT_TRUE(windowColours(kIntermediateWindow));
}

}  // namespace
}  // namespace sumtrail
