// The ENTER actions of the options pages.
#include "options/options_actions.h"

#include <string_view>

#include "options/options_menu.h"
#include "options/options_pages.h"
#include "options/options_screen.h"
#include "options/session_actions.h"
#include "records/characters.h"
#include "ui/answer_field.h"
#include "ui/messages.h"
#include "help/help_viewer.h"
#include "print/print_setup.h"
#include "ui/yes_no_question.h"
#include "worksheet/redraw.h"
#include "worksheet/windows.h"

namespace sumtrail {

namespace {

// The number windows on page 0, in the format now in force.
void redrawNumberWindows(Program& program) {
  // Options actions run with an options page active. The guard turns drawing to page 0 for this
  // scope alone, so messages and pointers written afterwards land on the options page again.
  ActivePageSaver page(program.screen, 0);
  showResult(program);
  showMemories(program);
  if (program.worksheet.intermediateShown) showIntermediate(program);
}

// Saving and printing wait until the standing message is dealt with; the
// message is shown again in light red as the only response.
bool refusedForPendingMessage(Program& program) {
  // True means the caller must stop: the response has already been given. The error colour is used
  // whichever role the caller would have used for its own messages.
  const MessageId standing = program.worksheet.message;
  if (standing == MessageId::None) return false;
  showMessage(program, messageText(standing), ColourRole::Error);
  return true;
}

// A change of unit evaluates the whole tape again, which replaces the session
// should it reach a ZAP line.
OptionOutcome chooseAngle(Program& program, AngleUnit unit) {
  Settings& settings = program.settings;
  OptionOutcome outcome = OptionOutcome::SessionKept;
  // Choosing the unit already in force skips the recalculation and the pointer, but still confirms
  // the unit below.
  if (settings.angleUnit != unit) {
    // Taken before the setting changes, because angleLine reads the setting; afterwards it would
    // give the new line and the old "<" would stay on the screen.
    const int oldLine = angleLine(settings);
    settings.angleUnit = unit;
    if (recalculateAndShow(program)) outcome = OptionOutcome::SessionReplaced;
    if (program.worksheet.intermediateShown) {
      ActivePageSaver page(program.screen, 0);
      showIntermediate(program);
    }
    // The page 0 guard above has ended by now. That matters because markOption writes to whichever
    // page is active.
    markOption(program, 1, oldLine, angleLine(settings), MarkMode::Switch);
  }
  showMessage(program, unit == AngleUnit::Degrees ? "Angles are in degrees." : "Angles are in radians.",
              ColourRole::OptionsMessage);
  return outcome;
}

void chooseAutomatic(Program& program) {
  Settings& settings = program.settings;
  // From Decimal, or else from Scientific notation: harmless when Automatic
  // is already in force.
  const int from = settings.numberFormat == NumberFormat::Decimal ? choiceLine::Decimal : choiceLine::Scientific;
  markOption(program, 1, from, choiceLine::Automatic, MarkMode::Switch);
  settings.numberFormat = NumberFormat::Automatic;
  redrawNumberWindows(program);
  showMessage(program, "Automatic number formatting has been turned on.", ColourRole::OptionsMessage);
}

// Decimal takes 0 to 12 places, Scientific notation 0 to 6.
bool placesAccepted(NumberFormat format, const std::string& answer) {
  // The empty test comes first, so answer[0] is read only when there is one. For Decimal, "12"
  // gives 1 * 10 + 2 = 12 and passes, "13" is refused and "07" passes as 7; for Scientific
  // notation "6" passes and "7" does not.
  if (answer.empty() || !isDigit(answer[0])) return false;
  if (format == NumberFormat::Scientific) return answer.size() == 1 && answer[0] <= '6';
  if (answer.size() == 1) return true;
  return answer.size() == 2 && isDigit(answer[1]) && (answer[0] - '0') * 10 + (answer[1] - '0') <= 12;
}

// Expects an answer that placesAccepted has passed: digits only, at most two. "12" goes 0, 1, 12.
// There is no check here, and a character that is not a digit would give a wrong number without
// notice.
int placesValue(const std::string& answer) {
  int value = 0;
  for (char c : answer) value = value * 10 + (c - '0');
  return value;
}

// Decimal and Scientific notation always ask for the places; an answer out
// of range is simply asked for again.
void choosePlacesFormat(Program& program, NumberFormat format, std::string& answer) {
  // One routine serves both formats; this flag picks the prompt, the answer's length and the
  // pointer lines. No setting is touched until an answer has been accepted.
  const bool scientific = format == NumberFormat::Scientific;
  const std::string_view prompt =
      scientific ? "How many places after decimal? (0-6): " : "How many places after decimal? (0-12): ";
  do {
    showMessage(program, prompt, ColourRole::OptionsMessage);
    // Cancelling wipes the prompt and returns with format, places and pointer as they were.
    if (readAnswer(program, answer, scientific ? 1 : 2, "", ColourRole::OptionsMessage) == AnswerEnd::Cancelled) {
      showMessage(program, "", ColourRole::OptionsMessage);
      return;
    }
  } while (!placesAccepted(format, answer));

  clearOptionsMessageRow(program);
  Settings& settings = program.settings;
  const int to = scientific ? choiceLine::Scientific : choiceLine::Decimal;
  const NumberFormat other = scientific ? NumberFormat::Decimal : NumberFormat::Scientific;
  const int otherLine = scientific ? choiceLine::Decimal : choiceLine::Scientific;
  // Must run before numberFormat is assigned, since it works out the old line from it. If the
  // chosen format was already in force, the old line given is Automatic's, where a blank is
  // written over a blank, and "<" is written again in its own place.
  markOption(program, 1, settings.numberFormat == other ? otherLine : choiceLine::Automatic, to, MarkMode::Switch);
  settings.numberFormat = format;
  settings.places = static_cast<std::int16_t>(placesValue(answer));
  // Comes after both assignments, so that the windows show the new format and number of places.
  redrawNumberWindows(program);
}

// With two choices, the old line is simply the other one. Choosing the state already in force
// blanks an empty place and rewrites the same "<", which changes nothing on the screen.
void chooseLabels(Program& program, bool on) {
  program.settings.labelsOn = on;
  markOption(program, 1, on ? choiceLine::LabelsOff : choiceLine::LabelsOn,
             on ? choiceLine::LabelsOn : choiceLine::LabelsOff, MarkMode::Switch);
  showMessage(program, on ? "Labeling has been turned on." : "Labeling has been turned off.",
              ColourRole::OptionsMessage);
}

OptionOutcome resumeOldSession(Program& program) {
  constexpr std::string_view kQuestion = "Changes to current session will be lost.  Proceed anyway? (Y/N): ";
  // An unmodified session is replaced without a question. Declining and a resume that fails both
  // report SessionKept, so the caller carries on with the session it had.
  if (program.session.modified && !askYesNo(program, kQuestion, ColourRole::OptionsMessage, Answer::No))
    return OptionOutcome::SessionKept;
  // The main loop goes on with the resumed session once the user leaves.
  return resumeSession(program) ? OptionOutcome::SessionReplaced : OptionOutcome::SessionKept;
}

// Shared by the options page and the worksheet; role sets where the two differ in message colour.
// The standing message is checked before saveSession is reached, so a refusal leaves the session's
// file alone.
void save(Program& program, SaveMode mode, ColourRole role = ColourRole::OptionsMessage) {
  if (refusedForPendingMessage(program)) return;
  saveSession(program, mode, role);  // clears modified only when the session was saved
}

void print(Program& program) {
  if (refusedForPendingMessage(program)) return;
  runPrintSetup(program);
}

void showIntermediateResult(Program& program) {
  // Tested before anything is drawn, so a refusal leaves page 0 untouched.
  if (program.session.cursor.column != Column::Label) {
    showMessage(program, "To show intermediate result, cursor must be in label column.", ColourRole::OptionsMessage);
    return;
  }
  {
    // The inner block ends the guard before the confirmation is written, which then appears on the
    // options page and not on the worksheet.
    ActivePageSaver page(program.screen, 0);
    showIntermediate(program);
  }
  showMessage(program, "Trace window is now on.", ColourRole::OptionsMessage);
}

}  // namespace

OptionOutcome performOptionAction(Program& program, int page, int line, std::string& answer) {
  const OptionEntry& entry = optionEntries(page)[static_cast<std::size_t>(line)];
  switch (entry.action) {
    // Headings, and lines that merely name a key, do nothing on ENTER.
    case OptionAction::None:
      break;
    case OptionAction::Degrees:
      return chooseAngle(program, AngleUnit::Degrees);
    case OptionAction::Radians:
      return chooseAngle(program, AngleUnit::Radians);
    case OptionAction::Automatic:
      chooseAutomatic(program);
      break;
    case OptionAction::Decimal:
      choosePlacesFormat(program, NumberFormat::Decimal, answer);
      break;
    case OptionAction::Scientific:
      choosePlacesFormat(program, NumberFormat::Scientific, answer);
      break;
    case OptionAction::LabelsOff:
      chooseLabels(program, false);
      break;
    case OptionAction::LabelsOn:
      chooseLabels(program, true);
      break;
    case OptionAction::Exit:
      // If this returns, the run goes on with the same session.
      confirmQuit(program, ColourRole::OptionsMessage);
      break;
    case OptionAction::Resume:
      return resumeOldSession(program);
    case OptionAction::SaveNewName:
      save(program, SaveMode::NewName);
      break;
    case OptionAction::SavePresentName:
      save(program, SaveMode::PresentName);
      break;
    case OptionAction::Help:
      // The table entry carries the help page, so a new help topic needs a table line and no new
      // case.
      showHelp(program.screen, program.keyboard, entry.helpPage);
      break;
    case OptionAction::Print:
      print(program);
      break;
    case OptionAction::ShowIntermediate:
      showIntermediateResult(program);
      break;
  }
  return OptionOutcome::SessionKept;
}

void saveFromWorksheet(Program& program) { save(program, SaveMode::PresentName, ColourRole::WorksheetMessage); }

}  // namespace sumtrail
