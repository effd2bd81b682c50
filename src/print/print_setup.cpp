#include "print/print_setup.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "print/listing.h"
#include "print/print_fields.h"
#include "print/print_output.h"
#include "print/print_preview.h"
#include "print/setup_page.h"
#include "records/characters.h"
#include "ui/answer_field.h"
#include "ui/key_press.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/palette.h"

namespace sumtrail {

namespace {

constexpr int kSetupPage = 3;
constexpr int kOptionsPage = 2;
constexpr int kWidthLimit = kPrintLineWidth;

constexpr std::string_view kSpacingTooSmall = "Spacing between columns must be at least 1.";
constexpr std::string_view kTooWide = "Output too wide.  Suggest you reduce inter-column spacing.";
constexpr std::string_view kRequestTooWide =
    "Request would make output too wide.  Suggest you reduce inter-column spacing.";
constexpr std::string_view kTooFewLines = "Lines per page must be at least 10.";
constexpr std::string_view kNoLabels = "There are no labels to display.";
constexpr std::string_view kNothingToPrint = "There is nothing to print.";

// Output width of a layout: every printed column with one spacer, the first
// column's included, so a printed line is at most 78 - spacing wide.
int outputWidth(const ListingColumns& c, int spacing, bool subtotals, bool labels) {
  int w = c.operatorWidth + spacing + c.numberWidth + spacing;
  if (subtotals) w += c.resultWidth + spacing;
  if (labels) w += c.labelWidth + spacing;
  return w;
}

bool isDigitOrBlank(int k) { return k == ' ' || isDigit(static_cast<char>(k)); }

class PrintSetupVisit {
 public:
  explicit PrintSetupVisit(Program& program)
      : program_(program),
        screen_(program.screen),
        print_(program.printSetup),
        columns_(measureColumns(program.session, program.settings, fixedView(program.worksheet.resultText))) {}

  void run() {
    enter();
    for (;;) {
      const KeyPress key = readKeyPress(program_.keyboard);
      if (key.isPaste()) {
        pasteText(key.pasted);
      } else if (key.isClick()) {
        click(key.mouse);
      } else if (!(key.extended ? extendedKey(key.code) : ordinaryKey(key.code))) {
        return;
      }
      placeCursor();
    }
  }

 private:
  // Entry ---------------------------------------------------------------

  void enter() {
    screen_.setActivePage(kSetupPage);
    drawSetupPage(screen_);
    if (program_.settings.insertMode) showInsertIndicator(program_, kSetupPage);

    labelsPresent_ = columns_.labelWidth > 0;
    if (!labelsPresent_) setFixed(print_.labelsColumn, "N");

    for (int i = 1; i < kPrintFieldCount; ++i) drawPrintField(program_, static_cast<PrintFieldId>(i), false);
    field_ = PrintFieldId::Title1;
    drawPrintField(program_, field_, true);
    showMessage(program_, printField(field_).prompt, ColourRole::PrintPrompt);
    textOffset_ = shortOffset_ = 0;

    if (columns_.previewAvailable) drawPrintPreview(program_, columns_);
    placeCursor();
    screen_.setVisiblePage(kSetupPage);
  }

  // Keys ----------------------------------------------------------------

  // False when the screen is left.
  bool ordinaryKey(int k) {
    switch (k) {
      case key::Tab:
      case key::Enter:
        move(+1, false);
        return true;
      case key::Backspace:
        edit(&LineEditor::backspace);
        return true;
      case key::Esc:
        leave();
        return false;
      default:
        break;
    }
    if (k >= 32 && k <= 126) typeKey(k);
    return true;
  }

  // The first line of a paste is typed into a text or number field; the
  // one-letter fields take only their letters, struck. It ends with the
  // field's last place: a key typed there replaces the character in it, so
  // the rest of the paste would end the field with its own last character.
  void pasteText(std::string_view pasted) {
    if (!hasEditor()) return;
    const int lastPlace = static_cast<int>(editedText().size()) - 1;
    for (const char c : firstPastedLine(pasted)) {
      const int k = static_cast<unsigned char>(c);
      if (k < 32 || k > 126) continue;
      const bool inLastPlace = editedOffset() == lastPlace;
      typeKey(k);
      if (inLastPlace && (isTextField(field_) || isDigitOrBlank(k))) return;
    }
  }

  // A click on a field enters it as Tab would reach it, the typing cursor
  // where the click was.
  void click(const MouseReport& m) {
    for (int i = 0; i < kPrintFieldCount; ++i) {
      const auto id = static_cast<PrintFieldId>(i);
      const PrintField& f = printField(id);
      if (m.row != f.row || m.column < f.column || m.column >= f.column + f.width) continue;
      const int steps = (i - static_cast<int>(field_) + kPrintFieldCount) % kPrintFieldCount;
      if (steps > 0 && !move(+1, false, steps)) return;
      if (hasEditor()) editedOffset() = m.column - f.column;
      return;
    }
  }

  bool extendedKey(int sc) {
    switch (sc) {
      case scan::Down:
        move(+1, true);
        break;
      case scan::ShiftTab:
        move(-1, false);
        break;
      case scan::Up:
        move(-1, true);
        break;
      case scan::Home:
        edit(&LineEditor::home);
        break;
      case scan::End:
        edit(&LineEditor::end);
        break;
      case scan::Left:
        edit(&LineEditor::left);
        break;
      case scan::Right:
        edit(&LineEditor::right);
        break;
      case scan::Del:
        edit(&LineEditor::deleteAtCursor);
        break;
      case scan::Ins:
        switchInsertMode();
        break;
      case scan::F3:
        return !startOutput();
      default:
        break;
    }
    return true;
  }

  bool hasEditor() const { return isTextField(field_) || field_ >= PrintFieldId::Spacing; }

  // The text or number field being edited: the spacing is edited in a copy
  // that is taken over when the field is left, the others in place. Their
  // texts are blank-padded to the field's width, which never changes.
  std::span<char> editedText() {
    if (field_ == PrintFieldId::Spacing) return spacingCopy_;
    return fieldStorage(print_, field_);
  }
  int& editedOffset() { return isTextField(field_) ? textOffset_ : shortOffset_; }

  // Runs one editing step of the shared line editor on the current field.
  // The one-letter fields have a single place and only take their letters:
  // cursor keys, Del and Backspace do nothing there.
  template <typename Step>
  void editWith(Step step) {
    if (!hasEditor()) return;
    const std::span<char> text = editedText();
    LineEditor editor(static_cast<int>(text.size()), CursorRange::WithinField);
    editor.setText(std::string_view(text.data(), text.size()));
    editor.setCursor(editedOffset());
    const LineEdit edit = step(editor);
    editedOffset() = editor.cursor();
    if (edit.result != EditResult::Changed) return;
    const std::string_view edited = editor.text();
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = i < edited.size() ? edited[i] : ' ';
    redrawCurrent();
  }

  void edit(LineEdit (LineEditor::*action)()) {
    editWith([action](LineEditor& editor) { return (editor.*action)(); });
  }

  void redrawCurrent() {
    if (field_ == PrintFieldId::Spacing) {
      drawPrintField(program_, field_, spacingCopy_, true);
    } else {
      drawPrintField(program_, field_, true);
    }
  }

  void typeKey(int k) {
    if (!hasEditor()) {
      chooseLetter(static_cast<char>(toUpperAscii(k)));
      return;
    }
    if (!isTextField(field_) && !isDigitOrBlank(k)) return;
    const bool insertMode = program_.settings.insertMode;
    editWith([k, insertMode](LineEditor& editor) { return editor.type(static_cast<char>(k), insertMode); });
  }

  void chooseLetter(char letter) {
    switch (field_) {
      case PrintFieldId::Destination:
        if ((letter == 'P' || letter == 'F' || letter == 'C') && letter != print_.destination[0]) store(letter);
        return;
      case PrintFieldId::LabelsColumn:
        if (letter != 'L' && letter != 'R' && letter != 'N') return;
        if (!labelsPresent_) {
          if (letter == 'N') {
            showMessage(program_, printField(field_).prompt, ColourRole::PrintPrompt);
          } else {
            showMessage(program_, kNoLabels, ColourRole::Error);
          }
          return;
        }
        chooseLayout(letter, outputWidth(columns_, storedSpacing(), subtotals(), letter != 'N'));
        return;
      case PrintFieldId::SubtotalsColumn:
        if (letter != 'Y' && letter != 'N') return;
        chooseLayout(letter, outputWidth(columns_, storedSpacing(), letter == 'Y', labels()));
        return;
      default:
        return;
    }
  }

  void chooseLayout(char letter, int width) {
    const int before = lastWidth_;
    lastWidth_ = width;
    if (width > kWidthLimit) {
      showMessage(program_, kRequestTooWide, ColourRole::Error);
      return;
    }
    if (before > kWidthLimit) showMessage(program_, printField(field_).prompt, ColourRole::PrintPrompt);
    if (letter == fieldStorage(print_, field_)[0]) return;
    store(letter);
    if (columns_.previewAvailable) drawPrintPreview(program_, columns_);
  }

  void store(char letter) {
    fieldStorage(print_, field_)[0] = letter;
    drawPrintField(program_, field_, true);
  }

  // Leaving a field -----------------------------------------------------

  // Checks the spacing or the lines per page as leaving the field does, and
  // takes an accepted spacing over. False, with the message shown, when the
  // field may not be left.
  bool acceptCurrent() {
    if (field_ == PrintFieldId::Spacing) {
      const int s = fieldValue(std::string_view(spacingCopy_.data(), 2));
      if (s == 0) {
        showMessage(program_, kSpacingTooSmall, ColourRole::Error);
        return false;
      }
      lastWidth_ = outputWidth(columns_, s, subtotals(), labels());
      if (lastWidth_ > kWidthLimit) {
        showMessage(program_, kTooWide, ColourRole::Error);
        return false;
      }
      if (s != storedSpacing()) {
        setFixed(print_.spacer, std::string(static_cast<std::size_t>(s), ' '));
        if (columns_.previewAvailable) drawPrintPreview(program_, columns_);
      }
      print_.columnSpacing[0] = spacingCopy_[0];
      print_.columnSpacing[1] = spacingCopy_[1];
    }
    if (field_ == PrintFieldId::LinesPerPage && fieldValue(fixedView(print_.linesPerPage)) < 10) {
      showMessage(program_, kTooFewLines, ColourRole::Error);
      return false;
    }
    return true;
  }

  // False when the current field may not be left.
  bool move(int direction, bool keepTextOffset, int steps = 1) {
    if (!acceptCurrent()) return false;
    const std::string_view oldPrompt = printField(field_).prompt;
    for (int i = 0; i < steps; ++i) field_ = moveToField(program_, direction, field_);
    if (printField(field_).prompt != oldPrompt)
      showMessage(program_, printField(field_).prompt, ColourRole::PrintPrompt);
    if (field_ == PrintFieldId::Spacing) {
      spacingCopy_[0] = print_.columnSpacing[0];
      spacingCopy_[1] = print_.columnSpacing[1];
    }
    if (isTextField(field_)) {
      if (!keepTextOffset) textOffset_ = 0;
    } else {
      shortOffset_ = 0;
    }
    return true;
  }

  void leave() {
    if (fieldValue(fixedView(print_.linesPerPage)) < 10) setFixed(print_.linesPerPage, " 60");
    backToOptions();
  }

  void backToOptions() {
    screen_.setVisiblePage(kOptionsPage);
    screen_.setActivePage(kOptionsPage);
  }

  // F3: true when the output ran and the screen is left.
  bool startOutput() {
    if (!acceptCurrent()) return false;
    if (program_.session.lastLine < 0) {
      showMessage(program_, kNothingToPrint, ColourRole::Error);
      return false;
    }
    // Longer labels or results since the settings were chosen can make them
    // too wide; nothing is printed until they are changed.
    if (outputWidth(columns_, storedSpacing(), subtotals(), labels()) > kWidthLimit) {
      showMessage(program_, kTooWide, ColourRole::Error);
      return false;
    }
    const PrintReport report = printWorksheet(program_, columns_);
    if (!report.done) {
      // Ins in the file name's answer field switched the other pages' indicators.
      showInsertIndicator(program_, kSetupPage);
      if (report.message.empty()) {
        showMessage(program_, printField(field_).prompt, ColourRole::PrintPrompt);
      } else {
        showMessage(program_, report.message, report.role);
      }
      return false;
    }
    backToOptions();
    showMessage(program_, report.message, report.role);
    return true;
  }

  // Insert mode ---------------------------------------------------------

  void switchInsertMode() {
    ColourSaver colours(screen_);
    PositionSaver position(screen_);
    toggleInsertMode(program_);
    showInsertIndicator(program_, kSetupPage);
    screen_.setActivePage(kSetupPage);
  }

  // ---------------------------------------------------------------------

  int storedSpacing() const { return fieldValue(fixedView(print_.columnSpacing)); }
  bool subtotals() const { return fixedView(print_.subtotalsColumn) == "Y"; }
  bool labels() const { return fixedView(print_.labelsColumn) != "N"; }

  void placeCursor() {
    const PrintField& f = printField(field_);
    const int offset = isTextField(field_) ? textOffset_ : field_ >= PrintFieldId::Spacing ? shortOffset_ : 0;
    screen_.setTextPosition(f.row, f.column + offset);
  }

  Program& program_;
  TextScreen& screen_;
  PrintSetup& print_;
  const ListingColumns columns_;
  bool labelsPresent_ = false;
  int lastWidth_ = 0;  // at entry the settings count as within the limit
  PrintFieldId field_ = PrintFieldId::Title1;
  int textOffset_ = 0;
  int shortOffset_ = 0;
  std::array<char, 2> spacingCopy_{' ', ' '};
};

}  // namespace

void runPrintSetup(Program& program) {
  ColourSaver colours(program.screen);
  PrintSetupVisit(program).run();
}

}  // namespace sumtrail
