// The line editor's rules for a field whose text is kept blank-padded (the
// print set-up's title lines): its cursor may stand past the text, and what is
// typed there is preceded by blanks. The cells and the answer field, which use
// the other cursor ranges, are tested through their screens.
#include <gtest/gtest.h>

#include <string>

#include "support/scripted_keyboard.h"
#include "ui/key_press.h"
#include "ui/line_editor.h"

namespace sumtrail::test {
namespace {

struct PaddedCase {
  const char* initial;
  bool insertMode;
  const char* keys;  // after the cursor is put at the start of the field
  const char* text;  // without its trailing blanks
  int cursor;
};

void PrintTo(const PaddedCase& c, std::ostream* os) {
  *os << '"' << c.initial << "\" " << (c.insertMode ? "insert" : "overwrite") << ", keys " << c.keys;
}

class PaddedLine : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(PaddedLine, KeysEditTheTextAndMoveTheCursorWithinTheField) {
  const PaddedCase& c = GetParam();
  LineEditor editor(5, CursorRange::WithinField);
  editor.setText(c.initial);
  editor.setCursor(0);
  ScriptedKeyboard keyboard(c.keys);
  while (!keyboard.empty()) editor.handleKey(readKeyPress(keyboard), c.insertMode);
  EXPECT_EQ(std::string(editor.text()), c.text);
  EXPECT_EQ(editor.cursor(), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    FiveCharacterField, PaddedLine,
    ::testing::Values(PaddedCase{"ab   ", false, "", "ab", 0},  // trailing blanks are not text
                      PaddedCase{"ab", false, "<Right><Right><Right><Right>x", "ab  x", 4},  // typed past the end
                      PaddedCase{"ab", false, "<Right><Right><Right><Right><Right>", "ab", 4},
                      PaddedCase{"ab", false, "<End>", "ab", 2},
                      PaddedCase{"abcde", false, "<End>", "abcde", 4},    // a full line: its last place
                      PaddedCase{"abcde", false, "<End>xy", "abcdy", 4},  // the last place is typed over
                      PaddedCase{"ab", false, "<Right><Right><Right><Right><BS>", "ab",
                                 3},  // past the text: moves only
                      PaddedCase{"ab", false, "<End><BS>", "a", 1},
                      PaddedCase{"a  b", false, "<Right><Right><Right><Del>", "a", 3},  // the blanks left go too
                      PaddedCase{"ab", false, "<End><Del>", "ab", 2}, PaddedCase{"abc", true, "x", "xabc", 1},
                      PaddedCase{"abcde", true, "x", "abcde", 0},    // full: insert refused
                      PaddedCase{"ab", true, "<End>x", "abx", 3}));  // at the end insert appends

TEST(LineEditor, AChangeTellsWhichPlacesToRedraw) {
  LineEditor editor(5, CursorRange::WithinField);
  editor.setText("a  b");
  editor.setCursor(3);
  const LineEdit edit = editor.deleteAtCursor();
  EXPECT_EQ(edit.result, EditResult::Changed);
  // Nothing of the text from place 3 on is left; places 1 to 3 are blanked.
  EXPECT_EQ(edit.changedFrom, 3);
  EXPECT_EQ(edit.previousLength, 4);
  EXPECT_EQ(editor.length(), 1);
}

}  // namespace
}  // namespace sumtrail::test
