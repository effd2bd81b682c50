/*
 * Drives the one-line answer editor with scripted keys and pastes, then compares the text it hands
 * back, the cells it drew, their colours and the text position. The field begins at the text
 * position, so a prompt shown first puts it right behind the prompt. A script that runs out before
 * Enter or Esc makes the read throw ScriptEnded, which leaves the screen in the middle of an
 * answer for checking. Other tests cover the insert setting with its indicator on three pages, and
 * a yes/no question given a paste.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/display_fixture.h"
#include "ui/answer_field.h"
#include "ui/messages.h"
#include "ui/yes_no_question.h"

namespace sumtrail {
namespace {

using test::DisplayFixture;
using AnswerField = DisplayFixture;

// The prompt has 19 characters and starts in column 1, so the text position it leaves is column
// 20; a prompt of another length needs another value here.
constexpr int kFieldColumn = 20;  // just behind "Enter page number: "

struct AnswerCase {
  const char* initial;
  int maxLength;
  bool insertMode;
  const char* keys;
  AnswerEnd returned;
  const char* answer;  // "keep" when the caller's text must stay as it was
  const char* shown;   // the field on the message line afterwards, up to its last non-blank
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// AnswerCase; without it a failing case is printed as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << "initial \"" << c.initial << "\", max " << c.maxLength << (c.insertMode ? ", insert" : ", overwrite")
      << ", keys " << c.keys;
}

class ReadAnswer : public DisplayFixture, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReadAnswer, EditsTheAnswerBehindThePrompt) {
  const AnswerCase& c = GetParam();
  program.settings.insertMode = c.insertMode;
  showMessage(program, "Enter page number: ", ColourRole::WorksheetMessage);
  keyboard.add(c.keys);
  // A value that no case types, so an edit that is cancelled but still writes to the caller's
  // string shows up.
  std::string answer = "keep";
  EXPECT_EQ(readAnswer(program, answer, c.maxLength, c.initial, ColourRole::WorksheetMessage), c.returned);
  EXPECT_EQ(answer, c.answer);
  EXPECT_TRUE(keyboard.empty());
  std::string shown = text(25, kFieldColumn, 78);
  // A field of blanks gives npos, and npos + 1 wraps to 0, so the whole string is erased and the
  // case that expects "" matches.
  shown.erase(shown.find_last_not_of(' ') + 1);
  EXPECT_EQ(shown, c.shown);
}

// The modes differ once the cursor is inside the text: in 123<Left><Left>9 it stands on the 2, so
// overwriting gives 193 and inserting 1923. A full answer refuses further characters instead of
// replacing its last one: 12345 with a limit of 2 leaves 12.
INSTANTIATE_TEST_SUITE_P(
    Editing, ReadAnswer,
    ::testing::Values(
        // A yes/no question with its default.
        AnswerCase{"N", 1, false, "<Enter>", AnswerEnd::Entered, "N", "N"},
        AnswerCase{"N", 1, false, "y<Enter>", AnswerEnd::Entered, "y", "y"},
        AnswerCase{"N", 1, false, "<End>y<Enter>", AnswerEnd::Entered, "N", "N"},
        AnswerCase{"N", 1, true, "<End>y<Enter>", AnswerEnd::Entered, "N", "N"},
        AnswerCase{"N", 1, false, "<BS>y<Enter>", AnswerEnd::Entered, "y", "y"},  // not the first key: overwrites the N
        AnswerCase{"N", 1, true, "<BS>y<Enter>", AnswerEnd::Entered, "N", "N"},   // and cannot be inserted
        AnswerCase{"N", 1, false, "y<Esc>", AnswerEnd::Cancelled, "keep", "y"},
        // A longer default gives way to the first character, but not to a move.
        AnswerCase{"AB", 12, false, "x<Enter>", AnswerEnd::Entered, "x", "x"},
        AnswerCase{"AB", 12, false, "<Right>x<Enter>", AnswerEnd::Entered, "Ax", "Ax"},
        // Overwrite and insert typing.
        AnswerCase{"", 12, false, "12<Home>3<Enter>", AnswerEnd::Entered, "32", "32"},
        AnswerCase{"", 2, true, "12<Home>3<Enter>", AnswerEnd::Entered, "12", "12"},
        AnswerCase{"", 12, true, "12<Home>3<Enter>", AnswerEnd::Entered, "312", "312"},
        AnswerCase{"", 12, false, "123<Left><Left>9<Enter>", AnswerEnd::Entered, "193", "193"},
        AnswerCase{"", 12, true, "123<Left><Left>9<Enter>", AnswerEnd::Entered, "1923", "1923"},
        AnswerCase{"", 2, false, "12345<Enter>", AnswerEnd::Entered, "12", "12"},
        AnswerCase{"", 12, false, "12<Home><Right><Right><Right>3<Enter>", AnswerEnd::Entered, "123", "123"},
        AnswerCase{"", 12, false, "<Left>5<End>6<Enter>", AnswerEnd::Entered, "56", "56"},
        // Removing characters; the old last character is blanked on screen.
        AnswerCase{"", 12, false, "<BS><Home><BS>7<Enter>", AnswerEnd::Entered, "7", "7"},
        AnswerCase{"", 12, false, "12<Del><Enter>", AnswerEnd::Entered, "12", "12"},
        AnswerCase{"", 12, false, "123<Home><Del><Enter>", AnswerEnd::Entered, "23", "23"},
        AnswerCase{"", 12, false, "123<BS><Enter>", AnswerEnd::Entered, "12", "12"},
        AnswerCase{"", 12, false, "123<Left><BS><Enter>", AnswerEnd::Entered, "13", "13"},
        AnswerCase{"", 12, false, "1234<Home><Right><Del><Del><Enter>", AnswerEnd::Entered, "14", "14"},
        // Ins switches the mode in the middle of an answer; other extended keys do nothing.
        AnswerCase{"", 12, false, "ab<Home><Ins>c<Enter>", AnswerEnd::Entered, "cab", "cab"},
        AnswerCase{"", 12, false, "a<F5><PgDn>b<Enter>", AnswerEnd::Entered, "ab", "ab"},
        AnswerCase{"", 12, false, "<Esc>", AnswerEnd::Cancelled, "keep", ""},
        // Control keys type nothing, a line feed no more than the others.
        AnswerCase{"", 12, false, "a<0x0A><C-B><0x7F>b<Enter>", AnswerEnd::Entered, "ab", "ab"},
        AnswerCase{"9", 12, false, "<C-O>5<Enter>", AnswerEnd::Entered, "5", "5"}));

// Behind "Enter page number: " the field has the 59 places up to column 78;
// each step starts from a 64-character answer offered for editing.
TEST_F(AnswerField, AnAnswerLongerThanTheFieldScrollsUnderIt) {
  // These 64 characters are five more than the field has places, so start and end cannot be in
  // view together.
  const std::string offered = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!?";
  struct Step {
    const char* keys;
    std::string shown;  // columns 20 to 78
    int cursorColumn;
  };
  // With the cursor at index 64 in column 78, the 58 columns before it hold indexes 6 to 63, hence
  // substr(6) and a blank. Four <BS> leave 60 characters and the cursor at index 60, so the view
  // then begins at 60 - 58 = 2.
  const Step steps[] = {
      {"", offered.substr(6) + " ", 78},                      // its end, the cursor behind it
      {"<Home>", offered.substr(0, 59), 20},                  // its start
      {"<Left><Left>", offered.substr(6) + " ", 76},          // a move within the view keeps it
      {"<Home><Del><Del>", offered.substr(2, 59), 20},        // the rest moves up into view
      {"<BS><BS><BS><BS>", offered.substr(2, 58) + " ", 78},  // a text shrinking to fit scrolls back
  };
  for (const Step& step : steps) {
    showMessage(program, "Enter page number: ", ColourRole::WorksheetMessage);
    keyboard.add(step.keys);
    std::string answer;
    // No Enter follows the keys, so the screen stays as the last key left it. EditOffered starts
    // with the cursor behind the offered text, where a default otherwise has it on the first
    // character.
    EXPECT_THROW(readAnswer(program, answer, 80, offered, ColourRole::WorksheetMessage, AnswerPaste::FirstLine,
                            AnswerStart::EditOffered),
                 ScriptEnded);
    EXPECT_EQ(text(25, kFieldColumn, 78), step.shown) << step.keys;
    EXPECT_EQ(program.screen.getTextPosition(), (TextPosition{25, step.cursorColumn})) << step.keys;
    EXPECT_EQ(text(25, 79, 79), " ") << "the insert indicator's place is left alone";
  }
  // The x goes in front of the 0 and not over it, though nothing here turns insert mode on; the 65
  // characters are within the limit of 80. Where the field stands does not matter, as the returned
  // text alone is compared.
  keyboard.add("<Home>x<Enter>");
  std::string answer;
  readAnswer(program, answer, 80, offered, ColourRole::WorksheetMessage, AnswerPaste::FirstLine,
             AnswerStart::EditOffered);
  EXPECT_EQ(answer, "x" + offered) << "the whole answer, not what the field showed";
}

TEST_F(AnswerField, TheAnswerIsWrittenInItsColourAndTheOldColoursComeBack) {
  // These differ from the answer's own 3 on 0, so both a wrongly coloured cell and a missed
  // restore show. colours() gives the text colour first, then the background.
  program.screen.setTextColour(0);
  program.screen.setBackground(7);
  program.screen.setTextPosition(25, 40);
  keyboard.add("12<Enter>");
  std::string answer;
  readAnswer(program, answer, 2, "", ColourRole::OptionsMessage);
  EXPECT_EQ(text(25, 40, 41), "12");
  EXPECT_EQ(colours(25, 40), "3,0");
  EXPECT_EQ(colours(25, 41), "3,0");
  EXPECT_EQ(program.screen.getTextColour(), 0);
  EXPECT_EQ(program.screen.getBackground(), 7);
}

TEST_F(AnswerField, TheDefaultStandsInTheFieldWithTheCursorOnIt) {
  program.screen.setTextPosition(25, 52);
  // An empty script makes the first read throw, so the field is seen before any key, with the N
  // drawn and the cursor where the first character will replace it.
  keyboard.add("");
  std::string answer;
  EXPECT_THROW(readAnswer(program, answer, 1, "N", ColourRole::WorksheetMessage), ScriptEnded);
  EXPECT_EQ(text(25, 52, 52), "N");
  EXPECT_EQ(colours(25, 52), "12,0");
  EXPECT_EQ(program.screen.getTextPosition(), (TextPosition{25, 52}));
}

// The indicator of each page: page 0 at (25, 79), the options pages at (24, 80).
struct Indicator {
  int page, row, column;
};
constexpr Indicator kIndicators[] = {{0, 25, 79}, {1, 24, 80}, {2, 24, 80}};

// Page 1 is active, so the checks on pages 0 and 2 show that the indicator is drawn on pages out
// of view too. The colours and position set first differ from the indicator's, which gives a
// missed restore away.
TEST_F(AnswerField, InsKeepsTheIndicatorsOfAllThreePagesTogether) {
  program.screen.setActivePage(1);
  program.screen.setTextColour(0);
  program.screen.setBackground(7);
  program.screen.setTextPosition(7, 12);

  toggleInsertMode(program);
  EXPECT_TRUE(program.settings.insertMode);
  for (const Indicator& i : kIndicators) {
    EXPECT_EQ(text(i.row, i.column, i.column, i.page), "I") << "page " << i.page;
    EXPECT_EQ(colours(i.row, i.column, i.page), "6,0") << "page " << i.page;
  }
  toggleInsertMode(program);
  EXPECT_FALSE(program.settings.insertMode);
  // Switching off gives each place its former look: a blank on page 0, where just the background
  // can be seen, but a line character on the options pages.
  EXPECT_EQ(text(25, 79, 79, 0), " ");
  EXPECT_EQ(cellBackground(program.screen.cell(0, 25, 79).attr), 0);
  for (int page = 1; page <= 2; ++page) {
    EXPECT_EQ(text(24, 80, 80, page), "═") << "page " << page;
    EXPECT_EQ(colours(24, 80, page), "3,0") << "page " << page;
  }
  // Nothing else moved: the active page, the colours and the text position.
  EXPECT_EQ(program.screen.activePage(), 1);
  EXPECT_EQ(program.screen.getTextColour(), 0);
  EXPECT_EQ(program.screen.getBackground(), 7);
  EXPECT_EQ(program.screen.getTextPosition(), (TextPosition{7, 12}));
  EXPECT_EQ(text(25, 80, 80, 0), " ");
}

TEST_F(AnswerField, InsWhileAnsweringLeavesTheAnswerAndItsPosition) {
  showMessage(program, "Enter page number: ", ColourRole::WorksheetMessage);
  keyboard.add("45<Left><Ins>");
  std::string answer;
  EXPECT_THROW(readAnswer(program, answer, 12, "", ColourRole::WorksheetMessage), ScriptEnded);
  EXPECT_TRUE(program.settings.insertMode);
  EXPECT_EQ(text(25, 79, 79), "I");
  EXPECT_EQ(text(25, kFieldColumn, kFieldColumn + 2), "45 ");
  EXPECT_EQ(program.screen.getTextPosition(), (TextPosition{25, kFieldColumn + 1}));
}

struct PasteCase {
  const char* name;
  const char* initial;
  int maxLength;
  const char* pasted;  // UTF-8
  const char* answer;  // code page 437
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PasteIntoAnAnswer : public DisplayFixture, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteIntoAnAnswer, TypesItsFirstLine) {
  const PasteCase& c = GetParam();
  showMessage(program, "Enter page number: ", ColourRole::WorksheetMessage);
  keyboard.addPaste(c.pasted);
  keyboard.add("<Enter>");
  std::string answer;
  EXPECT_EQ(readAnswer(program, answer, c.maxLength, c.initial, ColourRole::WorksheetMessage), AnswerEnd::Entered);
  EXPECT_EQ(answer, c.answer);
}

// The euro sign has no byte in code page 437 and is dropped, while the accented e becomes 0x82. A
// paste is cut at maxLength, not at the width of the field. In the last case the first line holds
// just a control character, so the N stays and the 9 behind the line end is not used.
INSTANTIATE_TEST_SUITE_P(Table, PasteIntoAnAnswer,
                         ::testing::Values(PasteCase{"FirstLineOnly", "", 12, "12\r\n34\n", "12"},
                                           PasteCase{"ControlsDropped", "", 12, "a\tb\x1b[Ac\x7f", "ab[Ac"},
                                           PasteCase{"OnlyWhatCodePage437Has", "", 12, "\xe2\x82\xac\xc3\xa9x",
                                                     "\x82x"},
                                           PasteCase{"ReplacesAnOfferedDefault", "N", 12, "7", "7"},
                                           PasteCase{"CutToTheField", "", 3, "12345", "123"},
                                           PasteCase{"LongerThanTheLineScrollsAndStaysWhole", "", 4095,
                                                     "tapes/2026/a-rather-long-directory-name-for-the-quarter/"
                                                     "and-an-even-longer-file-name-for-the-march-tape.st\n",
                                                     "tapes/2026/a-rather-long-directory-name-for-the-quarter/"
                                                     "and-an-even-longer-file-name-for-the-march-tape.st"},
                                           PasteCase{"NothingToTypeLeavesTheDefault", "N", 12, "\x01\n9", "N"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Struck as a key, the y would replace the offered N and the question would return true. As a
// paste it is passed over, and Enter confirms the default No.
TEST_F(AnswerField, APasteIsNoAnswerToAYesNoQuestion) {
  keyboard.addPaste("y");
  keyboard.add("<Enter>");
  EXPECT_FALSE(askYesNo(program, "Really? (Y/N): ", ColourRole::WorksheetMessage, Answer::No));
}

}  // namespace
}  // namespace sumtrail
