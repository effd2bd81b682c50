/*
 * Edits one line of text under a maximum length, with a cursor whose reach depends on the range
 * chosen. Keys and pasted text come down to typing, deleting or moving, each answered with a
 * LineEdit that is empty when the action is refused. In WithinField the text stands for a padded
 * field: trailing blanks are trimmed and the cursor may stand past the text.
 */
#include "ui/line_editor.h"

#include <algorithm>

namespace sumtrail {

LineEditor::LineEditor(int maxLength, CursorRange range) : maxLength_(std::max(maxLength, 0)), range_(range) {
  text_.reserve(static_cast<std::size_t>(maxLength_));
}

void LineEditor::setText(std::string_view text) {
  text_.assign(text.substr(0, static_cast<std::size_t>(maxLength_)));
  trimBlanksIfPadded();
  cursor_ = std::min(length(), lastCursor());
}

int LineEditor::lastCursor() const {
  switch (range_) {
    case CursorRange::ThroughEnd:
      return length();
    case CursorRange::WithinText:
      return std::min(length(), maxLength_ - 1);
    case CursorRange::WithinField:
      return maxLength_ - 1;
  }
  return length();
}

// With a maximum of 0, lastCursor can be -1, and std::clamp needs an upper bound no lower than its
// lower one.
void LineEditor::setCursor(int offset) { cursor_ = std::clamp(offset, 0, std::max(lastCursor(), 0)); }

void LineEditor::trimBlanksIfPadded() {
  if (range_ != CursorRange::WithinField) return;
  const std::size_t kept = text_.find_last_not_of(' ');
  text_.resize(kept == std::string::npos ? 0 : kept + 1);
}

LineEdit LineEditor::handleKey(const KeyPress& key, bool insertMode) {
  // Needed before the byte tests: a paste's kNoKey is no control byte, so it would be typed as a
  // character.
  if (key.kind != InputKind::Key) return {};
  if (key.extended) {
    switch (key.code) {
      case scan::Home:
        return home();
      case scan::End:
        return end();
      case scan::Left:
        return left();
      case scan::Right:
        return right();
      case scan::Del:
        return deleteAtCursor();
      default:
        return {};
    }
  }
  if (key.code == key::Backspace) return backspace();
  if (isControlByte(key.code)) return {};
  return type(static_cast<char>(key.code), insertMode);
}

LineEdit LineEditor::typeText(std::string_view text, bool insertMode) {
  LineEdit all;
  for (const char ch : text) {
    const LineEdit one = type(ch, insertMode);
    if (one.result != EditResult::Changed) break;  // the field is full
    if (all.result != EditResult::Changed) {
      all = one;
    } else {
      // The joined edit keeps the first character's old length and the leftmost change, so it
      // covers the whole run.
      all.changedFrom = std::min(all.changedFrom, one.changedFrom);
    }
  }
  return all;
}

LineEdit LineEditor::type(char ch, bool insertMode) {
  // Built before the text changes, to hold the old cursor and length.
  const LineEdit edit{EditResult::Changed, cursor_, length()};
  if (insertMode && cursor_ < length()) {
    if (length() >= maxLength_) return {};  // a full line takes nothing more in insert mode
    text_.insert(static_cast<std::size_t>(cursor_), 1, ch);
    ++cursor_;
    return edit;
  }
  if (cursor_ >= maxLength_) return {};
  // Fills the gap when the cursor stands past the text: typing x at offset 4 after "ab" gives "ab
  // x".
  if (cursor_ >= length()) text_.resize(static_cast<std::size_t>(cursor_), ' ');
  if (cursor_ == length()) {
    text_.push_back(ch);
  } else {
    text_[static_cast<std::size_t>(cursor_)] = ch;
  }
  trimBlanksIfPadded();
  // On the last place of a field that keeps the cursor within it, further
  // characters replace the last one.
  cursor_ = std::min(cursor_ + 1, std::max(lastCursor(), 0));
  return edit;
}

LineEdit LineEditor::backspace() {
  if (cursor_ == 0) return {};
  --cursor_;
  if (cursor_ >= length()) return moved();  // past the text of a padded line: only the cursor moves
  const LineEdit edit{EditResult::Changed, cursor_, length()};
  text_.erase(static_cast<std::size_t>(cursor_), 1);
  trimBlanksIfPadded();
  return edit;
}

LineEdit LineEditor::deleteAtCursor() {
  if (cursor_ >= length()) return {};
  const LineEdit edit{EditResult::Changed, cursor_, length()};
  text_.erase(static_cast<std::size_t>(cursor_), 1);
  // Blanks left at the end go as well: deleting the c of "ab c" in WithinField leaves "ab", with
  // the cursor still at 3.
  trimBlanksIfPadded();
  return edit;
}

LineEdit LineEditor::home() {
  cursor_ = 0;
  return moved();
}

LineEdit LineEditor::end() {
  // Goes just after the text, not to the field's last place; a full text in a range that stops at
  // maxLength_ - 1 leaves the cursor on its last character.
  cursor_ = std::min(length(), std::max(lastCursor(), 0));
  return moved();
}

LineEdit LineEditor::left() {
  if (cursor_ == 0) return {};
  --cursor_;
  return moved();
}

LineEdit LineEditor::right() {
  if (cursor_ >= lastCursor()) return {};
  ++cursor_;
  return moved();
}

}  // namespace sumtrail
