// A paste on the worksheet: its lines go in at the cursor as one change,
// evaluated once, and the message line says what came of them.
#include <string>

#include "editing_fixture.h"

namespace sumtrail::test {
namespace {

class Pasting : public WorksheetFixture {
 protected:
  std::string lineText(int i) { return op(i) + "|" + num(i) + "|" + label(i); }
};

TEST_F(Pasting, AMixedColumnBecomesLinesWithItsTotalAndNothingActsAsAKey) {
  // A column as a mail or a spreadsheet gives it: TABs, line ends, an Esc and
  // what would be an arrow key, none of which may act.
  driver.paste("1,234.50\tRent\r-80.11 Electric bill\r\n+ 20\r\r* 2\rBalance\x1b[A\r\x1b");
  EXPECT_EQ(driver.session().lastLine, 3);
  EXPECT_EQ(lineText(0), "+|1234.50|Rent");
  EXPECT_EQ(lineText(1), "-|80.11|Electric bill");
  EXPECT_EQ(lineText(2), "+|20|");
  EXPECT_EQ(lineText(3), "*|2|");
  EXPECT_EQ(result(), "2348.78");
  EXPECT_EQ(message(), "Pasted 4 lines; 1 skipped (first: \"Balance[A\").");
  EXPECT_EQ(colours(25, 1), "3,0");
  EXPECT_FALSE(driver.exited());
  // The title row's mark shows at once, while the report stands.
  EXPECT_NE(text(1, 25, 59).find("\"Untitled\"*"), std::string::npos) << text(1, 25, 59);
  // The cursor stands on the first line put in, its cell marked.
  EXPECT_EQ(cursor().line, 0);
  EXPECT_EQ(cursor().column, Column::Operator);
  EXPECT_EQ(colours(4, 1), "0,7");
  // The message goes with the next key, which acts as usual.
  type("<Down>");
  EXPECT_EQ(statusLine(), "");
  EXPECT_EQ(cursor().line, 1);
}

TEST_F(Pasting, LinesGoInBeforeTheCursorsLineAndEverythingBelowFollows) {
  type(line("+", "100") + line("+", "1") + "<Up>");
  ASSERT_EQ(cursor().line, 1);
  driver.paste("*3\n* 3\n");
  EXPECT_EQ(message(), "Pasted 1 line; 1 skipped (first: \"*3\").");
  EXPECT_EQ(lineText(1), "*|3|");
  EXPECT_EQ(lineText(2), "+|1|");
  EXPECT_EQ(result(), "301");
  EXPECT_EQ(text(1, 6, 11), "2 of 3");
  EXPECT_TRUE(driver.session().modified);
}

TEST_F(Pasting, OnTheLineAfterTheLastTheLinesGoOnTheEnd) {
  type(line("+", "5"));
  driver.paste("2\n3");
  EXPECT_EQ(lineText(1) + " " + lineText(2), "+|2| +|3|");
  EXPECT_EQ(result(), "10");
  EXPECT_EQ(message(), "Pasted 2 lines.");
}

TEST_F(Pasting, WhileTheLineIsIncompleteNothingGoesIn) {
  type(line("+", "5") + line("+", "6") + "<Up><Up>");
  type("<Tab><BS><Enter>");  // the number of line 0 taken away
  ASSERT_EQ(message(), "Current line is incomplete.");
  driver.paste("7\n");
  EXPECT_EQ(message(), "Complete the current line before pasting.");
  EXPECT_EQ(driver.session().lastLine, 1);
  type("<BackTab>9<Enter>");
  EXPECT_EQ(num(0), "9");
}

TEST_F(Pasting, ALineTheCellsWouldRefuseForItsValueIsNamed) {
  driver.paste("5\n/ 0\n2");
  EXPECT_EQ(driver.session().lastLine, 2);
  EXPECT_EQ(message(), "Pasted 3 lines; line 2: Division by zero is impossible.");
}

TEST_F(Pasting, NothingButJunkPutsNothingIn) {
  driver.paste("Total\nSum:\n");
  EXPECT_EQ(driver.session().lastLine, -1);
  EXPECT_EQ(message(), "Nothing pasted; 2 skipped (first: \"Total\").");
  EXPECT_EQ(colours(25, 1), "12,0");
}

// A skipped line of nothing code page 437 can show is counted without an
// empty quote.
TEST_F(Pasting, ASkippedLineWithNothingToShowIsCountedWithoutAQuote) {
  struct Case {
    const char* paste;
    const char* message;
  };
  for (const Case& c : {Case{"\u20ac \u20ac\n5\n", "Pasted 1 line; 1 skipped."},
                        Case{"\xff\xfe\nTotal\n", "Nothing pasted; 2 skipped."}}) {
    ProgramDriver fresh;
    fresh.startWorksheet();
    fresh.paste(c.paste);
    EXPECT_EQ(messageText(fresh.screen(), 0), c.message) << c.paste;
  }
}

TEST_F(Pasting, BlanksAlonePasteNothingAndSayNothing) {
  driver.paste(" \n\t\n");
  EXPECT_EQ(driver.session().lastLine, -1);
  EXPECT_EQ(statusLine(), "");
}

TEST_F(Pasting, ALongSkippedLineIsShortenedToFitTheMessageLine) {
  driver.paste("1\n" + std::string(100, 'x'));
  EXPECT_EQ(message().size(), 78u);
  EXPECT_TRUE(message().ends_with("xxx...\").")) << message();
}

// A heap that lets the store grow to 30 lines and no further.
class PastingIntoASmallStore : public Pasting {
 protected:
  void SetUp() override {
    driver.program().session.lines.blockLimit = 30 * kLabelSlot;
    Pasting::SetUp();
  }
};

TEST_F(PastingIntoASmallStore, WhatFitsGoesInAndTheRestIsCounted) {
  std::string column;
  for (int i = 0; i < 40; ++i) column += "1\n";
  driver.paste(column + "x\n");
  // Three lines stay free, as after every pass.
  EXPECT_EQ(driver.session().lines.capacity, 30);
  EXPECT_EQ(driver.session().lastLine, 26);
  EXPECT_EQ(result(), "27");
  EXPECT_EQ(message(), "Pasted 27 lines; 1 skipped (first: \"x\"); 13 did not fit.");
  type("<Esc>");
  EXPECT_EQ(message(), "Do you want to quit without saving changes? (Y/N): N");
}

// The store ends at 4,090 lines, however few lines a paste asks it to grow
// by, and three stay free for editing: the 4,087 lines then in use fill it,
// a later paste finds no room, and the line after the last takes only the
// one line the full store's message allows.
TEST_F(Pasting, NearTheFullStoreWhatFitsBeforeTheLastThreeLinesGoesIn) {
  std::string column;
  for (int i = 0; i < 4080; ++i) column += "1\n";
  driver.paste(column);
  ASSERT_EQ(driver.session().lastLine, 4079);
  driver.paste("1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n");
  EXPECT_EQ(driver.session().lines.capacity, 4090);
  EXPECT_EQ(driver.session().lastLine, 4086);
  EXPECT_EQ(message(), "Pasted 7 lines; 3 did not fit.");
  driver.paste("2\n");
  EXPECT_EQ(message(), "Nothing pasted; 1 did not fit.");
  EXPECT_EQ(driver.session().lastLine, 4086);
  type("<C-End><Down>+<Enter>4<Enter>");
  EXPECT_EQ(driver.session().lastLine, 4087);
  EXPECT_EQ(driver.session().lines.capacity, 4090);
  EXPECT_EQ(message(), "Out of memory.  File cannot be increased in size.  Suggest you save session.");
}

}  // namespace
}  // namespace sumtrail::test
