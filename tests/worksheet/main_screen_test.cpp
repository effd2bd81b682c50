/*
 * Checks the drawing of the main screen by comparing the characters and colours on page 0 with
 * expected texts. Most tests set the session's fields directly and then call the drawing
 * functions, so fields that belong together, such as the cursor's line, page and row in the page,
 * have to be kept consistent by the test itself. Two tests run the real program through its
 * start-up screens instead. The counters and the session name are drawn twice, first with longer
 * contents, so that anything left of the earlier text would show.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "support/display_fixture.h"
#include "support/program_driver.h"
#include "worksheet/main_screen.h"
#include "worksheet/windows.h"

namespace sumtrail {
namespace {

using test::DisplayFixture;
using MainScreen = DisplayFixture;

// The 25 rows of a snapshot, without its cursor line.
std::string pageRows(const TextScreen& screen, int page, std::uint8_t defaultAttr) {
  // The search runs from the end, so the word "cursor" inside a cell's text cannot cut the page
  // short.
  const std::string all = test::snapshot(screen, page, defaultAttr);
  return all.substr(0, all.rfind("cursor"));
}

// Page 0 of a fresh session, with brown on black (the colour the page is
// cleared in) as the plain attribute.
const char* const kFreshMainScreen =
    R"({3,0:Line} {3,0:1 of 1            } {3,0:           "Untitled"              } {3,0:Pg} {3,0:1 of 1           }
▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄
{0,5:OPERATOR} {0,5:    NUMBER    } {0,5:     LABEL     }▐▌{0,5:OPERATOR} {0,5:    NUMBER    } {0,5:     LABEL     }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
{7,0:                                       }▐▌{7,0:                                       }
▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀
{0,3:             0}  {7,0:M1}               {0,7:             0}               {0,3:             0}  {7,0:M7}
                                     {12,0:RESULT}
{0,3:             0}  {7,0:M2}                                            {0,3:             0}  {7,0:M8}

{0,3:             0}  {7,0:M3}               {0,3:             0}  {7,0:M5}           {0,3:             0}  {7,0:M9}

{0,3:             0}  {7,0:M4}               {0,3:             0}  {7,0:M6}           {0,3:             0} {7,0:M10}
{19,0:Press F1 for options menu}
)";

TEST_F(MainScreen, FreshMainScreenIsTheFrameWithEmptyHalves) {
  setUpScreens(program);
  EXPECT_EQ(program.screen.visiblePage(), 0);
  EXPECT_EQ(program.screen.activePage(), 0);
  EXPECT_EQ(pageRows(program.screen, 0, 0x06), kFreshMainScreen);
}

// The newline that ends the page adds no empty row, while blank rows inside it are kept. A page of
// 25 rows therefore gives exactly 25 strings, and index 0 is screen row 1.
std::vector<std::string> rowsOf(const std::string& page) {
  std::vector<std::string> rows;
  std::istringstream in(page);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

TEST(MainScreenStart, TheProgramShowsTheFreshWorksheetAfterTheStartupScreens) {
  test::ProgramDriver driver;
  driver.startWorksheet();
  EXPECT_EQ(driver.screen().visiblePage(), 0);
  const std::vector<std::string> shown = rowsOf(pageRows(driver.screen(), 0, 0x06));
  const std::vector<std::string> fresh = rowsOf(kFreshMainScreen);
  // Stops the test before the loop below could read past the end of a shorter page.
  ASSERT_EQ(shown.size(), 25u);
  // Row 4 holds the first cell, which the main loop marks for editing.
  for (std::size_t row = 0; row < 25; ++row) {
    if (row != 3) {
      EXPECT_EQ(shown[row], fresh[row]) << "row " << row + 1;
    }
  }
}

TEST(MainScreenStart, TheWindowTitleNamesTheSessionOnceTheWorksheetIsUp) {
  test::ProgramDriver driver;
  // After the first Enter a start-up screen is still up; the two typed later lead on to the
  // worksheet, and only then is the title set.
  driver.start("<Enter>");
  EXPECT_EQ(driver.screen().windowTitle(), "") << "the start-up screens leave the terminal's title";
  driver.type("<Enter><Enter>");
  EXPECT_EQ(driver.screen().windowTitle(), "Sumtrail \u2014 Untitled");
}

TEST_F(MainScreen, RedrawWithInsertModeOnShowsTheIndicatorInBrown) {
  // The setting is in place before anything is drawn and no key toggles it here, so the redraw
  // itself has to bring the indicator back.
  program.settings.insertMode = true;
  drawMainScreen(program);
  EXPECT_EQ(text(25, 79, 79), "I");
  EXPECT_EQ(colours(25, 79), "6,0");
  EXPECT_EQ(text(25, 80, 80), " ");
}

TEST_F(MainScreen, RedrawShowsTheLinesOfTheCurrentPage) {
  for (int line = 0; line < 30; ++line) setLine(line, "+", std::to_string(line), "");
  program.session.cursor.page = 2;
  program.session.cursor.pageFirstLine = 26;
  program.session.cursor.line = 27;
  program.session.cursor.rowInPage = 1;
  drawMainScreen(program);
  EXPECT_EQ(text(4, 10, 23), "            26");
  EXPECT_EQ(text(7, 10, 23), "            29");
  EXPECT_EQ(text(8, 1, 39), std::string(39, ' '));
}

// Both numbers count from zero, and lastLine is -1 when there are no lines; the text shown counts
// from one.
struct LineCounterCase {
  std::int32_t line, lastLine;
  const char* shown;  // columns 6-23
};

void PrintTo(const LineCounterCase& c, std::ostream* os) { *os << "line " << c.line << ", last line " << c.lastLine; }

class LineCounter : public DisplayFixture, public ::testing::WithParamInterface<LineCounterCase> {};

TEST_P(LineCounter, CountsTheCurrentLineAgainstTheLast) {
  const LineCounterCase& c = GetParam();
  // A longer text stood there before: nothing of it may remain.
  program.session.cursor.line = 4088;
  program.session.lastLine = 4089;
  showLineCounter(program);
  program.session.cursor.line = c.line;
  program.session.lastLine = c.lastLine;
  // Colours the counter does not use itself: it has to put them back after drawing in its own.
  program.screen.setTextColour(12);
  program.screen.setBackground(4);
  showLineCounter(program);
  std::string want = c.shown;
  // Padding to the whole field makes the comparison fail if the tail of "4089 of 4090" is still
  // there after a shorter counter.
  want.resize(18, ' ');
  EXPECT_EQ(text(1, 6, 23), want);
  EXPECT_TRUE(allColours(1, 6, 23, "3,0"));
  EXPECT_EQ(program.screen.getTextColour(), 12);
  EXPECT_EQ(program.screen.getBackground(), 4);
}

INSTANTIATE_TEST_SUITE_P(Counters, LineCounter,
                         ::testing::Values(LineCounterCase{0, -1, "1 of 1"},  // a fresh session
                                           LineCounterCase{7, 6, "8 of 8"},   // after the last of 7 lines
                                           LineCounterCase{2, 6, "3 of 7"},   // inside the session
                                           LineCounterCase{6, 6, "7 of 7"},   // on the last line
                                           LineCounterCase{4089, 4089, "4090 of 4090"}));

// Pages count from one, unlike lines; a page count of 0 belongs to a session without lines.
struct PageCounterCase {
  std::uint16_t page, pageCount;
  const char* shown;  // columns 64-80
};

void PrintTo(const PageCounterCase& c, std::ostream* os) { *os << "page " << c.page << " of " << c.pageCount; }

class PageCounter : public DisplayFixture, public ::testing::WithParamInterface<PageCounterCase> {};

TEST_P(PageCounter, CountsTheCurrentPageAgainstThePageCount) {
  const PageCounterCase& c = GetParam();
  program.session.cursor.page = 158;  // a longer text stood there before
  program.session.pageCount = 158;
  showPageCounter(program);
  program.session.cursor.page = c.page;
  program.session.pageCount = c.pageCount;
  showPageCounter(program);
  std::string want = c.shown;
  want.resize(17, ' ');
  EXPECT_EQ(text(1, 64, 80), want);
  EXPECT_TRUE(allColours(1, 64, 80, "3,0"));
}

// The total shown is never less than the current page: page 4 with a count of 3 reads "4 of 4", as
// on the empty line that follows a full last page. The largest case fits a store of 4,090 lines:
// 157 pages of 26 hold 4,082, so the last 8 need page 158.
INSTANTIATE_TEST_SUITE_P(Counters, PageCounter,
                         ::testing::Values(PageCounterCase{1, 0, "1 of 1"},  // a fresh session
                                           PageCounterCase{2, 3, "2 of 3"}, PageCounterCase{3, 3, "3 of 3"},
                                           PageCounterCase{4, 3, "4 of 4"},  // beyond the page count
                                           PageCounterCase{158, 158, "158 of 158"}));

struct SessionNameCase {
  const char* path;
  bool modified;
  int firstColumn;   // of the opening double quote
  const char* name;  // between the quotes, as shown
};

void PrintTo(const SessionNameCase& c, std::ostream* os) {
  *os << "path \"" << c.path << '"' << (c.modified ? ", modified" : "");
}

class SessionName : public DisplayFixture, public ::testing::WithParamInterface<SessionNameCase> {};

// The name's field runs from column 25 to 59, between the line counter and "Pg".
TEST_P(SessionName, CentresTheQuotedNameOnTheDividerWithTheModifiedMarkAfterIt) {
  const SessionNameCase& c = GetParam();
  // This name is too long for the field and carries the mark, so the first drawing fills all the
  // columns from 25 to 59.
  program.session.sessionPath = "/a/a-much-longer-name-that-stood-there-before.st";
  program.session.modified = true;
  showSessionName(program);
  program.session.sessionPath = c.path;
  program.session.modified = c.modified;
  showSessionName(program);
  std::string want(35, ' ');
  const std::string quoted = std::string("\"") + c.name + (c.modified ? "\"*" : "\"");
  const std::string field = text(1, 25, 59);
  // The field is UTF-8 when the name holds the "…"; compare it as text.
  const std::size_t shown = field.find('"');
  ASSERT_NE(shown, std::string::npos) << field;
  // Only blanks come before the opening quote, so its byte offset is also its distance in columns
  // from 25; the bytes of a "…" come later and do not disturb it.
  EXPECT_EQ(static_cast<int>(shown) + 25, c.firstColumn) << field;
  EXPECT_EQ(field.substr(shown, quoted.size()), quoted);
  // Past the expected text the field must be blank. This catches the end of the earlier name as
  // well as a "*" left standing after an unmodified one.
  EXPECT_EQ(field.find_first_not_of(' ', shown + quoted.size()), std::string::npos) << field;
  EXPECT_TRUE(allColours(1, 25, 59, "3,0"));
  // The columns just outside the field: even a name that fills it must not run on into these.
  EXPECT_EQ(text(1, 24, 24), " ");
  EXPECT_EQ(text(1, 60, 60), " ");
}

// With w the width including both quotes, the first column is 41 - (w + 1) / 2 in whole numbers:
// "Untitled" has w = 10 and starts at 36, "abc" has w = 5 and starts at 38. The mark is not
// counted, so setting it does not shift the name. A name of 32 characters would start at 24, but
// the field begins at 25, and the mark then lands in column 59. Cut names come out at 32 too, for
// instance 16 characters, the "…" and the last 15.
INSTANTIATE_TEST_SUITE_P(
    Names, SessionName,
    ::testing::Values(
        SessionNameCase{"", false, 36, "Untitled"},                            // columns 36-45
        SessionNameCase{"", true, 36, "Untitled"},                             // the mark in 46
        SessionNameCase{"/home/ann/BUDGET12.SUM", false, 34, "BUDGET12.SUM"},  // 12 characters: 34-47
        SessionNameCase{"/tmp/a", false, 39, "a"},                             // 39-41
        SessionNameCase{"/tmp/ab", false, 39, "ab"},                           // 39-42
        SessionNameCase{"abc", true, 38, "abc"},                               // no directory
        SessionNameCase{"sessions/", false, 36, "Untitled"},                   // no file-name part
        SessionNameCase{"/x/household-budget-2026.st", true, 28, "household-budget-2026.st"},
        // 32 characters fill the field, mark included: 25-59
        SessionNameCase{"/x/a-name-of-thirty-two-letters.sum", true, 25, "a-name-of-thirty-two-letters.sum"},
        // longer ones are cut in the middle, the extension kept
        SessionNameCase{"/x/household-budget-2026-final-version.st", true, 25, "household-budget\u2026inal-version.st"},
        // an extension too long for the room leaves one character of the start
        SessionNameCase{"/x/ab.a-very-long-extension-of-forty-letters", false, 25,
                        "a\u2026ong-extension-of-forty-letters"},
        SessionNameCase{"C:\\A\\B.SUM", false, 35, "C:\\A\\B.SUM"}));  // a backslash is no separator

// The place of a line's cells by its position in the page.
struct CellCase {
  // Runs from 0 to 25, down the left half and then down the right one. The screen row is 4 +
  // rowInPage % 13, and the right half lies 41 columns further on: position 19 gives row 10, and
  // its label starts at 25 + 41 = 66.
  int rowInPage;
  Column column;
  int row, firstColumn, width;
};

void PrintTo(const CellCase& c, std::ostream* os) {
  *os << "row " << c.rowInPage << " in the page, column " << static_cast<char>(c.column);
}

// The first and last line of both halves in all three columns, then two from the middle. A slip at
// the step from position 12 to 13, where the right half begins, would show here.
const CellCase kCells[] = {
    {0, Column::Operator, 4, 1, 8},    {0, Column::Number, 4, 10, 14},   {0, Column::Label, 4, 25, 15},
    {12, Column::Operator, 16, 1, 8},  {12, Column::Number, 16, 10, 14}, {12, Column::Label, 16, 25, 15},
    {13, Column::Operator, 4, 42, 8},  {13, Column::Number, 4, 51, 14},  {13, Column::Label, 4, 66, 15},
    {25, Column::Operator, 16, 42, 8}, {25, Column::Number, 16, 51, 14}, {25, Column::Label, 16, 66, 15},
    {6, Column::Number, 10, 10, 14},   {19, Column::Label, 10, 66, 15},
};

class CellHighlight : public DisplayFixture, public ::testing::WithParamInterface<CellCase> {
 protected:
  void SetUp() override {
    const CellCase& c = GetParam();
    setLine(c.rowInPage, "SQRT", "12.5", "rent");
    drawPageLines(program, 0);
    // On page 0 a line's number and its position in the page are the same, but they are separate
    // fields and both have to be set.
    program.session.cursor.line = c.rowInPage;
    program.session.cursor.rowInPage = static_cast<std::int16_t>(c.rowInPage);
    program.session.cursor.column = c.column;
  }

  // Worked out apart from the drawing code: an operator or a number ends at the right edge of its
  // cell, a label starts at the left. "12.5" in 14 columns has ten blanks before it, "rent" in 15
  // has eleven after it.
  std::string expectedText() const {
    const CellCase& c = GetParam();
    const std::string t = c.column == Column::Operator ? "SQRT" : c.column == Column::Number ? "12.5" : "rent";
    std::string cell(c.width, ' ');
    if (c.column == Column::Label) return cell.replace(0, t.size(), t);
    return cell.replace(c.width - t.size(), t.size(), t);
  }
};

TEST_P(CellHighlight, MarksTheWholeCellAndRecordsItsPlace) {
  const CellCase& c = GetParam();
  highlightCell(program, true);
  // Marking has a second effect: it stores in the cursor where the cell starts on the screen, its
  // row and its leftmost column, whichever way the text is aligned.
  EXPECT_EQ(program.session.cursor.screenRow, c.row);
  EXPECT_EQ(program.session.cursor.screenColumn, c.firstColumn);
  EXPECT_EQ(text(c.row, c.firstColumn, c.firstColumn + c.width - 1), expectedText());
  EXPECT_TRUE(allColours(c.row, c.firstColumn, c.firstColumn + c.width - 1, "0,7"));
  // The cells on either side stay unmarked.
  if (c.firstColumn > 1) {
    EXPECT_NE(colours(c.row, c.firstColumn - 1), "0,7");
  }
  // A label in the right half ends at 66 + 15 - 1 = 80, the edge of the screen, and has no
  // neighbour to check, just as the operator cell at column 1 has none on its left.
  if (c.firstColumn + c.width <= 80) {
    EXPECT_NE(colours(c.row, c.firstColumn + c.width), "0,7");
  }
  // The editor echoes in the colours of the marked cell.
  EXPECT_EQ(program.screen.getTextColour(), 0);
  EXPECT_EQ(program.screen.getBackground(), 7);

  // Unmarking finds the cell through the cursor as well, so it has to happen before the cursor
  // moves on. The text must survive it, with only the colours going back.
  highlightCell(program, false);
  EXPECT_EQ(text(c.row, c.firstColumn, c.firstColumn + c.width - 1), expectedText());
  EXPECT_TRUE(allColours(c.row, c.firstColumn, c.firstColumn + c.width - 1, "7,0"));
}

INSTANTIATE_TEST_SUITE_P(Cells, CellHighlight, ::testing::ValuesIn(kCells));

TEST_F(MainScreen, MarkingAnEmptyCellPaintsItAndWritesNothing) {
  // No line is stored here, so the cell has no text to draw; the cursor meets the same state on
  // the empty line after the last one.
  program.session.cursor.column = Column::Number;
  drawPageLines(program, 0);
  highlightCell(program, true);
  EXPECT_EQ(text(4, 10, 23), std::string(14, ' '));
  EXPECT_TRUE(allColours(4, 10, 23, "0,7"));
  highlightCell(program, false);
  EXPECT_TRUE(allColours(4, 10, 23, "7,0"));
}

TEST_F(MainScreen, PageLinesAlignOperatorsAndNumbersRightAndLabelsLeft) {
  setLine(0, "+", "5", "a");
  // These texts fill their cells to the last character, 8, 14 and 15 of them, so a column or width
  // that is off by one would cut or shift something.
  setLine(1, "BINOM CO", "12345678901234", "fifteen chars!!");
  for (int line = 2; line < 13; ++line) setLine(line, "", "", "");
  setLine(13, "-", "7", "b");
  setLine(14, "POISSON1", "-1.2345678E+12", "right half ends");
  drawMainScreen(program);
  drawPageLines(program, 0);
  // Left half.
  EXPECT_EQ(text(4, 1, 39), "       +              5 a              ");
  EXPECT_EQ(text(5, 1, 39), "BINOM CO 12345678901234 fifteen chars!!");
  // Right half: the 14th line of the page is on row 4.
  EXPECT_EQ(text(4, 42, 80), "       -              7 b              ");
  EXPECT_EQ(text(5, 42, 80), "POISSON1 -1.2345678E+12 right half ends");
  // The divider stays, and lines beyond the last are blank.
  for (int row = 4; row <= 16; ++row) EXPECT_EQ(text(row, 40, 41), "▐▌") << row;
  EXPECT_EQ(text(6, 42, 80), std::string(39, ' '));
  EXPECT_TRUE(allColours(5, 1, 39, "7,0"));
}

TEST_F(MainScreen, PageLinesClearWhatTheLastDrawingLeft) {
  drawMainScreen(program);
  for (int line = 0; line < 26; ++line) setLine(line, "*", "2", "x");
  drawPageLines(program, 0);
  program.session.lastLine = 12;  // the right half is gone
  drawPageLines(program, 0);
  EXPECT_EQ(text(16, 1, 39), "       *              2 x              ");
  for (int row = 4; row <= 16; ++row) {
    EXPECT_EQ(text(row, 42, 80), std::string(39, ' ')) << row;
    EXPECT_EQ(text(row, 40, 41), "▐▌") << row;
  }
  program.session.lastLine = -1;  // an empty session draws nothing
  drawPageLines(program, 0);
  EXPECT_EQ(text(4, 1, 39), std::string(39, ' '));
}

TEST_F(MainScreen, PageLinesOfALaterPageStartAtItsFirstLine) {
  for (int line = 0; line < 40; ++line) setLine(line, "+", std::to_string(line), "");
  drawPageLines(program, 26);
  EXPECT_EQ(text(4, 10, 23), "            26");
  EXPECT_EQ(text(16, 10, 23), "            38");
  EXPECT_EQ(text(4, 51, 64), "            39");  // the last line, 39
  EXPECT_EQ(text(5, 51, 64), std::string(14, ' '));
}

}  // namespace
}  // namespace sumtrail
