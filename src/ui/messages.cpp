// The message line (row 25) and the texts of its named messages.
#include "ui/messages.h"

#include <array>

namespace sumtrail {

namespace {

// In the order of MessageId.
constexpr std::array<std::string_view, kMessageCount> kMessageTexts{
    "",
    "Not a valid Sumtrail operator.  Please correct.",
    "Division by zero is impossible.",
    "Use of 1/X here would result in division by zero.",
    "The number zero cannot be raised to a negative power.",
    "Not a valid number.  Please correct.",
    "This oper. shouldn't be followed by number on same line.",
    "Result is too large.",
    "! may only be applied to positive whole numbers.",
    "Current line is incomplete.",
    "Please fill in new line.",
    "Current line is invalid.",
    "Operator is only defined for values -1 to 1.",
    "Attempt to take the square root of a negative number.",
    "Attempt to raise negative number to fractional power.",
    "Number must be positive to use log function.",
    "Out of memory.  File cannot be increased in size.  Suggest you save session.",
    "Bessel functions of the 2nd kind are singular at zero.",
    "Magnitude of result is too large.",
    "Attempt to take the cube root of a negative number.",
    "Poisson distribution only defined for positive whole numbers.",
    "The Poisson distribution parameter must be greater than 0.",
    "BINOM CO can only be used with positive whole numbers.",
    "Second number cannot be larger than first.",
    "Zero raised to the power zero is undefined.",
    "ROUND takes a whole number of places from -12 to 12.",
};

// Clears the message line in the role's colour on black and puts the text
// position at its start.
void clearMessageLine(TextScreen& screen, ColourRole role) {
  // Only the role's foreground is used: PrintFieldMarked, 1 on 7, comes out as 1 on 0. The colours
  // stay set for the text written next, so both callers hold a ColourSaver before calling.
  screen.setTextColour(coloursOf(role).foreground);
  screen.setBackground(0);
  screen.clearArea(25, 1, 25, kMessageColumns);
  screen.setTextPosition(25, 1);
}

}  // namespace

std::string_view messageText(MessageId id) {
  // An id past the end of the table gives the empty text, so showing it clears the line instead of
  // reading outside the array.
  const auto i = static_cast<std::size_t>(id);
  return i < kMessageTexts.size() ? kMessageTexts[i] : std::string_view{};
}

void showMessage(Program& program, MessageId id) {
  showMessage(program, messageText(id), ColourRole::WorksheetMessage);
}

void showMessage(Program& program, std::string_view text, ColourRole role) {
  TextScreen& screen = program.screen;
  // The colours go back on return but the text position does not: readAnswer starts its field
  // where the question's text ended.
  ColourSaver colours(screen);
  clearMessageLine(screen, role);
  // Messages can carry a file name, which may hold any glyph.
  screen.writeGlyphs(text);
}

// With no refusal, or with the cell closed, the result is w.message, which may itself be None;
// showing that empties the line.
MessageId standingMessage(const WorksheetState& w) {
  // A cell that is no longer open has had its typing dropped, and the
  // refusal with it.
  return w.cellOpen && w.refusal != MessageId::None ? w.refusal : w.message;
}

void showUntilKey(Program& program, std::string_view text, ColourRole role) {
  TextScreen& screen = program.screen;
  // Read before showMessage moves the text position, so the wait for a key happens with the cursor
  // back in its place.
  const TextPosition back = screen.getTextPosition();
  showMessage(program, text, role);
  screen.setTextPosition(back.row, back.column);
  program.keyboard.waitForKey();
  // Chosen after the wait, from the worksheet's state at that moment. This write moves the text
  // position again, hence the second restore.
  showMessage(program, standingMessage(program.worksheet));
  screen.setTextPosition(back.row, back.column);
}

void showUtf8Message(Program& program, std::string_view text, ColourRole role) {
  TextScreen& screen = program.screen;
  ColourSaver colours(screen);
  clearMessageLine(screen, role);
  screen.writeUtf8(text, kMessageColumns);
}

std::string fitToMessageLine(std::string text) {
  constexpr auto kColumns = static_cast<std::size_t>(kMessageColumns);
  // Counts bytes, which equal columns in code page 437 text; in UTF-8 text the cut could fall
  // inside a character.
  if (text.size() > kColumns) text.resize(kColumns);
  return text;
}

std::size_t roomBeside(std::size_t fixed, std::size_t shortest) {
  constexpr auto kColumns = static_cast<std::size_t>(kMessageColumns);
  // Comparing the sum first keeps the unsigned subtraction from wrapping when fixed is over 78.
  // With shortest 12, fixed 60 leaves 18; fixed 70 gives 12, and the whole then takes 82 columns,
  // more than the line holds.
  return fixed + shortest < kColumns ? kColumns - fixed : shortest;
}

}  // namespace sumtrail
