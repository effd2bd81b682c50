// The field editor every cell is typed into. Operators and numbers grow and
// shrink at their right end like a calculator display; labels are edited
// from the left with a movable cursor. While a cell is open the editor also
// carries the keys that act on the whole worksheet.
#include "worksheet/cell_editor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "ui/answer_field.h"
#include "ui/key_press.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/palette.h"
#include "ui/yes_no_question.h"
#include "records/characters.h"
#include "worksheet/cell_layout.h"
#include "worksheet/clipboard.h"
#include "worksheet/goto_page.h"
#include "worksheet/line_ops.h"
#include "worksheet/paste.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

constexpr int kWheelLines = 3;

class FieldEditor {
 public:
  FieldEditor(Program& program, int width, bool upperCase, Alignment alignment)
      : program_(program),
        session_(program.session),
        worksheet_(program.worksheet),
        editor_(width, alignment == Alignment::LeftAligned ? CursorRange::WithinText : CursorRange::ThroughEnd),
        width_(width),
        upperCase_(upperCase),
        leftAligned_(alignment == Alignment::LeftAligned) {
    // On a full label the editor starts on the last character.
    const std::array<char, 16>& buffer = worksheet_.editBuffer;
    editor_.setText({buffer.data(), strnlen(buffer.data(), static_cast<std::size_t>(width))});
    storeText();
  }

  CellEdit run() {
    place();
    while (!done_) {
      const KeyPress key = readKeyPress(program_.keyboard);
      if (key.isPaste()) {
        paste(key);
      } else if (key.isMouse()) {
        mouse(key.mouse);
      } else if (key.extended) {
        extendedKey(key);
      } else {
        ordinaryKey(key);
      }
    }
    return end_;
  }

 private:
  const Cursor& cursor() const { return session_.cursor; }

  void place() {
    const int column = leftAligned_ ? cursor().screenColumn + editor_.cursor() : cursor().screenColumn + width_ - 1;
    program_.screen.setTextPosition(cursor().screenRow, column);
  }

  // The text lives in the worksheet's edit buffer too, where the rest of the
  // program reads the open cell.
  void storeText() {
    std::array<char, 16>& buffer = worksheet_.editBuffer;
    buffer.fill(0);
    std::copy(editor_.text().begin(), editor_.text().end(), buffer.begin());
  }

  // As glyphs, so that control characters typed into a label show as such
  // instead of acting on the text position.
  void writeAt(int column, std::string_view text) {
    TextScreen& screen = program_.screen;
    ColourSaver colours(screen);
    PositionSaver position(screen);
    useColours(screen, ColourRole::MarkedCell);
    screen.setTextPosition(cursor().screenRow, column);
    screen.writeGlyphs(text);
  }

  void draw(const LineEdit& edit) {
    const std::string_view text = editor_.text();
    const int length = editor_.length();
    const int blanks = std::max(edit.previousLength - length, 0);
    if (leftAligned_) {
      writeAt(cursor().screenColumn + edit.changedFrom, text.substr(static_cast<std::size_t>(edit.changedFrom)));
      writeAt(cursor().screenColumn + length, std::string(static_cast<std::size_t>(blanks), ' '));
    } else {
      // The text ends on the cell's last column, like a calculator display.
      writeAt(cursor().screenColumn + width_ - edit.previousLength, std::string(static_cast<std::size_t>(blanks), ' '));
      writeAt(cursor().screenColumn + width_ - length, text);
    }
  }

  void edit(const KeyPress& key) {
    const LineEdit edit = editor_.handleKey(key, program_.settings.insertMode);
    if (edit.result == EditResult::Ignored) return;
    if (edit.result == EditResult::Changed) {
      storeText();
      draw(edit);
    }
    place();
  }

  void endWith(KeyName name, std::uint16_t page = 0) {
    end_.exitKey = name;
    end_.page = page;
    hideIntermediate(program_);
    done_ = true;
  }

  // A click ends the edit as a move to the cell clicked would; one in the
  // open label moves the typing cursor there. The wheel moves three lines.
  void mouse(const MouseReport& m) {
    using Action = MouseReport::Action;
    if (m.action == Action::WheelUp || m.action == Action::WheelDown) {
      end_.lines = m.action == Action::WheelUp ? -kWheelLines : kWheelLines;
      endWith(KeyName::Wheel);
      return;
    }
    if (m.action != Action::Press || m.button != 0) return;
    const std::optional<CellAtPlace> cell = cellAt(m.row, m.column);
    if (!cell) return;
    const CellTarget target{cursor().pageFirstLine + cell->rowInPage, cell->column};
    if (target.line != cursor().line || target.column != cursor().column) {
      end_.target = target;
      endWith(KeyName::Click);
      return;
    }
    if (leftAligned_) {
      editor_.setCursor(m.column - cursor().screenColumn);
      place();
    }
  }

  // Lines pasted go in at the cursor; the edit then ends as for Ctrl-A.
  void paste(const KeyPress& key) {
    if (pasteOnWorksheet(program_, key.pasted, key.pasteCut)) {
      endChanged();
    } else {
      place();
    }
  }

  // The edit is abandoned and the main loop starts a new pass on the changed
  // lines.
  void endChanged() {
    end_.end = EditEnd::WorksheetChanged;
    done_ = true;
  }

  // Ctrl-A, Ctrl-D and Ctrl-U change the shape of the worksheet.
  void lineOperation(int k) {
    const Session& s = session_;
    const std::int32_t line = cursor().line;
    const bool messageStands = worksheet_.message != MessageId::None;
    if (k == key::CtrlA) {
      if (line > s.lastLine || messageStands) return;
      insertLineAtCursor(program_, InsertMode::Blank);
      worksheet_.insertedLinePending = true;
    } else if (k == key::CtrlD) {
      if (!deleteCurrentLine(program_)) return;
    } else {
      if (line > s.lastLine + 1 || messageStands || worksheet_.pasteBuffer.empty()) return;
      insertLineAtCursor(program_, InsertMode::Undelete);
    }
    endChanged();
  }

  void ordinaryKey(KeyPress key) {
    switch (key.code) {
      case key::Enter:
        endWith(KeyName::Enter);
        return;
      case key::Tab:
        endWith(KeyName::Tab);
        return;
      case key::CtrlA:
      case key::CtrlD:
      case key::CtrlU:
        lineOperation(key.code);
        return;
      case key::CtrlG:
        if (const std::optional<std::uint16_t> page = askGotoPage(program_)) {
          endWith(KeyName::GotoPage, *page);
        } else {
          place();
        }
        return;
      case key::Esc:
        confirmQuit(program_, ColourRole::WorksheetMessage);
        place();
        return;
      default:
        break;
    }
    if (upperCase_) key.code = toUpperAscii(key.code);
    edit(key);  // Backspace, or a character typed
  }

  void extendedKey(KeyPress key) {
    switch (key.code) {
      case scan::Down:
        endWith(KeyName::DownArrow);
        return;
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
        if (cursor().page < session_.pageCount) endWith(KeyName::PageDown);
        return;
      case scan::F1: {
        const bool replaced = openOptionsScreen(program_);
        program_.screen.setActivePage(0);
        if (replaced) {
          endChanged();
        } else {
          place();
        }
        return;
      }
      case scan::F2:
        if (worksheet_.intermediateShown) {
          hideIntermediate(program_);
        } else if (cursor().column == Column::Label) {
          showIntermediate(program_);
        }
        place();
        return;
      case scan::Ins:
        toggleInsertMode(program_);
        place();
        return;
      case scan::AltC:
        copyResultToClipboard(program_);
        place();
        return;
      case scan::AltT:
        copyTapeToClipboard(program_);
        place();
        return;
      default:
        break;
    }
    if (leftAligned_) edit(key);  // Home, End, Left, Right and Del move and delete within a label
  }

  Program& program_;
  Session& session_;
  WorksheetState& worksheet_;
  LineEditor editor_;
  int width_;
  bool upperCase_;
  bool leftAligned_;
  bool done_ = false;
  CellEdit end_;
};

}  // namespace

CellEdit editField(Program& p, int width, bool upperCase, Alignment alignment) {
  return FieldEditor(p, width, upperCase, alignment).run();
}

}  // namespace sumtrail
