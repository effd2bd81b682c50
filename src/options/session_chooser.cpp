/*
 * Draws a page of files to pick from, moves a highlight with the keys and hands the chosen path to
 * resumeFromFile. The directory is listed once, when the Chooser is built; run() then draws the
 * page and loops on keys until a resume succeeds or Esc is pressed. Entry 0 is the row for typing
 * a path, so entry n is files_[n - 1], and selected_ and top_ are both entry numbers. Moves go
 * through select(), which redraws the rows, while Enter goes through choose(), whose refusals stay
 * on the message line as the loop goes on.
 */
#include "options/session_chooser.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "files/file_checks.h"
#include "files/session_file.h"
#include "files/typed_names.h"
#include "options/options_pages.h"
#include "options/session_listing.h"
#include "options/session_names.h"
#include "options/session_resume.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "ui/answer_field.h"
#include "ui/key_press.h"
#include "ui/messages.h"
#include "ui/palette.h"

namespace sumtrail {

namespace {

constexpr int kChooserPage = 3;
constexpr int kFirstRow = 3;
constexpr int kVisibleRows = 20;  // rows 3 to 22
constexpr int kRowWidth = 78;
// A row is one bullet, 46 name columns and 31 of details, 78 in all. The details are 2 blanks, a
// 16-character date, 2 blanks and 11 characters for the count.
constexpr int kNameWidth = 46;

constexpr std::string_view kTitle = "RESUME OLD SESSION";
// The literal is split because \xFE followed directly by the A of Another would be read as one
// longer hex escape.
constexpr std::string_view kTypePath =
    "\xFE"
    "Another file: type its name or path";
constexpr std::string_view kHint = "\x18\x19 PgUp PgDn Home End choose   ENTER resumes   Esc returns to options";
constexpr std::string_view kEmpty = "  There are no session files (*.st, *.save) in this folder.";
constexpr std::string_view kPrompt = "Resume session: ";

// Cuts as well as pads, so the result has exactly width bytes, one per column in code page 437.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A path that does not fit the buffer, or that code page 437 cannot spell, is shown as a dot.
std::string workingDirectory() {
  std::vector<char> buffer(4096);
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  std::string cp437;
  return utf8ToCp437(buffer.data(), cp437) ? cp437 : std::string(".");
}

// What follows an entry's name: when the file was saved and its lines.
std::string entryDetails(const SessionListEntry& e) {
  // Stays empty when the time cannot be converted; padding then keeps the count in its column.
  char date[32] = "";
  std::tm local{};
  if (::localtime_r(&e.modified, &local) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
  // The count stops past what a session may hold, so it fits its column.
  std::string lines = "no session";
  if (e.lines > kMaxSessionFileLines) {
    lines = std::to_string(kMaxSessionFileLines).insert(0, 1, '>').append(" lines");
  } else if (e.lines >= 0) {
    lines = std::to_string(e.lines);
    // Right-aligns the count in five places: 37 gets three blanks before it. The blank after the
    // singular keeps both forms 11 characters wide.
    lines.insert(0, lines.size() < 5 ? 5 - lines.size() : 0, ' ');
    lines.append(e.lines == 1 ? " line " : " lines");
  }
  std::string text = "  ";
  text.append(padded(date, 16)).append("  ").append(lines);
  return padded(text, kRowWidth - 1 - kNameWidth);
}

class Chooser {
 public:
  explicit Chooser(Program& program) : program_(program), screen_(program.screen), files_(listSessionFiles(".")) {
    // The newest file is the likeliest choice.
    selected_ = files_.empty() ? 0 : 1;
  }

  bool run(std::string& message) {
    drawPage();
    for (;;) {
      screen_.setTextPosition(kScreenRows, kScreenColumns);
      const KeyPress key = readKeyPress(program_.keyboard);
      if (key.isKey(key::Esc)) return false;
      if (key.isKey(key::Enter)) {
        // After a refusal message keeps its text, so it may be non-empty when Esc later returns
        // false.
        if (choose(message)) return true;
        continue;
      }
      // Scan codes count only for extended keys, so a plain character with the same code moves
      // nothing.
      if (!key.extended) continue;
      switch (key.code) {
        case scan::Up:
          select(selected_ - 1);
          break;
        case scan::Down:
          select(selected_ + 1);
          break;
        case scan::PgUp:
          select(selected_ - kVisibleRows);
          break;
        case scan::PgDn:
          select(selected_ + kVisibleRows);
          break;
        case scan::Home:
          select(0);
          break;
        case scan::End:
          select(entryCount() - 1);
          break;
        case scan::Ins:
          toggleInsertMode(program_);
          break;
        default:
          break;
      }
    }
  }

 private:
  int entryCount() const { return static_cast<int>(files_.size()) + 1; }

  // A name too long for its column is cut in its middle, as the title row
  // cuts it: a session and its emergency copies differ at their ends.
  void writeEntry(int entry) {
    if (entry == 0) {
      screen_.writeGlyphs(padded(std::string(kTypePath), kRowWidth));
      return;
    }
    const SessionListEntry& e = files_[static_cast<std::size_t>(entry - 1)];
    const MiddleCut name = cutInMiddle(e.name, kNameWidth);
    screen_.writeGlyphs("\xFE");
    screen_.writeGlyphs(name.head);
    if (name.cut) {
      screen_.writeUtf8("\u2026");
      screen_.writeGlyphs(name.tail);
    }
    screen_.writeGlyphs(std::string(kNameWidth - name.length(), ' ') + entryDetails(e));
  }

  void drawPage() {
    screen_.setActivePage(kChooserPage);
    screen_.setVisiblePage(kChooserPage);
    ColourSaver colours(screen_);
    useColours(screen_, ColourRole::OptionsPage);
    screen_.clearPage();
    screen_.setTextPosition(1, 1 + (kScreenColumns - static_cast<int>(kTitle.size())) / 2);
    screen_.writeText(kTitle);
    useColours(screen_, ColourRole::ListHeading);
    screen_.setTextPosition(2, 2);
    screen_.writeGlyphs(padded("Session files in " + workingDirectory(), kNameWidth).substr(0, kNameWidth));
    screen_.setTextPosition(2, 50);
    screen_.writeText("Saved");
    // Rows 24 and 25 as on the options pages, black where the cursor does not show.
    useColours(screen_, ColourRole::Cleared);
    drawDividerRows(screen_);
    drawEntries();
    showHint();
  }

  void drawEntries() {
    ColourSaver colours(screen_);
    for (int row = 0; row < kVisibleRows; ++row) {
      const int entry = top_ + row;
      useColours(screen_, entry == selected_ ? ColourRole::OptionsHighlight : ColourRole::OptionsPage);
      screen_.setTextPosition(kFirstRow + row, 1);
      if (entry < entryCount()) {
        writeEntry(entry);
      } else {
        useColours(screen_, ColourRole::OptionsPage);
        // With no files entryCount() is 1, so entry 1 falls here and carries the notice; other
        // spare rows are blanked to full width.
        screen_.writeText(padded(entry == 1 && files_.empty() ? std::string(kEmpty) : std::string(), kRowWidth));
      }
    }
  }

  // Scrolls just far enough to keep the selected entry among the visible rows: going from entry 19
  // to 20 with top_ at 0 sets top_ to 1. The message line is left alone, so a refusal stays
  // readable while the highlight moves.
  void select(int entry) {
    entry = std::clamp(entry, 0, entryCount() - 1);
    if (entry == selected_) return;
    selected_ = entry;
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + kVisibleRows) top_ = selected_ - kVisibleRows + 1;
    drawEntries();
  }

  void showHint() { showMessage(program_, kHint, ColourRole::OptionsMessage); }

  bool choose(std::string& message) {
    std::string path;
    if (selected_ == 0) {
      if (!askPath(path)) {
        // The prompt took the hint's place on the message line, so a cancelled or empty answer
        // puts it back.
        showHint();
        return false;
      }
    } else {
      path = files_[selected_ - 1].path;
    }
    switch (resumeFromFile(program_, path, message)) {
      case ResumeOutcome::Resumed:
        return true;
      case ResumeOutcome::Refused:
        showUtf8Message(program_, message, ColourRole::Error);
        return false;
      case ResumeOutcome::Declined:
        showUtf8Message(program_, message, ColourRole::OptionsMessage);
        return false;
    }
    return false;
  }

  // The path typed on the message line; a name without extension that does
  // not exist as typed is looked for with ".st" added.
  bool askPath(std::string& path) {
    showMessage(program_, kPrompt, ColourRole::OptionsMessage);
    std::string answer;
    if (readAnswer(program_, answer, kLongestTypedName, "", ColourRole::OptionsMessage) == AnswerEnd::Cancelled)
      return false;
    // Tried first as typed, so an existing file budget wins over budget.st. The second path is not
    // checked here: resumeFromFile refuses it if it cannot be read.
    path = sessionPathFromAnswer(answer, false);
    if (path.empty()) return false;
    // The same name saving would have given it.
    if (!fileExists(fileSystemPath(path))) path = sessionPathFromAnswer(answer, true);
    return true;
  }

  Program& program_;
  TextScreen& screen_;
  std::vector<SessionListEntry> files_;
  int selected_ = 0;
  int top_ = 0;
};

}  // namespace

bool runSessionChooser(Program& program, std::string& message) { return Chooser(program).run(message); }

}  // namespace sumtrail
