// The passes of the main loop as a user meets them: what is evaluated when,
// the store's growth, the out-of-memory state, quitting and a new session.
#include <string>

#include "editing_fixture.h"
#include "engine/operand_cache.h"
#include "files/session_file.h"
#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

using MainLoop = WorksheetFixture;

TEST_F(MainLoop, TheStoreGrowsAfterTheEighteenthLineComesIntoUse) {
  type(ones(17));
  EXPECT_EQ(driver.session().lastLine, 16);
  EXPECT_EQ(driver.session().lines.capacity, 20);
  type("+<Enter>");
  EXPECT_EQ(driver.session().lastLine, 17);
  EXPECT_EQ(driver.session().lines.capacity, 30);
  for (int i = 20; i < 30; ++i) {
    EXPECT_EQ(op(i) + num(i) + label(i), "") << i;
    EXPECT_EQ(driver.session().lines.result(i), 0.0) << i;
  }
  type("1<Enter><Enter>");
  EXPECT_EQ(result(), "18");
}

// Evaluations leave results in the lines; a sentinel shows whether one ran.
constexpr double kSentinel = 99.0;

TEST_F(MainLoop, OnlyAChangedOperatorOrNumberIsEvaluated) {
  type(ones(2) + "<Up><Up>");
  LineStore& lines = driver.session().lines;
  lines.result(1) = kSentinel;
  type("<BS>+<Tab><Tab>note<Enter>");  // the same operator, then a label
  EXPECT_EQ(label(0), "note");
  EXPECT_TRUE(driver.session().modified);
  EXPECT_EQ(lines.result(1), kSentinel);
  type("<Up><Tab><BS>1<Enter>");  // the same number typed again
  EXPECT_EQ(lines.result(1), kSentinel);
  type("<BackTab><BackTab><BS>-<Enter>");  // a real change re-evaluates from line 0
  EXPECT_EQ(lines.result(1), 0.0);
  EXPECT_EQ(result(), "0");
}

TEST_F(MainLoop, AnIncompleteLineIsNotEvaluatedUntilItIsInOrder) {
  type(ones(3) + "<Up><Up><Up><Tab><BS><Enter>");
  ASSERT_EQ(message(), "Current line is incomplete.");
  EXPECT_EQ(result(), "3");
  type("<BackTab>5<Enter>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(result(), "7");
}

TEST_F(MainLoop, ARefusedEntryKeepsTheUserInTheCell) {
  type("+<Enter>abc<Enter>");
  EXPECT_EQ(message(), "Not a valid number.  Please correct.");
  EXPECT_EQ(colours(25, 1), "12,0");
  EXPECT_EQ(num(0), "");
  type("<Down><Tab>");
  EXPECT_EQ(cursor().column, Column::Number);
  EXPECT_EQ(text(4, 10, 23), "           ABC");
  type("<BS><BS><BS>4<Enter>");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(num(0), "4");
  EXPECT_EQ(cursor().column, Column::Label);
  EXPECT_EQ(result(), "4");
}

// A note that stands until the next key (a copy, a paste that put nothing
// in) over a refusal: once it goes, the refusal stands again, in its colour,
// for the text still in the cell, and Enter keeps refusing it in sight.
TEST_F(MainLoop, ARefusalStandsAgainOnceANoteOverItGoes) {
  struct Refusal {
    const char* keys;  // ends in the cell with the refused text
    const char* message;
  };
  struct Note {
    const char* keys;  // empty for the paste
    const char* message;
  };
  const Refusal refusals[] = {{"+<Enter>1.2.3<Enter>", "Not a valid number.  Please correct."},
                              {"ROUND<Enter>13<Enter>", "ROUND takes a whole number of places from -12 to 12."}};
  const Note notes[] = {{"<Alt-C>", "Copied 5 to the clipboard."},
                        {"<Alt-T>", "Copied the tape (2 lines) to the clipboard."},
                        {"", "Nothing pasted; 1 skipped (first: \"Balance\")."}};
  for (const Refusal& refusal : refusals) {
    for (const Note& note : notes) {
      SCOPED_TRACE(std::string(refusal.keys) + " then " + note.message);
      ProgramDriver fresh;
      fresh.startWorksheet();
      fresh.type(line("+", "5") + refusal.keys);
      ASSERT_EQ(messageText(fresh.screen(), 0), refusal.message);
      if (*note.keys != 0) {
        fresh.type(note.keys);
      } else {
        fresh.paste("Balance\n");
      }
      EXPECT_EQ(messageText(fresh.screen(), 0), note.message);
      fresh.type("<Left>");  // a key that does nothing in the cell
      EXPECT_EQ(messageText(fresh.screen(), 0), refusal.message);
      EXPECT_EQ(fresh.colours(25, 1), "12,0");
      fresh.type("<Enter>");
      EXPECT_EQ(messageText(fresh.screen(), 0), refusal.message);
      EXPECT_EQ(fresh.session().cursor.line, 1);
      EXPECT_EQ(fresh.session().cursor.column, Column::Number);
    }
  }
}

// Once the refused text is gone (put back by Ctrl-Z, dropped by a paste
// that went in or a line operation), so is its refusal.
TEST_F(MainLoop, ARefusalGoesWithTheTextItRefused) {
  struct Case {
    const char* name;
    const char* keys;
    const char* paste;
  };
  for (const Case& c : {Case{"typing undone", "<C-Z><Alt-C>", ""}, Case{"lines pasted", "", "7\n"},
                        Case{"line deleted", "<C-D>", ""}, Case{"line undeleted", "<C-D><C-U>", ""}}) {
    SCOPED_TRACE(c.name);
    ProgramDriver fresh;
    fresh.startWorksheet();
    fresh.type(line("+", "5") + "<Up><Tab>1.2.3<Enter>");
    ASSERT_EQ(messageText(fresh.screen(), 0), "Not a valid number.  Please correct.");
    fresh.type(c.keys);
    if (*c.paste != 0) fresh.paste(c.paste);
    fresh.type("<Left>");
    EXPECT_EQ(messageText(fresh.screen(), 0), "");
  }
}

TEST_F(MainLoop, ARefusedOperatorWithAStatusStandingPutsTheStatusBack) {
  type(ones(2) + "<Up><Up><Tab><BS><Enter>");
  ASSERT_EQ(message(), "Current line is incomplete.");
  type("<BackTab><BackTab>x<Enter>");
  EXPECT_EQ(message(), "Not a valid Sumtrail operator.  Please correct.");
  type("<BS><Enter>");
  EXPECT_EQ(message(), "Current line is incomplete.");
  EXPECT_EQ(cursor().column, Column::Number);
}

TEST_F(MainLoop, ZapStartsAFreshSessionAndKeepsThePasteBuffer) {
  type(ones(3) + "<Up><C-D>" + "str4<Enter><Enter>");
  ASSERT_EQ(memory(4), "2");
  type("zap<Enter>");
  const Session& s = driver.session();
  EXPECT_EQ(s.lastLine, -1);
  EXPECT_EQ(s.filledExtent, 0);
  EXPECT_EQ((std::pair{cursor().line, cursor().column}), (std::pair{0, Column::Operator}));
  EXPECT_EQ(colours(4, 1), "0,7");
  EXPECT_EQ(text(4, 1, 39), std::string(39, ' '));
  EXPECT_EQ(text(5, 1, 39), std::string(39, ' '));
  EXPECT_EQ(memory(4), "0");
  EXPECT_EQ(result(), "0");
  EXPECT_EQ(text(1, 6, 23), "1 of 1            ");
  EXPECT_EQ(std::string(driver.worksheet().pasteBuffer.op.data()), "+");
  type("<C-U>");
  EXPECT_EQ(op(0) + num(0), "+1");
  EXPECT_EQ(result(), "1");
}

TEST_F(MainLoop, EscWithoutChangesEndsAtOnce) {
  type("<Esc>");
  EXPECT_TRUE(driver.exited());
}

// Typing not yet stored is work too, though the session is unchanged.
TEST_F(MainLoop, EscAsksWhileTheOpenCellHoldsTypingNotYetStored) {
  ASSERT_FALSE(driver.session().modified);
  type("+<Esc>");
  ASSERT_EQ(message(), "Do you want to quit without saving changes? (Y/N): N");
  type("<Enter><Enter>5<Enter>");
  EXPECT_EQ(op(0) + num(0), "+5") << "No keeps the typing in its cell";
  // Typing taken back to the stored text leaves nothing to lose.
  ProgramDriver fresh;
  fresh.startWorksheet();
  fresh.type("+<BS><Esc>");
  EXPECT_TRUE(fresh.exited());
}

struct QuitCase {
  const char* name;
  const char* answer;  // typed after Esc
  bool quits;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitQuestion : public WorksheetFixture, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestion, OnlyYesEndsTheProgram) {
  type("+<Enter>12");
  type("<Esc>");
  ASSERT_EQ(message(), "Do you want to quit without saving changes? (Y/N): N");
  type(GetParam().answer);
  EXPECT_EQ(driver.exited(), GetParam().quits);
  if (GetParam().quits) return;
  // Editing goes on in the same cell, with the cursor where it was.
  EXPECT_EQ(message(), "");
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{4, 23}));
  type("3<Enter>");
  EXPECT_EQ(num(0), "123");
}

const QuitCase kQuitCases[] = {
    {"enter_keeps_the_default_no", "<Enter>", false},
    {"small_y", "y<Enter>", true},
    {"capital_y", "Y<Enter>", true},
    {"small_n", "n<Enter>", false},
    {"any_other_letter", "q<Enter>", false},
    {"esc_cancels", "<Esc>", false},
    {"end_then_y_keeps_the_no", "<End>y<Enter>", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuitQuestion, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainLoopOutOfMemory, TheStoreStopsAt4090LinesWithNoLineLost) {
  ProgramDriver driver;
  driver.startWorksheet();
  std::string keys;
  for (int i = 0; i < 4087; ++i) keys += "+<Enter>1<Enter><Enter>";
  driver.type(keys);
  const Session& s = driver.session();
  EXPECT_EQ(s.lines.capacity, 4090);
  EXPECT_EQ(driver.text(25, 1, 30), std::string(30, ' ').replace(0, 25, "Press F1 for options menu"));
  // The 4,088th line comes into use with its operator: three free lines are
  // no longer there and the store cannot grow past 4,090 lines.
  driver.type("+<Enter>");
  EXPECT_EQ(s.lastLine, 4087);
  EXPECT_EQ(s.lines.capacity, 4090);
  EXPECT_EQ(driver.text(25, 1, 76), "Out of memory.  File cannot be increased in size.  Suggest you save session.");
  EXPECT_EQ(driver.colours(25, 1), "12,0");
  // Nothing but F1, Esc and Ctrl-D acts.
  const Cursor before = s.cursor;
  driver.type("7<Enter><Tab><Up><Down><PgUp><C-A><C-U><F2><BS>x");
  EXPECT_EQ(s.cursor.line, before.line);
  EXPECT_EQ(s.cursor.column, before.column);
  EXPECT_EQ(s.lastLine, 4087);
  EXPECT_FALSE(driver.worksheet().intermediateShown);
  int intact = 0;
  for (int i = 0; i < 4087; ++i) intact += std::string(s.lines.op(i)) == "+" && std::string(s.lines.num(i)) == "1";
  EXPECT_EQ(intact, 4087);
  EXPECT_EQ(std::string(s.lines.op(4087)) + s.lines.num(4087), "+");
  EXPECT_EQ(driver.text(18, 34, 47), "          4087");
  // Esc asks, since the session has changed; No goes on waiting.
  driver.type("<Esc>");
  EXPECT_EQ(driver.text(25, 1, 52), "Do you want to quit without saving changes? (Y/N): N");
  driver.type("<Enter>");
  EXPECT_FALSE(driver.exited());
  EXPECT_EQ(driver.text(25, 1, 14), "Out of memory.") << "the message stands while the store is full";
  driver.type("5<Enter>");
  EXPECT_EQ(std::string(s.lines.num(4087)), "");
  // Ctrl-D deletes the line, as in a cell: three lines are free again and
  // editing goes on.
  driver.type("<C-D>");
  EXPECT_EQ(s.lastLine, 4086);
  EXPECT_EQ(driver.text(25, 1, 30), std::string(30, ' '));
  driver.type("-<Enter>");
  EXPECT_EQ(std::string(s.lines.op(4087)), "-");
  EXPECT_EQ(driver.text(25, 1, 14), "Out of memory.");
  driver.type("<Esc>y<Enter>");
  EXPECT_TRUE(driver.exited());
}

// A heap that refuses blocks above 320 bytes: the number array cannot grow
// past 20 lines, so the store is out of memory once the 18th line is in use.
class SmallHeap : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.program().session.lines.blockLimit = 20 * kLabelSlot;
    driver.startWorksheet();
    std::string keys;
    for (int i = 0; i < 17; ++i) keys += "+<Enter>1<Enter><Enter>";
    driver.type(keys + "+<Enter>");
    ASSERT_EQ(driver.text(25, 1, 14), "Out of memory.");
  }
  ProgramDriver driver;
};

TEST_F(SmallHeap, TheMessageStaysAfterTheOptionsScreen) {
  driver.type("<F1><Esc>");
  EXPECT_EQ(driver.text(25, 1, 14), "Out of memory.");
}

TEST_F(SmallHeap, CtrlDDeletesTheCurrentLineUntilThreeLinesAreFree) {
  Session& s = driver.session();
  // As a resumed session that fills the store to the last line leaves it.
  for (int line = 18; line < 20; ++line) {
    setLineTexts(s.lines, line, makeLineTexts("+", std::to_string(line + 1)));
  }
  s.lastLine = 19;
  s.filledExtent = 3 * 19 + 2;
  ASSERT_EQ(s.cursor.line, 17);
  for (int freeAfter : {1, 2}) {
    driver.type("<C-D>");
    EXPECT_EQ(freeLines(s), freeAfter);
    EXPECT_EQ(driver.text(25, 1, 14), "Out of memory.") << freeAfter;
  }
  EXPECT_STREQ(s.lines.num(17), "20") << "the lines below moved up";
  driver.type("<C-D>");
  EXPECT_EQ(freeLines(s), 3);
  EXPECT_EQ(driver.text(25, 1, 14), std::string(14, ' '));
  EXPECT_TRUE(s.modified);
  // Editing again: the operator typed fills line 18 once more, which takes
  // the store back to two free lines and into the wait.
  driver.type("+<Enter>");
  EXPECT_STREQ(s.lines.op(17), "+");
  EXPECT_EQ(s.cursor.column, Column::Number);
  EXPECT_EQ(driver.text(25, 1, 14), "Out of memory.");
}

TEST_F(SmallHeap, CtrlSSavesAndItsReportStandsUntilTheNextKey) {
  TempDir dir;
  WorkingDirectory cwd(dir.path());
  driver.type("<C-S>");
  ASSERT_EQ(driver.text(25, 1, 17), "Save session as: ");
  driver.type("full<Enter>");
  EXPECT_EQ(test::messageText(driver.screen(), 0), "Saved full.st (18 lines).");
  EXPECT_FALSE(driver.session().modified);
  EXPECT_EQ(sessionFileLineCount(readFile(dir / "full.st")), 18);
  driver.type("<F2>");
  EXPECT_EQ(driver.text(25, 1, 14), "Out of memory.");
}

TEST_F(SmallHeap, EscWithNothingUnsavedEndsAtOnce) {
  driver.session().modified = false;
  driver.type("<Esc>");
  EXPECT_TRUE(driver.exited());
}

TEST_F(SmallHeap, AQuitQuestionAnsweredNoGoesOnWaiting) {
  const Session& s = driver.session();
  EXPECT_EQ(s.lines.capacity, 20);
  driver.type("<Esc>");
  ASSERT_EQ(driver.text(25, 1, 52), "Do you want to quit without saving changes? (Y/N): N");
  driver.type("<Esc>");
  EXPECT_FALSE(driver.exited());
  EXPECT_EQ(driver.text(25, 1, 14), "Out of memory.");
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{s.cursor.screenRow, s.cursor.screenColumn}));
  // F1 is the other key that acts; every other key, and F2 after its 0, does nothing.
  driver.type("<F2><F1>9<Enter>");
  EXPECT_FALSE(driver.exited());
  EXPECT_EQ(std::string(s.lines.num(17)), "");
  for (int i = 0; i < 17; ++i) EXPECT_EQ(std::string(s.lines.num(i)), "1") << i;
}

}  // namespace
}  // namespace sumtrail::test
