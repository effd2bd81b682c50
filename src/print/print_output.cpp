#include "print/print_output.h"

#include <sys/stat.h>

#include <string>

#include "files/listing_file.h"
#include "files/print_spooler.h"
#include "files/typed_names.h"
#include "platform/cp437.h"
#include "ui/answer_field.h"
#include "ui/messages.h"
#include "ui/palette.h"
#include "ui/yes_no_question.h"
#include "worksheet/cell_layout.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

namespace {

constexpr int kNameLength = 60;

// Messages from the system and the spooler are UTF-8; the message line shows
// code page 437, and what it cannot show becomes "?".
std::string forMessageLine(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t ch = 0;
    if (!decodeUtf8(utf8, i, ch)) {
      ++i;
      out += '?';
      continue;
    }
    if (ch == '\t') {
      out += ' ';
      continue;
    }
    const int byte = ch >= 0x20 ? unicodeToCp437(ch) : -1;
    out += byte > 0 ? static_cast<char>(byte) : '?';
  }
  return out;
}

// The worksheet as it was before "Printing..." took its page: the open cell
// shows what is being typed into it, which the cell editor still holds.
void redrawWorksheet(Program& program) {
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  PositionSaver position(screen);
  drawMainScreen(program);
  highlightCell(program, true);
  const Cursor& cursor = program.session.cursor;
  const CellPlace place = cellPlace(cursor.rowInPage, cursor.column);
  const std::string_view typed(program.worksheet.editBuffer.data(),
                               strnlen(program.worksheet.editBuffer.data(), static_cast<std::size_t>(place.width)));
  screen.clearArea(place.row, place.column, place.row, place.column + place.width - 1);
  writeCellText(screen, place, typed);
}

PrintReport toPrinter(Program& program, const std::string& listing) {
  TextScreen& screen = program.screen;
  screen.setActivePage(0);
  {
    ColourSaver colours(screen);
    useColours(screen, ColourRole::CellText);
    screen.setTextWindow(1, 1, kScreenRows, kScreenColumns);
    screen.clearPage();
    screen.setTextPosition(1, 1);
    screen.writeText("Printing...\n\n");
  }
  screen.setVisiblePage(0);
  program.keyboard.showScreen();
  const SpoolOutcome outcome = sendToSpooler(listing);
  screen.setVisiblePage(2);
  redrawWorksheet(program);
  screen.setActivePage(2);
  if (!outcome.ok) {
    return PrintReport{true, fitToMessageLine("Cannot print: " + forMessageLine(outcome.message)), ColourRole::Error};
  }
  return PrintReport{true, fitToMessageLine("Sent to the printer: " + forMessageLine(outcome.message)),
                     ColourRole::OptionsMessage};
}

// Asks for the listing file's name, offering the one beside the session
// file. Empty when the user gives none or keeps an existing file; refused
// receives why a name cannot be written to.
std::string askListingPath(Program& program, std::string& refused) {
  showMessage(program, "Listing file: ", ColourRole::OptionsMessage);
  std::string answer;
  const std::string offered = defaultListingName(program.session.sessionPath);
  if (readAnswer(program, answer, kNameLength, offered, ColourRole::OptionsMessage, AnswerPaste::FirstLine,
                 AnswerStart::EditOffered) != AnswerEnd::Entered)
    return {};
  const std::string path = listingPathFromAnswer(answer);
  if (path.empty()) return {};
  struct stat st {};
  if (::stat(fileSystemPath(path).c_str(), &st) != 0) return path;
  if (S_ISDIR(st.st_mode)) {
    refused = fitToMessageLine("Cannot write " + shortName(path) + ": Is a directory");
    return {};
  }
  if (!askYesNo(program, shortName(path) + " exists.  Replace it? (Y/N): ", ColourRole::OptionsMessage, Answer::No))
    return {};
  return path;
}

PrintReport toFile(Program& program, const std::string& listing) {
  std::string refused;
  const std::string path = askListingPath(program, refused);
  if (path.empty()) return PrintReport{false, refused, ColourRole::Error};
  const FileOutcome written = writeListingFile(path, listing);
  if (!written.ok) {
    return PrintReport{false,
                       fitToMessageLine("Cannot write " + shortName(path) + ": " + forMessageLine(written.error)),
                       ColourRole::Error};
  }
  return PrintReport{true, fitToMessageLine("Listing written to " + shortName(path) + "."), ColourRole::OptionsMessage};
}

}  // namespace

PrintReport printWorksheet(Program& program, const ListingColumns& columns) {
  const std::string listing =
      listingText(program.session, program.settings, program.printSetup, columns, Paging::Pages);
  if (fixedView(program.printSetup.destination) == "P") return toPrinter(program, listing);
  return toFile(program, listing);
}

}  // namespace sumtrail
