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

#include "platform/cp437.h"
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
#include "worksheet/movement.h"
#include "worksheet/paste.h"
#include "worksheet/tape_edits.h"
#include "worksheet/undo.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

constexpr int kWheelLines = 3;

class FieldEditor {
 public:
  FieldEditor(Program& program, int width, bool upperCase, Alignment alignment, OpenText open)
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
    marked_ = open == OpenText::Marked && !leftAligned_ && editor_.length() > 0;
    worksheet_.cellOpen = true;
  }

  CellEdit run() {
    if (marked_) drawText();
    place();
    while (!done_) {
      const KeyPress key = readKeyPress(program_.keyboard);
      restoreMessageLine();
      if (key.isPaste()) {
        paste(key);
      } else if (key.isMouse()) {
        mouse(key.mouse);
      } else if (key.isScan(scan::Character)) {
        typeCharacter(key.character);
      } else if (key.extended) {
        extendedKey(key);
      } else {
        ordinaryKey(key);
      }
    }
    end_.marked = marked_;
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
  void writeAt(int column, std::string_view text, ColourRole role = ColourRole::MarkedCell) {
    TextScreen& screen = program_.screen;
    ColourSaver colours(screen);
    PositionSaver position(screen);
    useColours(screen, role);
    screen.setTextPosition(cursor().screenRow, column);
    screen.writeGlyphs(text);
  }

  // The whole text of a right-aligned cell again, marked or not.
  void drawText() {
    const std::string_view text = editor_.text();
    writeAt(cursor().screenColumn + width_ - editor_.length(), text,
            marked_ ? ColourRole::MarkedText : ColourRole::MarkedCell);
  }

  // Backspace, Del, Right or End as the first key: the text stays, to be
  // edited from its end.
  void keepMarkedText() {
    marked_ = false;
    drawText();
  }

  // A character as the first key: the text goes, and the character starts
  // the new one.
  void replaceMarkedText() {
    marked_ = false;
    writeAt(cursor().screenColumn, std::string(static_cast<std::size_t>(width_), ' '));
    editor_.setText("");
    storeText();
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

  // typed is set for a character that arrived as the character key, which is
  // text even where its byte is that of a control code (the glyph of byte 8
  // is no Backspace).
  void edit(const KeyPress& key, bool typed = false) {
    if (marked_ && !key.extended) {
      if (typed) {
        replaceMarkedText();
      } else if (key.code == key::Backspace) {
        keepMarkedText();
      } else if (isControlByte(key.code)) {
        place();  // a control key with no meaning here leaves the text as it is
        return;
      } else {
        replaceMarkedText();
      }
    }
    const bool insertMode = program_.settings.insertMode;
    const LineEdit edit =
        typed ? editor_.type(static_cast<char>(key.code), insertMode) : editor_.handleKey(key, insertMode);
    if (edit.result == EditResult::Ignored) return;
    if (edit.result == EditResult::Changed) {
      storeText();
      draw(edit);
    }
    place();
  }

  // A character without a code page 437 byte of its own: typed as its glyph
  // where it has one, otherwise named on the message line, the cell keeping
  // its text.
  void typeCharacter(char32_t ch) {
    const int byte = unicodeToCp437(ch);
    if (byte > 0) {
      KeyPress typed;
      typed.code = byte;
      edit(typed, true);
      return;
    }
    TextScreen& screen = program_.screen;
    const Page& page = screen.page(screen.activePage());
    savedMessageLine_.emplace();
    std::copy_n(page[kScreenRows - 1].begin(), savedMessageLine_->size(), savedMessageLine_->begin());
    std::string text;
    appendUtf8(text, ch);
    text += " cannot be stored in ";
    text += cursor().column == Column::Label    ? "a label."
            : cursor().column == Column::Number ? "a number."
                                                : "an operator.";
    showUtf8Message(program_, text, ColourRole::Error);
    place();
  }

  // The message line as it was before a character was refused: the refusal
  // stands until the next key.
  void restoreMessageLine() {
    if (!savedMessageLine_) return;
    TextScreen& screen = program_.screen;
    screen.writeCells(screen.activePage(), kScreenRows, 1, *savedMessageLine_);
    savedMessageLine_.reset();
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
    // The typing goes, and a refusal of it must not stand for the changed tape.
    if (worksheet_.refusal != MessageId::None) showMessage(program_, worksheet_.message);
    endChanged();
  }

  // Ctrl-Z first puts back the stored text of a cell whose typing is not
  // stored yet: a step of its own, which Ctrl-Y does not bring back.
  void historyKey(HistoryMove move) {
    const std::string_view stored = lineText(session_.lines, cursor().line, cursor().column);
    if (move == HistoryMove::Undo && editor_.text() != stored) {
      const std::string report = typingUndoneReport(session_, cursor().column, editor_.text());
      const int typedLength = editor_.length();
      editor_.setText(stored);
      storeText();
      // The text a check refused is gone, and its refusal with it.
      worksheet_.refusal = MessageId::None;
      draw(LineEdit{EditResult::Changed, 0, typedLength});
      // The cell is as it was when entered: a stored text is marked again.
      marked_ = !leftAligned_ && editor_.length() > 0;
      if (marked_) drawText();
      showHistoryReport(program_, report);
      place();
      return;
    }
    if (stepHistory(program_, move)) {
      endChanged();
    } else {
      place();
    }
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
      case key::CtrlZ:
        historyKey(HistoryMove::Undo);
        return;
      case key::CtrlY:
        historyKey(HistoryMove::Redo);
        return;
      case key::CtrlG:
        if (const std::optional<std::uint16_t> page = askGotoPage(program_)) {
          endWith(KeyName::GotoPage, *page);
        } else {
          place();
        }
        return;
      case key::Esc:
        // What is typed and not yet stored would be lost too.
        confirmQuit(program_, ColourRole::WorksheetMessage,
                    storeWouldChange(session_, session_.cursor.column, editor_.text()));
        place();
        return;
      case key::CtrlS:
        // What is typed here is stored first, so the save holds what the
        // screen shows.
        end_.end = EditEnd::SaveAsked;
        done_ = true;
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
      case scan::Home:
        // In a label Home first goes to the start of its text.
        if (leftAligned_ && editor_.cursor() > 0) break;
        if (cursor().column != Column::Operator) endWith(KeyName::Home);
        return;
      case scan::End:
        if (leftAligned_) break;  // to the end of the label's text: it is the last cell already
        if (marked_) {
          keepMarkedText();
          place();
        } else {
          endWith(KeyName::End);
        }
        return;
      case scan::Right:
      case scan::Del:
        if (!marked_) break;
        keepMarkedText();
        place();
        return;
      case scan::CtrlHome:
      case scan::CtrlEnd: {
        const KeyName name = key.code == scan::CtrlHome ? KeyName::CtrlHome : KeyName::CtrlEnd;
        // Nothing to do in the operator cell of the line it goes to.
        if (cursor().line != targetLine(session_, name) || cursor().column != Column::Operator) endWith(name);
        return;
      }
      case scan::F1: {
        const bool replaced = openOptionsScreen(program_);
        program_.screen.setActivePage(0);
        if (replaced) {
          endChanged();
        } else {
          // Printing redraws the worksheet, this cell as typed so far
          // included, but not its mark.
          if (marked_) drawText();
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
  // The text is marked: the first key decides what becomes of it.
  bool marked_ = false;
  // The message line before a refused character's message took it.
  std::optional<std::array<Cell, kMessageColumns>> savedMessageLine_;
  bool done_ = false;
  CellEdit end_;
};

}  // namespace

CellEdit editField(Program& p, int width, bool upperCase, Alignment alignment, OpenText open) {
  const CellEdit edit = FieldEditor(p, width, upperCase, alignment, open).run();
  // Only an edit that ended closes the cell: one cut short by a signal leaves
  // its typing for the emergency copy.
  p.worksheet.cellOpen = false;
  return edit;
}

}  // namespace sumtrail
