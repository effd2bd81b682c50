/*
 * Checks the message line, row 25, and the question asked before unsaved work is given up.
 * Messages are shown directly on the display fixture and compared cell by cell. The quit question
 * is then tested at two levels: confirmQuit called by itself, which throws ProgramExit to quit and
 * returns to go on, and Esc typed into the whole program through ProgramDriver. Both depend on
 * whether the session has been modified, since an unchanged one ends without a question.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/display_fixture.h"
#include "support/program_driver.h"
#include "ui/messages.h"
#include "ui/yes_no_question.h"

namespace sumtrail {
namespace {

using test::DisplayFixture;
using Messages = DisplayFixture;

// At 51 characters it leaves the one-character answer in column 52, which the checks of columns 1
// to 52 rely on.
constexpr const char* kQuitQuestion = "Do you want to quit without saving changes? (Y/N): ";

TEST(MessageTexts, KeepTheirDoubleBlanksAndFitTheMessageLine) {
  EXPECT_EQ(messageText(MessageId::None), "");
  EXPECT_EQ(messageText(MessageId::InvalidOperator), "Not a valid Sumtrail operator.  Please correct.");
  EXPECT_EQ(messageText(MessageId::InvalidNumber), "Not a valid number.  Please correct.");
  EXPECT_EQ(messageText(MessageId::OutOfMemory),
            "Out of memory.  File cannot be increased in size.  Suggest you save session.");
  EXPECT_EQ(messageText(MessageId::OutOfMemory).size(), 76u);
  EXPECT_EQ(messageText(MessageId::ZeroToPowerZero), "Zero raised to the power zero is undefined.");
  // The count starts at 1 because None is empty on purpose. The limit is 78 because the last two
  // columns of the line do not belong to the message.
  for (int i = 1; i < kMessageCount; ++i) {
    const std::string_view text = messageText(static_cast<MessageId>(i));
    EXPECT_FALSE(text.empty()) << i;
    EXPECT_LE(text.size(), 78u) << i;
  }
}

TEST_F(Messages, AMessageReplacesTheLineAndLeavesTheInsertIndicator) {
  // Fills the line with x, so any cell the message fails to clear, or should have left alone, can
  // be told from a blank.
  paint(25, 1, 80);
  program.screen.setTextColour(0);
  program.screen.setBackground(7);
  showMessage(program, MessageId::LineIncomplete);
  std::string want(messageText(MessageId::LineIncomplete));
  want.resize(78, ' ');
  EXPECT_EQ(text(25, 1, 78), want);
  EXPECT_TRUE(allColours(25, 1, 78, "12,0"));
  EXPECT_EQ(text(25, 79, 80), "xx");                                    // columns 79 and 80 are never touched
  EXPECT_EQ(program.screen.getTextPosition(), (TextPosition{25, 28}));  // just after the text
  EXPECT_EQ(program.screen.getTextColour(), 0);
  EXPECT_EQ(program.screen.getBackground(), 7);

  showMessage(program, MessageId::None);  // no message clears the line
  EXPECT_EQ(text(25, 1, 78), std::string(78, ' '));
  EXPECT_EQ(text(25, 79, 80), "xx");
  EXPECT_EQ(program.screen.getTextPosition(), (TextPosition{25, 1}));
}

TEST_F(Messages, AMessageGoesToTheActivePage) {
  program.screen.setActivePage(2);
  showMessage(program, "Not a valid page number: \"77\"", ColourRole::WorksheetMessage);
  EXPECT_EQ(text(25, 1, 29, 2), "Not a valid page number: \"77\"");
  // Page 0 is looked at as well, since a message written to a fixed page would appear there
  // instead.
  EXPECT_EQ(text(25, 1, 29, 0), std::string(29, ' '));
}

struct QuitCase {
  const char* keys;
  bool quits;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << "keys " << c.keys; }

class QuitQuestion : public DisplayFixture, public ::testing::WithParamInterface<QuitCase> {};

// The session is marked as modified because confirmQuit would otherwise exit before reading a key.
// The text position is set away from row 25, so the question has to find its own line.
TEST_P(QuitQuestion, OnlyYesQuitsAModifiedSession) {
  const QuitCase& c = GetParam();
  program.session.modified = true;
  program.screen.setTextPosition(4, 1);
  keyboard.add(c.keys);
  // Quitting leaves confirmQuit by an exception, so the checks below it apply to the refusals
  // alone.
  if (c.quits) {
    EXPECT_THROW(confirmQuit(program, ColourRole::WorksheetMessage), ProgramExit);
    return;
  }
  confirmQuit(program, ColourRole::WorksheetMessage);
  EXPECT_TRUE(keyboard.empty());
  EXPECT_EQ(text(25, 1, 78), std::string(78, ' '));  // the question is gone
}

// With <End> the N is kept and fills the single place, so the y is refused and the answer stays
// No. <BS> at the start removes nothing and leaves the cursor on the N, so the Y replaces it.
INSTANTIATE_TEST_SUITE_P(Answers, QuitQuestion,
                         ::testing::Values(QuitCase{"<Enter>", false},  // the default N
                                           QuitCase{"y<Enter>", true}, QuitCase{"Y<Enter>", true},
                                           QuitCase{"n<Enter>", false}, QuitCase{"N<Enter>", false},
                                           QuitCase{"q<Enter>", false},       // any other character
                                           QuitCase{"<Esc>", false},          // cancels: No
                                           QuitCase{"<End>y<Enter>", false},  // the N already fills the answer
                                           QuitCase{"<BS>Y<Enter>", true}));  // not the first key, but overwrites

TEST_F(Messages, TheQuitQuestionStandsInRedWithTheDefaultAnswerBehindIt) {
  program.session.modified = true;
  keyboard.add("");  // the question is looked at before any answer
  EXPECT_THROW(confirmQuit(program, ColourRole::WorksheetMessage), ScriptEnded);
  EXPECT_EQ(text(25, 1, 52), std::string(kQuitQuestion) + "N");
  EXPECT_TRUE(allColours(25, 1, 52, "12,0"));
  EXPECT_EQ(program.screen.getTextPosition(), (TextPosition{25, 52}));
}

// No keys are scripted, so a question would end in ScriptEnded instead of ProgramExit, and the
// painted x's show that nothing was written.
TEST_F(Messages, AnUnchangedSessionQuitsWithoutAQuestion) {
  paint(25, 1, 78);
  EXPECT_THROW(confirmQuit(program, ColourRole::WorksheetMessage), ProgramExit);
  EXPECT_EQ(text(25, 1, 78), std::string(78, 'x'));
}

struct WorksheetQuitCase {
  const char* keys;  // typed after Esc
  bool exits;
};

void PrintTo(const WorksheetQuitCase& c, std::ostream* os) { *os << "Esc, then keys " << c.keys; }

class WorksheetQuit : public ::testing::TestWithParam<WorksheetQuitCase> {};

TEST_P(WorksheetQuit, EscAsksBeforeAChangedSessionIsLost) {
  const WorksheetQuitCase& c = GetParam();
  test::ProgramDriver driver;
  driver.startWorksheet();
  // Entering an operator and a number is what changes the session here; without it Esc would end
  // the program at once.
  driver.type("+<Enter>5<Enter>");  // the cursor is now in the label cell of line 1
  driver.type("<Esc>");
  ASSERT_FALSE(driver.exited());
  EXPECT_EQ(driver.text(25, 1, 52), std::string(kQuitQuestion) + "N");
  EXPECT_EQ(driver.colours(25, 1), "12,0");
  driver.type(c.keys);
  EXPECT_EQ(driver.exited(), c.exits);
  if (c.exits) return;
  EXPECT_EQ(driver.text(25, 1, 78), std::string(78, ' '));
  driver.type("ab");  // editing goes on in the same cell
  EXPECT_EQ(driver.text(4, 25, 27), "ab ");
}

INSTANTIATE_TEST_SUITE_P(Answers, WorksheetQuit,
                         ::testing::Values(WorksheetQuitCase{"<Enter>", false}, WorksheetQuitCase{"y<Enter>", true},
                                           WorksheetQuitCase{"n<Enter>", false}, WorksheetQuitCase{"<Esc>", false}));

// The start-up hint still stands on the message line, so the question was not drawn before the
// exit.
TEST(WorksheetQuitUnchanged, EscOnAnUnchangedSessionEndsAtOnce) {
  test::ProgramDriver driver;
  driver.startWorksheet();
  driver.type("<Esc>");
  EXPECT_TRUE(driver.exited());
  EXPECT_EQ(driver.text(25, 1, 25), "Press F1 for options menu");
}

}  // namespace
}  // namespace sumtrail
