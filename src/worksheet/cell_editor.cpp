// The field editor every cell is typed into. Operators and numbers grow and
// shrink at their right end like a calculator display; labels are edited
// from the left with a movable cursor. While a cell is open the editor also
// carries the keys that act on the whole worksheet.
#include "worksheet/cell_editor.h"

#include <cstring>

#include "platform/keyboard.h"
#include "ui/answer_field.h"
#include "ui/messages.h"
#include "worksheet/goto_page.h"
#include "worksheet/line_ops.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

// Typed text shows in the colours of the marked cell.
constexpr std::uint8_t kMarkedCell = makeAttribute(0, 7);

class FieldEditor {
 public:
  FieldEditor(Program& p, int width, bool upperCase, Alignment alignment)
      : p_(p), s_(p.session), buf_(p.session.editBuffer.data()), width_(width), upper_(upperCase),
        left_(alignment == Alignment::LeftAligned) {
    len_ = static_cast<int>(strnlen(buf_, static_cast<std::size_t>(width_)));
    std::memset(buf_ + len_, 0, p.session.editBuffer.size() - static_cast<std::size_t>(len_));
    pos_ = len_;
    if (left_ && len_ == width_) pos_ = len_ - 1;  // on the last character of a full label
  }

  void run() {
    place();
    while (!done_) {
      const int k = p_.keyboard.readKey();
      if (k == key::Extended) {
        extendedKey(p_.keyboard.readKey());
      } else {
        ordinaryKey(k);
      }
    }
  }

 private:
  const Cursor& cursor() const { return s_.cursor; }

  void place() {
    const int column = left_ ? cursor().screenColumn + pos_ : cursor().screenColumn + width_ - 1;
    p_.screen.setTextPosition(cursor().screenRow, column);
  }

  // Writes cell by cell, so that control characters typed into a label show
  // as their glyphs instead of acting on the text position.
  void writeAt(int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const Cell cell{static_cast<std::uint8_t>(text[i]), kMarkedCell};
      p_.screen.writeCells(p_.screen.activePage(), cursor().screenRow, column + static_cast<int>(i), {&cell, 1});
    }
  }

  std::string_view text(int from = 0) const {
    return std::string_view(buf_ + from, static_cast<std::size_t>(len_ - from));
  }

  void rewriteRightAligned() { writeAt(cursor().screenColumn + width_ - len_, text()); }

  // Left-aligned text from pos on, then one blank over the cell that the
  // text has just given up.
  void rewriteTailAndBlank() {
    writeAt(cursor().screenColumn + pos_, text(pos_));
    writeAt(cursor().screenColumn + len_, " ");
  }

  void endWith(KeyName name) {
    s_.exitKey = name;
    if (s_.intermediateShown) hideIntermediate(p_);
    done_ = true;
  }

  // Ctrl-A, Ctrl-D and Ctrl-U change the shape of the worksheet; the edit is
  // abandoned and the main loop starts a new pass on the changed lines.
  void lineOperation(int k) {
    const std::int32_t line = cursor().line;
    if (k == key::CtrlA) {
      if (line > s_.lastLine || s_.messageNumber != 0) return;
      insertLine(p_, InsertMode::Blank);
      s_.insertedLinePending = true;
    } else if (k == key::CtrlD) {
      if (line > s_.lastLine || s_.filledExtent == 0) return;
      deleteLine(p_);
      s_.insertedLinePending = false;
      if (s_.intermediateShown) hideIntermediate(p_);
    } else {
      if (line > s_.lastLine + 1 || s_.messageNumber != 0 || s_.pasteBuffer.empty()) return;
      insertLine(p_, InsertMode::Undelete);
    }
    s_.restart = true;
    s_.highlightPending = true;
    s_.modified = true;
    done_ = true;
  }

  void ordinaryKey(int k) {
    switch (k) {
      case key::Enter: endWith(KeyName::Enter); return;
      case key::Tab: endWith(KeyName::Tab); return;
      case key::CtrlA:
      case key::CtrlD:
      case key::CtrlU: lineOperation(k); return;
      case key::CtrlG:
        if (askGotoPage(p_)) {
          endWith(KeyName::GotoPage);
        } else {
          place();
        }
        return;
      case key::Esc:
        confirmQuit(p_);
        place();
        return;
      case key::Backspace: backspace(); return;
      default: type(k); return;
    }
  }

  void extendedKey(int sc) {
    switch (sc) {
      case scan::Down: endWith(KeyName::DownArrow); return;
      case scan::ShiftTab:
        if (cursor().cellNumber != 1) endWith(KeyName::Backtab);
        return;
      case scan::Up:
        if (cursor().line != 0) endWith(KeyName::UpArrow);
        return;
      case scan::PgUp:
        if (cursor().page != 1) endWith(KeyName::PageUp);
        return;
      case scan::PgDn:
        if (cursor().page < s_.pageCount) endWith(KeyName::PageDown);
        return;
      case scan::F1:
        openOptionsScreen(p_);
        p_.screen.setActivePage(0);
        if (s_.restart) {
          done_ = true;
        } else {
          place();
        }
        return;
      case scan::F2:
        if (s_.intermediateShown) {
          hideIntermediate(p_);
        } else if (cursor().column == Column::Label) {
          showIntermediate(p_);
        }
        place();
        return;
      case scan::Ins:
        toggleInsertMode(p_);
        place();
        return;
      default: break;
    }
    if (!left_) return;  // the remaining keys move within a label
    switch (sc) {
      case scan::Home: pos_ = 0; break;
      case scan::Left:
        if (pos_ == 0) return;
        --pos_;
        break;
      case scan::Right:
        if (pos_ >= len_ || pos_ >= width_ - 1) return;
        ++pos_;
        break;
      case scan::End: pos_ = len_ < width_ ? len_ : len_ - 1; break;
      case scan::Del:
        if (pos_ >= len_) return;
        std::memmove(buf_ + pos_, buf_ + pos_ + 1, static_cast<std::size_t>(len_ - pos_ - 1));
        buf_[--len_] = 0;
        rewriteTailAndBlank();
        break;
      default: return;
    }
    place();
  }

  void backspace() {
    if (left_) {
      if (pos_ == 0) return;
      std::memmove(buf_ + pos_ - 1, buf_ + pos_, static_cast<std::size_t>(len_ - pos_));
      --pos_;
      buf_[--len_] = 0;
      rewriteTailAndBlank();
    } else {
      if (len_ == 0) return;
      writeAt(cursor().screenColumn + width_ - len_, " ");
      buf_[--len_] = 0;
      --pos_;
      rewriteRightAligned();
    }
    place();
  }

  void type(int k) {
    char ch = static_cast<char>(k);
    if (upper_ && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (left_ && p_.settings.insertMode && pos_ < len_) {
      if (len_ == width_) return;  // a full label takes nothing more in insert mode
      std::memmove(buf_ + pos_ + 1, buf_ + pos_, static_cast<std::size_t>(len_ - pos_));
      buf_[pos_] = ch;
      ++len_;
      writeAt(cursor().screenColumn + pos_, text(pos_));
      ++pos_;
      place();
      return;
    }
    if (pos_ >= width_) return;
    buf_[pos_++] = ch;
    if (pos_ > len_) len_ = pos_;
    if (left_) {
      writeAt(cursor().screenColumn + pos_ - 1, std::string_view(&ch, 1));
      // At the end of the cell further characters replace the last one.
      if (pos_ == width_) pos_ = width_ - 1;
    } else {
      rewriteRightAligned();
    }
    place();
  }

  Program& p_;
  Session& s_;
  char* buf_;
  int width_;
  bool upper_;
  bool left_;
  int len_ = 0;
  int pos_ = 0;
  bool done_ = false;
};

}  // namespace

void editField(Program& p, int width, bool upperCase, Alignment alignment) {
  p.session.restart = false;
  FieldEditor(p, width, upperCase, alignment).run();
}

}  // namespace sumtrail
