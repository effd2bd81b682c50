// The one-line answer field typed behind a question on the message line.
#include "ui/answer_field.h"

#include <algorithm>
#include <array>

#include "platform/keyboard.h"

namespace sumtrail {

namespace {

constexpr int kWorkBuffer = 100;  // answers are at most 12 characters in every use

class AnswerField {
 public:
  AnswerField(Program& program, int maxLength, std::string_view initial, AnswerStart start)
      : program_(program), screen_(program.screen), start_(screen_.getTextPosition()),
        editOffered_(start == AnswerStart::EditOffered) {
    // The field keeps to its row and never reaches column 80, so the text
    // position can always stand just behind the last character.
    max_ = std::clamp(maxLength, 0, std::min(kWorkBuffer - 1, kScreenColumns - start_.column));
    n_ = static_cast<int>(std::min<std::size_t>(initial.size(), static_cast<std::size_t>(max_)));
    std::copy_n(initial.begin(), n_, text_.begin());
    initialLength_ = editOffered_ ? 0 : n_;
    write(0, n_);
    if (editOffered_) p_ = std::min(n_, max_);
    place();
  }

  std::string answer() const { return std::string(text_.data(), n_); }

  void home() { p_ = 0, place(); }
  void left() { p_ = std::max(p_ - 1, 0), place(); }
  void right() { p_ = std::min(p_ + 1, n_), place(); }
  void end() { p_ = n_, place(); }

  void deleteAt() {
    if (p_ >= n_) return;
    removeAt(p_);
  }

  void backspace() {
    if (p_ == 0) return;
    --p_;
    removeAt(p_);
  }

  void type(char ch, bool firstKey) {
    if (firstKey && initialLength_ > 0) {
      // A default answer gives way to the first character typed.
      screen_.clearArea(start_.row, start_.column, start_.row, start_.column + initialLength_);
      p_ = n_ = 0;
      place();
    }
    if (p_ == n_ || (!program_.settings.insertMode && !editOffered_)) {
      if (p_ >= max_) return;
      text_[p_] = ch;
      write(p_, 1);
      ++p_;
      n_ = std::max(n_, p_);
      return;
    }
    if (n_ >= max_) return;
    std::copy_backward(text_.begin() + p_, text_.begin() + n_, text_.begin() + n_ + 1);
    text_[p_] = ch;
    ++n_;
    write(p_, n_ - p_);
    ++p_;
    place();
  }

 private:
  void removeAt(int at) {
    std::copy(text_.begin() + at + 1, text_.begin() + n_, text_.begin() + at);
    --n_;
    place();
    write(at, n_ - at);
    writeByte(' ');
    place();
  }

  // Writes the characters [from, from + count) at the text position.
  void write(int from, int count) {
    for (int i = from; i < from + count; ++i) writeByte(text_[i]);
  }

  // Every byte is one cell of the field: a line feed typed into an answer
  // shows as its glyph instead of moving the text position off the field.
  void writeByte(char ch) {
    if (ch != '\n') {
      screen_.writeText(std::string_view(&ch, 1));
      return;
    }
    const TextPosition pos = screen_.getTextPosition();
    const Cell cell{static_cast<std::uint8_t>(ch), screen_.attribute()};
    screen_.writeCells(screen_.activePage(), pos.row, pos.column, std::span<const Cell>(&cell, 1));
    screen_.setTextPosition(pos.row, pos.column + 1);
  }

  void place() { screen_.setTextPosition(start_.row, start_.column + p_); }

  Program& program_;
  TextScreen& screen_;
  TextPosition start_;
  std::array<char, kWorkBuffer> text_{};
  int max_ = 0;
  int n_ = 0;
  int p_ = 0;
  int initialLength_ = 0;
  bool editOffered_ = false;
};

}  // namespace

int readAnswer(Program& program, std::string& answer, int maxLength, std::string_view initial, int colour,
               AnswerStart start) {
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  screen.setTextColour(colour);
  screen.setBackground(0);
  AnswerField field(program, maxLength, initial, start);
  int keys = 0;
  for (;;) {
    const int k = program.keyboard.readKey();
    if (k == key::Enter) {
      answer = field.answer();
      return 0;
    }
    ++keys;
    if (k == key::Extended) {
      switch (program.keyboard.readKey()) {
        case scan::Home: field.home(); break;
        case scan::Left: field.left(); break;
        case scan::Right: field.right(); break;
        case scan::End: field.end(); break;
        case scan::Ins: toggleInsertMode(program); break;
        case scan::Del: field.deleteAt(); break;
        default: break;
      }
      continue;
    }
    if (k == key::Backspace) {
      field.backspace();
    } else if (k == key::Esc) {
      return 1;
    } else {
      field.type(static_cast<char>(k), keys == 1);
    }
  }
}

void showInsertIndicator(Program& program, int page) {
  TextScreen& screen = program.screen;
  ActivePageSaver active(screen, page);
  PositionSaver position(screen);
  ColourSaver colours(screen);
  const bool on = program.settings.insertMode;
  screen.setBackground(0);
  screen.setTextColour(on || page == 0 ? 6 : 3);
  if (page == 0) {
    screen.setTextPosition(25, 79);
    screen.writeText(on ? "I" : " ");
  } else {
    // Off, the place is the dividing line's again.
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
