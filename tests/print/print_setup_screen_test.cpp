/*
 * Tests the print set-up screen by keys, clicks and pastes, reading back the rows, colours, cursor
 * and message as well as the print settings behind them. Tab goes through nine fields: two titles,
 * two headers, destination, labels, subtotals, spacing and lines per page, then round to the first
 * title. The letter fields act on the key itself, while spacing and lines per page are checked
 * when the field is left. The tests count Tabs and Shift-Tabs from the first title, where the
 * screen opens, so a change in the order of fields breaks many of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "print/print_setup_fixture.h"

namespace sumtrail::test {
namespace {

// A run in braces gives two colour numbers, the same pair that colours() returns, and then its
// text. The field being edited is 1,7 and the others 1,3, which is how the first title is seen to
// be marked. The raw string begins with a line end, so the comparison puts one before the
// snapshot.
const char* const kBillsSetup = R"(
{0,3:                                  PRINT SET-UP                          }{15,3:F3=PRINT}
{0,3:                                                                        }{15,3:ESC=EXIT}
{0,3:                                                                                }
{0,3: TITLE (UP TO 2 LINES):                                                         }
{0,3:┌──────────────────────────────────────────────────────────────────────────────┐}
{0,3:│}{1,7:                                                                              }{0,3:│}
{0,3:│}{1,3:                                                                              }{0,3:│}
{0,3:└──────────────────────────────────────────────────────────────────────────────┘}
{0,3:                                                                                }
{0,3: COLUMN HEADER (UP TO 2 LINES):                                                 }
{0,3:┌──────────────────────────────────────────────────────────────────────────────┐}
{0,3:│}{1,3:                                                                              }{0,3:│}
{0,3:│}{1,3:                                                                              }{0,3:│}
{0,3:└──────────────────────────────────────────────────────────────────────────────┘}
{0,3:                                                                                }
{0,3:┌────────────────────────────────── PREVIEW ───────────────────────────────────┐}
{0,3:│}{0,7: }{0,3:  }{0,7:525.20}{0,3:  }{0,7:Bank balance }{0,3:                                                      │}
{0,3:│}{0,7:-}{0,3:  }{0,7: 80.11}{0,3:  }{0,7:Electric Bill}{0,3:                                                      │}
{0,3:└──────────────────────────────────────────────────────────────────────────────┘}
{0,3:                                                                                }
{0,3: DESTINATION: [}{1,3:P}{0,3:]                   LABELS COLUMN: [}{1,3:R}{0,3:]                          }
{0,3: SUBTOTALS COLUMN: [}{1,3:N}{0,3:]              SPACES BETWEEN COLUMNS: [}{1,3: 2}{0,3:]                }
{0,3: LINES PER PAGE: [}{1,3: 60}{0,3:]                                                          }
{3,0:════════════════════════════════════════════════════════════════════════════════}
Enter text                                                                    {0,0:  }
cursor 6,2
)";

TEST_F(PrintSetupScreen, OpensWithTheStartValuesTheFirstTitleMarkedAndTheFirstTwoLinesPreviewed) {
  typeBills();
  openSetup();
  EXPECT_EQ(driver.screen().visiblePage(), kSetupPage);
  EXPECT_EQ("\n" + driver.snapshot(kSetupPage), kBillsSetup);
}

// Opening the screen changes the stored setting to N as well as the letter shown, because no line
// has a label. The refused r leaves it at N, and a letter that is accepted brings the normal
// prompt back.
TEST_F(PrintSetupScreen, WithoutLabelsTheLabelsFieldShowsNAndLOrRIsRefused) {
  typeTape({{"+", "5", ""}, {"+", "6", ""}});
  openSetup();
  EXPECT_EQ(row(21, 53, 53), "N");
  EXPECT_EQ(fixedView(print().labelsColumn), "N");
  driver.type("<Tab><Tab><Tab><Tab><Tab>r");
  EXPECT_EQ(message(), "There are no labels to display.");
  EXPECT_EQ(colours(25, 1), "12,0");
  driver.type("n");
  EXPECT_EQ(message(), "Options: L (left), R (right), N (don't show)");
  EXPECT_EQ(fixedView(print().labelsColumn), "N");
}

TEST_F(PrintSetupScreen, ASpacingOrLineCountThatCannotBeUsedKeepsTheCursorInItsField) {
  struct Case {
    const char* keys;  // typed into the field, from its first place
    int field;
    const char* message;
  };
  // A blank spacing counts as too small, just like 0. In "6 0" the number ends at the blank, so it
  // is 6 and not 60, and falls below the minimum of 10.
  const Case cases[] = {
      {"  ", 7, "Spacing between columns must be at least 1."},
      {"0 ", 7, "Spacing between columns must be at least 1."},
      {"6 0", 8, "Lines per page must be at least 10."},
      {"9  ", 8, "Lines per page must be at least 10."},
  };
  typeBills();
  for (const Case& c : cases) {
    openSetup();
    // A tab character stands for the Tab key, so the field's number is also the count of Tabs that
    // leads to it from the first title.
    driver.type(std::string(static_cast<std::size_t>(c.field), '\t'));
    driver.type(std::string(c.keys) + "<Tab>");
    EXPECT_EQ(message(), c.message) << c.keys;
    EXPECT_EQ(colours(25, 1), "12,0");
    const int row = c.field == 7 ? 22 : 23;
    EXPECT_EQ(cursor().row, row) << c.keys;
    EXPECT_EQ(colours(row, c.field == 7 ? 62 : 19), "1,7") << "the field stays marked";
    // The first Esc leaves the set-up with the unusable entry still in its field, and the second
    // leaves the options page, so that the next case starts from the worksheet.
    driver.type("<Esc>");
    EXPECT_EQ(fixedView(print().columnSpacing), " 2") << "Esc keeps the spacing last accepted";
    EXPECT_EQ(fixedView(print().linesPerPage), " 60") << "Esc puts a short page back to 60 lines";
    driver.type("<Esc>");
  }
}

TEST_F(PrintSetupScreen, AClickEntersAFieldAsTabWouldAndAPasteTypesIntoIt) {
  typeBills();
  openSetup();
  // The header's first place is column 2, so column 10 is the ninth.
  driver.click(13, 10);  // the second header line, at its ninth place
  EXPECT_EQ(cursor(), (TextPosition{13, 10}));
  EXPECT_EQ(colours(13, 2), "1,7");
  EXPECT_EQ(colours(6, 2), "1,3") << "the first title is left";
  // The euro sign, the tab and the escape character are dropped, leaving two blanks after March
  // and a plain "[A". A tab or an arrow sequence in pasted text thus cannot move the cursor to
  // another field. The paste ends at the line end: nothing of the second line appears.
  driver.paste("March \xe2\x82\xac totals\t\x1b[A\nsecond line");
  EXPECT_EQ(row(13, 10, 30), "March  totals[A      ");
  // A spacing that cannot be used keeps the click from leaving its field.
  driver.click(22, 62);
  driver.type("0 ");
  driver.click(23, 19);
  EXPECT_EQ(message(), "Spacing between columns must be at least 1.");
  EXPECT_EQ(cursor().row, 22);
  // A paste into a one-letter field does nothing.
  driver.type("3");
  driver.click(21, 16);
  driver.paste("F");
  EXPECT_EQ(fixedView(print().destination), "P");
}

// Typing on in the last place of a full field replaces its last character;
// a paste stops there instead of leaving its own last character at the end.
TEST_F(PrintSetupScreen, APasteLongerThanItsFieldIsCutAtTheFieldsEnd) {
  struct Case {
    int tabs;  // from the first title line to the field
    std::string pasted;
    int row;
    int first;
    int last;
    std::string shown;
  };
  // The first text has 86 characters for 78 places, so 70 letters a and the eight from b to i
  // remain. The lines per page hold three digits, so 4 and 5 are lost.
  const Case cases[] = {
      {0, std::string(70, 'a') + "bcdefghijklmnopq", 6, 2, 79, std::string(70, 'a') + "bcdefghi"},
      {8, "12345", 23, 19, 21, "123"},
  };
  typeBills();
  for (const Case& c : cases) {
    openSetup();
    driver.type(std::string(static_cast<std::size_t>(c.tabs), '\t'));
    driver.paste(c.pasted);
    EXPECT_EQ(row(c.row, c.first, c.last), c.shown) << c.pasted;
    driver.type("<Esc>");
  }
}

TEST_F(PrintSetupScreen, TheWidthLimitOfSeventyEightColumnsIsCheckedWhenTheLayoutChanges) {
  // Operator 1, number 14, result 14 and label 15 wide.
  typeTape({{"+", "12345678901234", "fifteen letters"}});
  openSetup();
  // The sums count one gap for each column shown, so four columns take four times the spacing. A
  // letter that changes the layout is checked as soon as it is typed.
  driver.type("<BackTab><BackTab><BackTab>y");  // subtotals: 1 + 14 + 14 + 15 + 4 x 2 = 52
  EXPECT_EQ(row(22, 21, 21), "Y");
  driver.type("<Tab>8 <Tab>");  // 4 x 8: 76
  EXPECT_EQ(fixedView(print().columnSpacing), "8 ");
  // The spacer holds the blanks themselves and follows the number typed once that is accepted.
  // After the refused 9 below it still has its eight blanks.
  EXPECT_EQ(fixedView(print().spacer), "        ");
  EXPECT_EQ(message(), "Enter number of lines to print on each page");
  driver.type("<BackTab>9<Tab>");  // 4 x 9: 80
  EXPECT_EQ(message(), "Output too wide.  Suggest you reduce inter-column spacing.");
  EXPECT_EQ(fixedView(print().spacer), "        ");
  // Going back with Shift-Tab checks the field just as Tab does.
  driver.type("<Home>6<BackTab>");  // "6 " is 6: 68, accepted
  EXPECT_EQ(fixedView(print().spacer), "      ");
  driver.type("<Esc>");

  // Spacing 6, labels N: 1 + 14 + 14 + 18 = 47; labels back on with spacing
  // 16 would be 1 + 14 + 14 + 15 + 64 = 108.
  openSetup();
  // With three columns left, spacing 16 gives 1 + 14 + 14 + 48 = 77, which is just within the
  // limit of 78.
  driver.type("<BackTab><BackTab><BackTab><BackTab>n<Tab><Tab>16<Tab>");
  EXPECT_EQ(fixedView(print().columnSpacing), "16");
  driver.type("<BackTab><BackTab><BackTab>r");
  EXPECT_EQ(message(), "Request would make output too wide.  Suggest you reduce inter-column spacing.");
  EXPECT_EQ(fixedView(print().labelsColumn), "N");
  // Taking the results away leaves two columns, 1 + 14 + 32 = 47, so the change is accepted.
  driver.type("<Tab>n");
  EXPECT_EQ(message(), "Options: Y (show), N (don't show)") << "a setting within the limit puts the prompt back";
  EXPECT_EQ(fixedView(print().subtotalsColumn), "N");
}

TEST_F(PrintSetupScreen, UpAndDownKeepTheColumnBetweenTextLinesTabStartsAtTheirBeginning) {
  typeBills();
  openSetup();
  // End on an empty line stays at the first place, column 2, and three letters bring the cursor to
  // column 5.
  driver.type("<End>abc<Down>");
  EXPECT_EQ(cursor().row, 7);
  EXPECT_EQ(cursor().column, 5);
  driver.type("<Down><Down>");
  EXPECT_EQ(cursor().row, 13);
  EXPECT_EQ(cursor().column, 5);
  // Up returns to the first header line, and Tab enters the second at column 2, not at the column
  // kept so far.
  driver.type("<Up><Tab>");
  EXPECT_EQ(cursor().row, 13);
  EXPECT_EQ(cursor().column, 2);

  // Six Tabs from the second header line pass destination, labels, subtotals, spacing and lines
  // per page before they wrap.
  driver.type("<Tab><Tab><Tab><Tab><Tab><Tab>");
  EXPECT_EQ(cursor().row, 6) << "Tab from the lines per page wraps to the first title";
  driver.type("<BackTab>");
  EXPECT_EQ(cursor().row, 23) << "Shift-Tab from the first title wraps to the lines per page";
  EXPECT_EQ(cursor().column, 19);
}

TEST_F(PrintSetupScreen, TheMessageLineChangesOnlyWhenTheNewFieldHasAnotherPrompt) {
  typeBills();
  openSetup();
  driver.screen().setActivePage(kSetupPage);
  // A mark on the message line shows whether it was written again.
  const Cell mark{'#', 0x07};
  // Column 60 lies beyond the end of the short text prompt, so the mark hides none of it. Writing
  // the whole line again would wipe the mark out.
  driver.screen().writeCells(kSetupPage, 25, 60, {&mark, 1});
  driver.type("<Tab>");
  EXPECT_EQ(row(25, 60, 60), "#") << "title 2 has the same prompt";
  driver.type("<Tab><Tab><Tab>");
  EXPECT_EQ(message(), "Options: P (print), F (send to file), C (send to file - omit printer control)");
}

TEST_F(PrintSetupScreen, TypingIntoATitleLineKeepsItSeventyEightCharactersLong) {
  typeBills();
  openSetup();
  const std::string full(78, 'x');
  driver.type(full);
  EXPECT_EQ(fixedView(print().title1), std::string(77, 'x') + "x");
  EXPECT_EQ(cursor().column, 79) << "the cursor stays on the last place";
  // With the line full, y replaces the last x and z then replaces y, both in column 79.
  driver.type("yz");
  EXPECT_EQ(fixedView(print().title1), std::string(77, 'x') + "z") << "overwrite at the last place";

  // Inserting would push the z off the end, so the three letters are refused while the last place
  // is taken.
  driver.type("<Ins><Home>abc");
  EXPECT_EQ(fixedView(print().title1), std::string(77, 'x') + "z") << "insert into a full line does nothing";
  EXPECT_EQ(row(25, 79, 79), "I");
  EXPECT_EQ(driver.text(25, 79, 79, 0), "I") << "the worksheet's indicator too";

  // The two Del at the first place move the text left and free two places at the end, which makes
  // room for a and b: 2 + 75 + 1 = 78. On a full line End puts the cursor on the last place, not
  // after it.
  driver.type("<Del><Del><Home>ab<End>");
  EXPECT_EQ(fixedView(print().title1), "ab" + std::string(75, 'x') + "z");
  EXPECT_EQ(cursor().column, 2 + 77);
  // The backspace removes the a, and a blank fills the line up to 78 again. The second Ins turns
  // inserting off.
  driver.type("<Home><Right><BS><Ins>");
  EXPECT_EQ(fixedView(print().title1), "b" + std::string(75, 'x') + "z ");
  EXPECT_EQ(row(6, 2, 79), "b" + std::string(75, 'x') + "z ");
}

// A letter that does not belong to the field changes nothing. After each accepted one the preview
// is drawn again: labels on the left put the label before the operator, and subtotals add the
// result as the last column.
TEST_F(PrintSetupScreen, LettersAreTakenInCapitalsAndOnlyTheFieldsOwn) {
  typeBills();
  openSetup();
  driver.type("<Tab><Tab><Tab><Tab>x");
  EXPECT_EQ(fixedView(print().destination), "P");
  driver.type("f");
  EXPECT_EQ(fixedView(print().destination), "F");
  EXPECT_EQ(row(21, 16, 16), "F");
  driver.type("<Del><BS>");
  EXPECT_EQ(fixedView(print().destination), "F") << "a one-letter field always holds its letter";
  driver.type("<Tab>l");
  EXPECT_EQ(row(17, 2, 31), "Bank balance      525.20      ") << "the preview follows the layout";
  driver.type("<Tab>y");
  EXPECT_EQ(row(18, 2, 35), "Electric Bill  -   80.11  445.09  ");
}

TEST_F(PrintSetupScreen, ThePreviewStaysEmptyWithoutNumberTexts) {
  // This operator is typed without a number, so the line has a result but no number text.
  typeTape({{"1/X", "", ""}});
  openSetup();
  EXPECT_EQ(row(17, 2, 79), std::string(78, ' '));
  driver.type("<Tab><Tab><Tab><Tab><Tab><Tab>y");
  EXPECT_EQ(fixedView(print().subtotalsColumn), "Y");
  EXPECT_EQ(row(17, 2, 79), std::string(78, ' ')) << "nor after a change of the layout";
}

TEST_F(PrintSetupScreen, OneWorksheetLineLeavesTheSecondPreviewRowEmpty) {
  typeTape({{"+", "42", "answer"}});
  openSetup();
  // The plus of the first line is shown blank, but its column keeps the colour of a column, 0,7.
  // The unused second row has the colour of the box, 0,3, all the way.
  EXPECT_EQ(row(17, 2, 15), "   42  answer ");
  EXPECT_EQ(colours(17, 2), "0,7");
  EXPECT_EQ(row(18, 2, 79), std::string(78, ' '));
  EXPECT_EQ(colours(18, 2), "0,3");
}

}  // namespace
}  // namespace sumtrail::test
