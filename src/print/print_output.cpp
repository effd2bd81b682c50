#include "print/print_output.h"

#include <cstring>
#include <span>
#include <string>

#include "files/file_checks.h"
#include "files/listing_file.h"
#include "files/print_spooler.h"
#include "files/typed_names.h"
#include "platform/keyboard.h"
#include "ui/answer_field.h"
#include "ui/key_press.h"
#include "ui/messages.h"
#include "ui/palette.h"
#include "ui/yes_no_question.h"
#include "worksheet/cell_layout.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

namespace {

constexpr int kOptionsPage = 2;
constexpr int kSetupPage = 3;

constexpr std::string_view kPrintingCancelled = "Printing cancelled.";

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
  // While the spooler works the keyboard is still read: Esc cancels the
  // print, other keys are dropped, and a signal to end the run ends it (the
  // spooler with it).
  Keyboard& keyboard = program.keyboard;
  const SpoolOutcome outcome = sendToSpooler(listing, [&keyboard](std::span<pollfd> spooler) {
    for (;;) {
      const KeyOrDescriptors woke = keyboard.waitForKeyOr(spooler);
      if (woke.error != 0) return SpoolerWaitEnd{SpoolerWaitEnd::Failed, woke.error};
      if (!woke.key) return SpoolerWaitEnd{};
      if (readKeyPress(keyboard).isKey(key::Esc)) return SpoolerWaitEnd{SpoolerWaitEnd::Cancel};
      for (pollfd& fd : spooler) fd.revents = 0;
    }
  });
  // Cancelled, the user is back on the set-up screen, ready to try again.
  const int back = outcome.cancelled ? kSetupPage : kOptionsPage;
  screen.setVisiblePage(back);
  redrawWorksheet(program);
  screen.setActivePage(back);
  if (outcome.cancelled) return PrintReport{false, std::string(kPrintingCancelled), ColourRole::PrintPrompt};
  if (!outcome.ok) {
    return PrintReport{true, fitToMessageLine("Cannot print: " + shownText(outcome.message)), ColourRole::Error};
  }
  return PrintReport{true, fitToMessageLine("Sent to the printer: " + shownText(outcome.message)),
                     ColourRole::OptionsMessage};
}

// Asks for the listing file's name, offering the one beside the session
// file; target receives where a write to it lands, the file the user was
// asked about. Empty when the user gives none or keeps an existing file;
// refused receives why a name cannot be written to.
std::string askListingPath(Program& program, WriteTarget& target, std::string& refused) {
  showMessage(program, "Listing file: ", ColourRole::OptionsMessage);
  std::string answer;
  const std::string offered = defaultListingName(program.session.sessionPath);
  if (readAnswer(program, answer, kLongestTypedName, offered, ColourRole::OptionsMessage, AnswerPaste::FirstLine,
                 AnswerStart::EditOffered) != AnswerEnd::Entered)
    return {};
  const std::string path = listingPathFromAnswer(answer);
  if (path.empty()) return {};
  target = writeTarget(fileSystemPath(path));
  if (!target.outcome.ok) {
    refused = cannotMessage("Cannot write", path, shownText(target.outcome.error));
    return {};
  }
  const FileKind kind = fileFacts(target.path).kind;
  if (kind == FileKind::Missing) return path;
  if (kind == FileKind::Directory) {
    refused = cannotMessage("Cannot write", path, "Is a directory");
    return {};
  }
  if (!askYesNo(program, replaceQuestion(path, target), ColourRole::OptionsMessage, Answer::No)) return {};
  return path;
}

PrintReport toFile(Program& program, const std::string& listing) {
  std::string refused;
  WriteTarget target;
  const std::string path = askListingPath(program, target, refused);
  if (path.empty()) return PrintReport{false, refused, ColourRole::Error};
  const FileOutcome written = writeListingFile(target, listing);
  if (!written.ok) {
    return PrintReport{false, cannotMessage("Cannot write", path, shownText(written.error)), ColourRole::Error};
  }
  // Through a link the file written is named, wherever it is.
  constexpr std::size_t kRoom = kMessageColumns - std::string_view("Listing written to .").size();
  const std::string name = target.throughLink ? shortPath(shownText(target.path), kRoom) : shortName(path);
  return PrintReport{true, fitToMessageLine("Listing written to " + name + "."), ColourRole::OptionsMessage};
}

}  // namespace

PrintReport printWorksheet(Program& program, const ListingColumns& columns) {
  const std::string listing =
      listingText(program.session, program.settings, program.printSetup, columns, Paging::Pages);
  if (fixedView(program.printSetup.destination) == "P") return toPrinter(program, listing);
  return toFile(program, listing);
}

}  // namespace sumtrail
