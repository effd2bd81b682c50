// The one line editor behind every text field: the cells of the worksheet,
// the answer field on the message line, and the title lines of the print
// set-up. It holds the text and the cursor and turns editing keys into
// changes; it draws nothing. Its caller draws what a key changed (see
// LineEdit) in the field's own place and colours.
#pragma once

#include <string>
#include <string_view>

#include "ui/key_press.h"

namespace sumtrail {

// Where the cursor may stand in a field of maxLength places.
enum class CursorRange {
  // Up to just after the last character, even of a full text (answers, and
  // the cells that grow at their right end).
  ThroughEnd,
  // On the text or just after it, but never past the field's last place: on
  // a full text the cursor stands on the last character, and typing there
  // replaces it again and again (labels).
  WithinText,
  // Anywhere on the field's places, past the end of the text too; a
  // character typed there is preceded by blanks (lines kept blank-padded,
  // whose trailing blanks are not text).
  WithinField,
};

enum class EditResult {
  Ignored,  // not an editing key, or one whose condition is not met
  Moved,    // the cursor moved (or stayed) and the text is unchanged
  Changed,  // the text changed
};

// What one key did. After Changed the caller redraws places changedFrom to
// length() - 1 and blanks the places from length() to previousLength - 1.
struct LineEdit {
  EditResult result = EditResult::Ignored;
  int changedFrom = 0;
  int previousLength = 0;
};

class LineEditor {
 public:
  LineEditor(int maxLength, CursorRange range);

  // Replaces the text (cut to maxLength) and puts the cursor after it, or on
  // the last character of a full text where the range keeps it there.
  void setText(std::string_view text);
  std::string_view text() const { return text_; }
  int length() const { return static_cast<int>(text_.size()); }
  int maxLength() const { return maxLength_; }

  // The cursor offset from the start of the field. A caller may keep it
  // across texts (print set-up keeps it from one title line to the next) or
  // reset it; setCursor keeps it within the range.
  int cursor() const { return cursor_; }
  void setCursor(int offset);

  // Home, End, Left, Right and Del among the extended keys; Backspace, and
  // any other ordinary key as a character typed, except a control key, which
  // types nothing. The caller takes the keys it owns (Enter, Esc, function
  // keys, ...) before it hands a key on; a paste or a mouse report does nothing.
  LineEdit handleKey(const KeyPress& key, bool insertMode);

  LineEdit type(char ch, bool insertMode);
  // Types each character as type() does, as far as the field takes them.
  LineEdit typeText(std::string_view text, bool insertMode);
  LineEdit backspace();
  LineEdit deleteAtCursor();
  LineEdit home();
  LineEdit end();
  LineEdit left();
  LineEdit right();

 private:
  int lastCursor() const;  // the furthest place the cursor may stand now
  LineEdit moved() const { return {EditResult::Moved, cursor_, length()}; }
  void trimBlanksIfPadded();

  std::string text_;
  int maxLength_;
  CursorRange range_;
  int cursor_ = 0;
};

}  // namespace sumtrail
