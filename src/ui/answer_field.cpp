// The one-line answer field typed behind a question on the message line.
#include "ui/answer_field.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "ui/key_press.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/palette.h"

namespace sumtrail {

namespace {

// The answer's editor and where it stands on the message line. The field
// shows at most the places from its start to column 78, so it never reaches
// the insert indicator; a longer answer scrolls sideways under it, the
// cursor always on one of those places.
class AnswerField {
 public:
  AnswerField(TextScreen& screen, int maxLength, std::string_view initial, AnswerStart start)
      : screen_(screen),
        editOffered_(start == AnswerStart::EditOffered),
        start_(screen.getTextPosition()),
        places_(std::max(kLastColumn + 1 - start_.column, 1)),
        editor_(maxLength, CursorRange::ThroughEnd) {
    editor_.setText(initial);
    if (!editOffered_) {
      editor_.setCursor(0);  // the cursor starts before a default answer
      initialLength_ = editor_.length();
    }
    draw();
  }

  std::string answer() const { return std::string(editor_.text()); }

  // A key, or the first line of a paste typed as if its characters were keys.
  void handle(const KeyPress& key, bool firstKey, bool insertMode) {
    const bool typing = key.isPaste() || (!key.extended && key.code != key::Backspace);
    if (typing && firstKey && initialLength_ > 0) {
      // A default answer gives way to the first character typed.
      editor_.setText("");
    }
    const bool inserting = insertMode || editOffered_;
    if (key.isPaste()) {
      editor_.typeText(firstPastedLine(key.pasted), inserting);
    } else {
      editor_.handleKey(key, inserting);
    }
    draw();
  }

 private:
  static constexpr int kLastColumn = kMessageColumns;

  // Shows the part of the answer around the cursor and puts the text
  // position on the cursor. Places that showed text before and show none now
  // are blanked; the others are left as the message line has them.
  void draw() {
    const int cursor = editor_.cursor();
    if (cursor < first_) first_ = cursor;
    if (cursor > first_ + places_ - 1) first_ = cursor - places_ + 1;
    // Nothing scrolled out of the field's start while the text would fit.
    first_ = std::min(first_, std::max(editor_.length() - places_ + 1, 0));
    const std::string_view text = editor_.text();
    const int shown = std::clamp(editor_.length() - first_, 0, places_);
    write(0, text.substr(static_cast<std::size_t>(first_), static_cast<std::size_t>(shown)));
    if (drawn_ > shown) write(shown, std::string(static_cast<std::size_t>(drawn_ - shown), ' '));
    drawn_ = shown;
    screen_.setTextPosition(start_.row, start_.column + cursor - first_);
  }

  // Every byte is one cell of the field: a line feed typed into an answer
  // shows as its glyph instead of moving the text position off the field.
  void write(int from, std::string_view text) {
    screen_.setTextPosition(start_.row, start_.column + from);
    screen_.writeGlyphs(text);
  }

  TextScreen& screen_;
  bool editOffered_;
  TextPosition start_;
  int places_;     // the places of the field on the message line
  int first_ = 0;  // the first character shown
  int drawn_ = 0;  // the characters shown now
  LineEditor editor_;
  int initialLength_ = 0;
};

}  // namespace

AnswerEnd readAnswer(Program& program, std::string& answer, int maxLength, std::string_view initial, ColourRole role,
                     AnswerPaste paste, AnswerStart start) {
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  useColours(screen, role);
  AnswerField field(screen, maxLength, initial, start);
  int keys = 0;
  for (;;) {
    const KeyPress key = readKeyPress(program.keyboard);
    if (key.isKey(key::Enter)) {
      answer = field.answer();
      return AnswerEnd::Entered;
    }
    if (key.isKey(key::Esc)) return AnswerEnd::Cancelled;
    // As if it had not been struck: a control key, a mouse report, a paste
    // where none is taken, and one of nothing the field can hold.
    const bool control =
        key.kind == InputKind::Key && !key.extended && key.code != key::Backspace && isControlByte(key.code);
    if (control || key.isMouse()) continue;
    if (key.isPaste() && (paste == AnswerPaste::Ignored || firstPastedLine(key.pasted).empty())) continue;
    ++keys;
    if (key.isScan(scan::Ins)) {
      toggleInsertMode(program);
      continue;
    }
    field.handle(key, keys == 1, program.settings.insertMode);
  }
}

void showInsertIndicator(Program& program, int page) {
  TextScreen& screen = program.screen;
  ActivePageSaver active(screen, page);
  PositionSaver position(screen);
  ColourSaver colours(screen);
  const bool on = program.settings.insertMode;
  // Off, the place on the options pages is the dividing line's again.
  // The worksheet and the print set-up screen keep it on the message line,
  // the options pages on their dividing line.
  const bool onMessageLine = page == 0 || page == 3;
  useColours(screen, on || onMessageLine ? ColourRole::InsertIndicator : ColourRole::Divider);
  if (onMessageLine) {
    screen.setTextPosition(25, 79);
    screen.writeText(on ? "I" : " ");
  } else {
    screen.setTextPosition(24, 80);
    screen.writeText(on ? "I" : "\xCD");
  }
}

void toggleInsertMode(Program& program) {
  program.settings.insertMode = !program.settings.insertMode;
  // The worksheet and the two options pages always agree.
  for (int page = 0; page <= 2; ++page) showInsertIndicator(program, page);
}

}  // namespace sumtrail
