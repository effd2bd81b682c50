// The options screen: a highlight bar over the lines of two pages, turned
// with PgDn and PgUp, ENTER (or a second click on a line) to act, Esc back
// to the worksheet.
#include "options/options_screen.h"

#include <string>

#include "options/options_actions.h"
#include "options/options_menu.h"
#include "options/options_pages.h"
#include "platform/keyboard.h"
#include "ui/answer_field.h"
#include "ui/key_press.h"
#include "ui/messages.h"

namespace sumtrail {

namespace {

class OptionsVisit {
 public:
  explicit OptionsVisit(Program& program) : program_(program), screen_(program.screen) {}

  bool run() {
    TextScreen& screen = screen_;
    const TextPosition position = screen.getTextPosition();
    const int foreground = screen.getTextColour();
    const int background = screen.getBackground();

    screen.setVisiblePage(1);
    showMessage(program_, "", ColourRole::Cleared);  // the worksheet's message line, page 0 still active
    screen.setActivePage(1);
    page_ = 1;
    park();
    while (handle(readKeyPress(program_.keyboard))) park();

    screen.setVisiblePage(0);
    clearOptionsMessageRow(program_);
    screen.setActivePage(0);
    screen.setTextColour(foreground);
    screen.setBackground(background);
    screen.setTextPosition(position.row, position.column);
    return replaced_;
  }

 private:
  // The text cursor hides on the black cell at the start of row 25.
  void park() { screen_.setTextPosition(kScreenRows, 1); }

  int& highlight() { return program_.options.highlight[static_cast<std::size_t>(page_ - 1)]; }

  void moveHighlight(int step) {
    const int lines = optionLineCount(page_);
    drawOptionLine(program_, page_, highlight(), false);
    highlight() = (highlight() + step + lines) % lines;
    drawOptionLine(program_, page_, highlight(), true);
  }

  void turnTo(int page) {
    clearOptionsMessageRow(program_);  // takes any message away with it
    screen_.setVisiblePage(page);
    screen_.setActivePage(page);
    page_ = page;
  }

  void act() {
    const TextPosition position = screen_.getTextPosition();
    if (performOptionAction(program_, page_, highlight(), answer_) == OptionOutcome::SessionReplaced) replaced_ = true;
    screen_.setTextPosition(position.row, position.column);
  }

  // A click on a line highlights it; a click on the highlighted line acts
  // on it as Enter does.
  void click(const MouseReport& m) {
    const int line = m.row - kOptionsFirstRow;
    if (line < 0 || line >= optionLineCount(page_)) return;
    if (line == highlight()) {
      act();
      return;
    }
    drawOptionLine(program_, page_, highlight(), false);
    highlight() = line;
    drawOptionLine(program_, page_, highlight(), true);
  }

  // False when the user leaves with Esc.
  bool handle(const KeyPress& key) {
    if (key.isKey(key::Esc)) return false;
    if (key.isClick()) {
      click(key.mouse);
      return true;
    }
    if (key.isKey(key::Enter)) {
      act();
      return true;
    }
    if (!key.extended) return true;
    switch (key.code) {
      case scan::Down:
        moveHighlight(1);
        break;
      case scan::Up:
        moveHighlight(-1);
        break;
      case scan::PgDn:
        if (page_ == 1) turnTo(2);
        break;
      case scan::PgUp:
        if (page_ == 2) turnTo(1);
        break;
      case scan::Ins:
        toggleInsertMode(program_);
        break;
      default:
        break;
    }
    return true;
  }

  Program& program_;
  TextScreen& screen_;
  int page_ = 1;
  std::string answer_;  // empty at the start of every visit
  bool replaced_ = false;
};

}  // namespace

bool runOptionsScreen(Program& program) { return OptionsVisit(program).run(); }

}  // namespace sumtrail
