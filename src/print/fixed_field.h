// Editing a fixed-width field padded with blanks, as the print set-up's text
// lines and number fields are: the field never grows or shrinks, the cursor
// may stand anywhere in it (also past the end of the text), and in insert
// mode a full field takes no more characters.
#pragma once

#include <span>

namespace sumtrail {

class FixedField {
 public:
  // text: the field's characters (blanks as padding); offset: the cursor.
  FixedField(std::span<char> text, int& offset) : text_(text), offset_(offset) {}

  // Length of the text without its trailing blanks.
  int used() const;

  void home() { offset_ = 0; }
  void left() { offset_ = offset_ > 0 ? offset_ - 1 : 0; }
  void right() { offset_ = offset_ < last() ? offset_ + 1 : last(); }
  // Just after the text, or on the last place when the text fills the field.
  void end();

  // Inserting into the text moves the rest right; otherwise the character
  // under the cursor is replaced. The cursor advances, but stays on the last
  // place.
  void type(char ch, bool insertMode);
  // Deletes the character under the cursor; the rest of the text moves left.
  void deleteAt();
  // Deletes the character before the cursor; past the end of the text the
  // cursor only moves left.
  void backspace();

 private:
  int last() const { return static_cast<int>(text_.size()) - 1; }
  char& at(int i) { return text_[static_cast<std::size_t>(i)]; }
  // Moves the characters [from, to) one place left, blanking the last one.
  void closeGap(int from, int to);

  std::span<char> text_;
  int& offset_;
};

}  // namespace sumtrail
