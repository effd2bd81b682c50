// Typing into the cells: the right-aligned operator and number cells, the
// left-aligned label cell, and the worksheet keys the editor carries.
#include <string>
#include <vector>

#include "editing_fixture.h"

namespace sumtrail::test {
namespace {

using CellEditing = WorksheetFixture;

TEST_F(CellEditing, OperatorsAndNumbersAreCapitalisedLabelsAreNot) {
  type("sqrt");
  EXPECT_EQ(text(4, 1, 8), "    SQRT");
  type("<BS><BS><BS><BS>+<Enter>m3<Enter>Small Caps<Enter>");
  EXPECT_EQ(op(0), "+");
  EXPECT_EQ(num(0), "M3");
  EXPECT_EQ(label(0), "Small Caps");
  EXPECT_EQ(text(4, 10, 23), "            M3");
  EXPECT_EQ(text(4, 25, 39), "Small Caps     ");
}

TEST_F(CellEditing, RightAlignedCellsTakeEightAndFourteenCharactersAndShrinkFromTheRight) {
  type("abcdefghij");
  EXPECT_EQ(text(4, 1, 8), "ABCDEFGH");
  type("<BS>");
  EXPECT_EQ(text(4, 1, 8), " ABCDEFG");
  EXPECT_EQ(colours(4, 1), "0,7");  // the freed column keeps the mark
  type("<BS><BS><BS><BS><BS><BS><BS>+<Enter>");
  ASSERT_EQ(cursor().column, Column::Number);
  type("1234567890123456");
  EXPECT_EQ(text(4, 10, 23), "12345678901234");
  type("<BS><BS>");
  EXPECT_EQ(text(4, 10, 23), "  123456789012");
  // Left and Del of a label do nothing in a right-aligned cell being typed
  // into, and typing goes on at the right end whatever the insert mode.
  type("<Left><Right><Del><Ins>9");
  EXPECT_EQ(text(4, 10, 23), " 1234567890129");
  EXPECT_EQ(text(25, 79, 79), "I");
  type("<Enter>");
  EXPECT_EQ(num(0), "1234567890129");
}

TEST_F(CellEditing, KeysThatDoNotBelongToTheCellTypeNothing) {
  // F1 (options, left at once with Esc), F4 (not used here) and Shift-Tab in the first cell.
  type("<F1><Esc><F4><BackTab>+");
  EXPECT_EQ(text(4, 1, 8), "       +");
  type("<Enter>");
  EXPECT_EQ(op(0), "+");
  EXPECT_EQ(cursor().column, Column::Number);
}

TEST_F(CellEditing, ControlKeysWithoutAMeaningTypeNothingWhileHighBytesAreTyped) {
  type(line("+", "1") + "");
  // Back into the label of line 0.
  type("<BackTab>");
  ASSERT_EQ(cursor().column, Column::Label);
  // Ctrl-O is byte 15 without the 0 that makes it Shift-Tab: no glyph either.
  type("<C-B><C-O><0xE1>x<C-E><Enter>");
  EXPECT_EQ(label(0), std::string("\xE1x"));
  type("<Up><Tab>");
  ASSERT_EQ(cursor().column, Column::Number);
  // The control key leaves the marked number for the 7 to replace.
  type("<C-B>7<C-Q>5<Enter>");
  EXPECT_EQ(num(0), "75");
}

struct LabelCase {
  const char* name;
  const char* keys;   // typed into the empty label cell of line 0
  const char* label;  // stored afterwards
  bool insertMode = false;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LabelEditing : public WorksheetFixture, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelEditing, StoresWhatTheKeysLeave) {
  const LabelCase& c = GetParam();
  type("+<Enter>1<Enter>");
  ASSERT_EQ(cursor().column, Column::Label);
  if (c.insertMode) type("<Ins>");
  type(std::string(c.keys) + "<Enter>");
  EXPECT_EQ(label(0), c.label);
  EXPECT_EQ(cursor().line, 1);
}

const LabelCase kLabelCases[] = {
    {"plain", "Rent", "Rent"},
    {"full_label_keeps_replacing_its_last_character", "abcdefghijklmnopq", "abcdefghijklmnq"},
    {"overwrite_after_home", "abc<Home>X", "Xbc"},
    {"insert_after_home", "abc<Home>X", "Xabc", true},
    {"insert_refused_in_a_full_label", "abcdefghijklmno<Home>X", "abcdefghijklmno", true},
    {"insert_at_the_end_appends", "ab<End>c", "abc", true},
    {"left_then_overwrite", "abc<Left><Left>X", "aXc"},
    {"left_stops_at_the_start", "ab<Left><Left><Left>X", "Xb"},
    {"right_stops_at_the_end", "ab<Home><Right><Right><Right>c", "abc"},
    {"delete_at_the_cursor", "abc<Home><Del>", "bc"},
    {"delete_at_the_end_does_nothing", "abc<Del>", "abc"},
    {"backspace_in_the_middle", "abc<Left><BS>", "ac"},
    {"backspace_at_the_start_does_nothing", "abc<Home><BS>", "abc"},
    {"blanks_only_are_no_label", "   ", ""},
    {"a_leading_blank_is_kept", " a", " a"},
    {"blanks_after_text_are_kept", "a  ", "a  "},
};

INSTANTIATE_TEST_SUITE_P(Cases, LabelEditing, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellEditing, AFullLabelOpensWithTheCursorOnItsLastCharacter) {
  type("+<Enter>1<Enter>abcdefghijklmno<Enter>");
  type("<BackTab>");
  ASSERT_EQ(cursor().column, Column::Label);
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{4, 39}));
  type("Z");
  EXPECT_EQ(text(4, 25, 39), "abcdefghijklmnZ");
  type("<Ins><Left>Y");  // insert mode: a full label takes nothing
  EXPECT_EQ(text(4, 25, 39), "abcdefghijklmnZ");
  type("<Enter>");
  EXPECT_EQ(label(0), "abcdefghijklmnZ");
}

TEST_F(CellEditing, LabelEditsRedrawOnlyTheEditedCharacters) {
  type("+<Enter>1<Enter>abcdef<Home><Right><Del>");
  EXPECT_EQ(text(4, 25, 39), "acdef          ");
  for (int c = 25; c <= 39; ++c) EXPECT_EQ(colours(4, c), "0,7") << c;
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{4, 26}));
}

TEST_F(CellEditing, AnUnchangedEntryIsNotAChange) {
  type("+<Enter>1<Enter><Enter>");
  driver.session().modified = false;
  // Over the operator of line 0 and back to the same text.
  type("<Up>");
  ASSERT_EQ(cursor().line, 0);
  type("<BS>-<BS>+<Enter>");
  EXPECT_FALSE(driver.session().modified);
  type("<Tab>abc<BS><BS><BS><Enter>");
  EXPECT_FALSE(driver.session().modified);
}

// A label of blanks alone is stored as none, so over an empty label it
// changes nothing: no step to undo, no modified mark, no question on Esc.
TEST_F(CellEditing, BlanksOverAnEmptyLabelAreNotAChange) {
  for (const char* blanks : {" ", "   ", "x<BS> ", "               "}) {
    SCOPED_TRACE(blanks);
    ProgramDriver fresh;
    fresh.startWorksheet();
    fresh.type("+<Enter>1<Enter><Enter><Up><Tab><Tab>");
    ASSERT_EQ(fresh.session().cursor.column, Column::Label);
    fresh.session().modified = false;
    const std::size_t steps = fresh.worksheet().history.undoSteps();
    fresh.type(std::string(blanks) + "<Enter>");
    EXPECT_EQ(fresh.session().lines.labelText(0), "");
    EXPECT_FALSE(fresh.session().modified);
    EXPECT_EQ(fresh.worksheet().history.undoSteps(), steps);
    EXPECT_EQ(fresh.text(1, 25, 59).find("\"*"), std::string::npos) << fresh.text(1, 25, 59);
    fresh.type("<Esc>");
    EXPECT_TRUE(fresh.exited()) << "nothing to lose, so no question";
  }
}

TEST_F(CellEditing, F2ShowsTheIntermediateResultOnlyFromTheLabelColumn) {
  // The window is blue on light grey while shown; hidden it is blank on black.
  auto windowColours = [&] {
    auto bg = [&](int c) { return colours(20, c).substr(colours(20, c).find(',') + 1); };
    return colours(20, 34) == "1,7" && colours(20, 47) == "1,7" ? std::string("shown")
           : bg(34) == "0" && bg(47) == "0"                     ? std::string("hidden")
                                                                : colours(20, 34) + " " + colours(20, 47);
  };
  type("<F2>");
  EXPECT_EQ(windowColours(), "hidden");
  type("+<Enter><F2>");
  EXPECT_EQ(windowColours(), "hidden");
  type("1<Enter><F2>");
  EXPECT_EQ(windowColours(), "shown");
  EXPECT_TRUE(driver.worksheet().intermediateShown);
  type("<F2>");
  EXPECT_EQ(windowColours(), "hidden");
  EXPECT_EQ(text(20, 34, 47), std::string(14, ' '));
  // A movement key ends the edit and takes the window away.
  type("<F2><Enter>");
  EXPECT_FALSE(driver.worksheet().intermediateShown);
  EXPECT_EQ(windowColours(), "hidden");
}

TEST_F(CellEditing, InsertKeyMovesNeitherTheTextNorTheCursor) {
  type("+<Enter>1<Enter>abc<Left>");
  const TextPosition before = driver.screen().getTextPosition();
  type("<Ins>");
  EXPECT_EQ(text(25, 79, 79), "I");
  EXPECT_EQ(colours(25, 79), "6,0");
  EXPECT_EQ(driver.screen().getTextPosition(), before);
  type("X<Ins>");
  EXPECT_EQ(text(25, 79, 79), " ");
  type("Y<Enter>");
  EXPECT_EQ(label(0), "abXY");
}

// A filled operator or number cell opens with its text marked, and the first
// key decides what becomes of it.
struct MarkedCase {
  const char* name;
  const char* keys;    // typed in the number cell of "+ 1250.50", then Enter
  const char* number;  // stored afterwards
};

void PrintTo(const MarkedCase& c, std::ostream* os) { *os << c.name; }

class MarkedText : public WorksheetFixture, public ::testing::WithParamInterface<MarkedCase> {
 protected:
  // The tape "+ 1250.50 rent", the cursor back in its number cell.
  void SetUp() override {
    WorksheetFixture::SetUp();
    type(line("+", "1250.50", "rent") + "<Up><Tab>");
    ASSERT_EQ(cursor().column, Column::Number);
  }
};

TEST_P(MarkedText, TheFirstKeyDecidesWhetherItIsReplacedOrKept) {
  type(std::string(GetParam().keys) + "<Enter>");
  EXPECT_EQ(num(0), GetParam().number);
  EXPECT_EQ(cursor().column, Column::Label);
}

const MarkedCase kMarkedCases[] = {
    {"a_character_replaces_it", "1300", "1300"},
    {"backspace_keeps_it_and_takes_its_last_character", "<BS>5", "1250.55"},
    {"del_keeps_it", "<Del>7", "1250.507"},
    {"right_keeps_it", "<Right>7", "1250.507"},
    {"end_keeps_it", "<End>7", "1250.507"},
    {"left_leaves_it_marked", "<Left>7", "7"},
    {"ins_leaves_it_marked", "<Ins><Ins>7", "7"},
    {"f2_leaves_it_marked", "<F2>7", "7"},
    {"f1_leaves_it_marked", "<F1><Esc>7", "7"},
    {"esc_answered_no_leaves_it_marked", "<Esc><Enter>7", "7"},
    {"ctrl_c_answered_no_leaves_it_marked", "<C-C><Enter>7", "7"},
    {"a_copy_to_the_clipboard_leaves_it_marked", "<Alt-C><Alt-T>7", "7"},
    {"a_cancelled_page_prompt_leaves_it_marked", "<C-G><Esc>7", "7"},
    {"a_control_key_with_no_meaning_does_nothing", "<C-B>7", "7"},
    {"a_character_that_cannot_be_stored_leaves_it_marked", "<U+20AC>7", "7"},
    {"only_the_first_key_decides", "<BS>5<BS>", "1250.5"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MarkedText, ::testing::ValuesIn(kMarkedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkedText, IsShownInItsOwnColoursUntilKept) {
  // Columns 17-23 hold "1250.50", 10-16 the rest of the cell.
  EXPECT_EQ(colours(4, 16), "0,7");
  for (int c = 17; c <= 23; ++c) EXPECT_EQ(colours(4, c), "15,1") << c;
  type("<BS>");
  EXPECT_EQ(text(4, 10, 23), "        1250.5");
  for (int c = 10; c <= 23; ++c) EXPECT_EQ(colours(4, c), "0,7") << c;
}

TEST_F(MarkedText, IsReplacedWholeOnTheScreen) {
  type("9");
  EXPECT_EQ(text(4, 10, 23), "             9");
  for (int c = 10; c <= 23; ++c) EXPECT_EQ(colours(4, c), "0,7") << c;
}

TEST_F(MarkedText, MarksEveryFilledOperatorOrNumberCellButNeverALabel) {
  type("<BackTab>");  // the operator cell
  EXPECT_EQ(colours(4, 8), "15,1");
  type("<Tab><Tab>");  // the label "rent"
  ASSERT_EQ(cursor().column, Column::Label);
  EXPECT_EQ(colours(4, 25), "0,7");
  type("<Enter>");  // the empty operator cell after the last line: nothing to mark
  EXPECT_EQ(colours(5, 8), "0,7");
}

TEST_F(MarkedText, APasteOrAClickElsewhereLeavesItAsItIs) {
  driver.paste("7\n");
  EXPECT_EQ(num(0), "7");
  EXPECT_EQ(num(1), "1250.50");
  type("<Down><Tab>");
  ASSERT_EQ(cursor().line, 1);
  ASSERT_EQ(colours(5, 23), "15,1");
  driver.click(4, 12);  // the number cell of line 0
  EXPECT_EQ(num(1), "1250.50");
  EXPECT_EQ(cursor().line, 0);
  EXPECT_EQ(colours(5, 23), "7,0");  // neither marked nor highlighted any more
}

TEST_F(MarkedText, ARefusedEntryOpensAsTheUserLeftItToBeCorrected) {
  type("1..2<Enter>");
  ASSERT_EQ(message(), "Not a valid number.  Please correct.");
  EXPECT_EQ(colours(4, 23), "0,7");
  type("<BS><BS>5<Enter>");
  EXPECT_EQ(num(0), "1.5");
}

// A pasted "/ 0" goes in although its cells would refuse it. The cursor,
// kept on the line by its message, stays in the marked cell, and a
// character typed then replaces the text as in any marked cell.
struct RefusedStoredCase {
  const char* name;
  const char* column;  // keys from line 1's operator cell to the cell's column
  int lastColumn;      // of the marked text
  const char* keys;    // typed over it
  const char* op;      // "/ 0" afterwards
  const char* number;
};

void PrintTo(const RefusedStoredCase& c, std::ostream* os) { *os << c.name; }

class RefusedStoredText : public WorksheetFixture, public ::testing::WithParamInterface<RefusedStoredCase> {};

TEST_P(RefusedStoredText, StaysMarkedAfterARefusedMove) {
  const RefusedStoredCase& c = GetParam();
  type(line("+", "1250.50", "rent"));
  driver.paste("+ 1\n+ 2\n+ 3\n/ 0\n");
  ASSERT_EQ(message(), "Pasted 4 lines; line 5: Division by zero is impossible.");
  type(c.column);
  driver.mouse(wheelAt(false, 5, 5));
  ASSERT_EQ(cursor().line, 4);
  for (const char* move : {"<Up>", "<Enter>", "<Tab>", "<Down>"}) {
    type(move);
    ASSERT_EQ(cursor().line, 4) << move;
    EXPECT_EQ(colours(8, c.lastColumn), "15,1") << move;
  }
  type(std::string(c.keys) + "<Enter>");
  EXPECT_EQ(op(4), c.op);
  EXPECT_EQ(num(4), c.number);
}

const RefusedStoredCase kRefusedStoredCases[] = {
    {"operator", "", 8, "*", "*", "0"},
    {"number", "<Tab>", 23, "4", "/", "4"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RefusedStoredText, ::testing::ValuesIn(kRefusedStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Characters without a code page 437 byte of their own arrive as the
// character key.
TEST_F(CellEditing, ACharacterThatCannotBeStoredIsNamedAndTheCellKeepsItsText) {
  type(line("+", "1") + "<BackTab>rent<U+20AC>");
  EXPECT_EQ(message(), "\u20AC cannot be stored in a label.");
  EXPECT_EQ(colours(25, 1), "12,0");
  EXPECT_EQ(text(4, 25, 39), "rent           ");
  // The message stands until the next key, which gives the line back.
  type("s");
  EXPECT_EQ(statusLine(), "");
  type("<Enter>");
  EXPECT_EQ(label(0), "rents");
  type("<Up><Tab><U+2713>");
  EXPECT_EQ(message(), "\u2713 cannot be stored in a number.");
  type("<BackTab><U+2713>");
  EXPECT_EQ(message(), "\u2713 cannot be stored in an operator.");
}

TEST_F(CellEditing, TheMessageOfARefusedCharacterGivesWayToTheLinesOwnMessage) {
  type(line("+", "1") + line("+", "2") + "<Up><Up><Tab><BS><Enter>");
  ASSERT_EQ(message(), "Current line is incomplete.");
  type("<U+20AC>");
  EXPECT_EQ(message(), "\u20AC cannot be stored in a label.");
  type("x");
  EXPECT_EQ(message(), "Current line is incomplete.");
}

TEST_F(CellEditing, ACharacterWhoseByteIsAControlCodeIsTypedAsItsGlyph) {
  // The smiling face, the inverse bullet (byte 8, no Backspace) and the house.
  type(line("+", "1") + "<BackTab><U+263A><U+25D8><U+2302><Enter>");
  EXPECT_EQ(label(0), std::string("\x01\x08\x7F"));
}

}  // namespace
}  // namespace sumtrail::test
