// Everything one run of the program works on, gathered in one object that is
// passed by reference: no state lives anywhere else, so every test can build
// a fresh program.
#pragma once

#include <array>
#include <iosfwd>

#include "platform/keyboard.h"
#include "platform/text_screen.h"
#include "records/message_id.h"
#include "records/recovery_state.h"
#include "records/session.h"
#include "records/settings.h"
#include "records/tape_history.h"

namespace sumtrail {

// Highlighted line of options page 1 and of options page 2; kept between visits.
struct OptionsState {
  std::array<int, 2> highlight{0, 0};
};

// What the worksheet screen keeps between keys that is not part of the
// session: the open cell's text, the message standing on its message line,
// the windows shown, the line last deleted and the history of the tape.
struct WorksheetState {
  // The last text written into the result window; printing measures it.
  std::array<char, 15> resultText{};
  // The text of the cell being edited, as typed so far; printing redraws
  // the open cell from it.
  std::array<char, 16> editBuffer{};
  // A cell editor is open on the cursor's cell, so editBuffer is its typing.
  bool cellOpen = false;
  // The status message of the current line, standing until the line is in order.
  MessageId message = MessageId::None;
  // The entry check's refusal of the text in the open cell: it stands in
  // place of the status message until the text passes or is dropped.
  MessageId refusal = MessageId::None;
  // The intermediate-result window is on screen.
  bool intermediateShown = false;
  // A blank line was just inserted at the cursor and not yet left: its
  // status asks for it to be filled in.
  bool insertedLinePending = false;
  // The line Ctrl-D last deleted, for Ctrl-U; it survives ZAP and a resume.
  LineTexts pasteBuffer;
  // Every change of the tape since the session was started or resumed, for
  // Ctrl-Z and Ctrl-Y.
  TapeHistory history;
};

struct Program;

// Screens that a lower screen opens without knowing them: the top of the
// program fills these in before the worksheet runs. An empty entry does nothing.
struct ScreenBindings {
  // F1 from the cell editor and from the out-of-memory wait; true when a
  // resumed session replaced the one being edited.
  bool (*openOptions)(Program& program) = nullptr;
  // Ctrl-S from the cell editor and from the out-of-memory wait.
  void (*saveSession)(Program& program) = nullptr;
};

struct Program {
  Program(Keyboard& keyboard, std::ostream& standardOutput);

  Session session;
  Settings settings;
  PrintSetup printSetup;
  OptionsState options;
  WorksheetState worksheet;
  RecoveryState recovery;
  ScreenBindings screens;
  TextScreen screen;
  Keyboard& keyboard;
  std::ostream& standardOutput;
};

// Thrown by quitProgram once the terminal is restored; main() catches it and
// ends with exit code 0, so destructors run on the way out.
struct ProgramExit {};

// Start-up values of every record of the run.
void initProgram(Program& program);

// F1 from a screen below the options screen; does nothing while unbound
// (tests that build a Program by hand). True when the session was replaced.
bool openOptionsScreen(Program& program);
// Ctrl-S from a screen below the options screen: saves as "Present name" on
// the options screen does, on the active page's message line; does nothing
// while unbound.
void saveFromScreen(Program& program);

// Restores the terminal and ends the run with exit code 0.
[[noreturn]] void quitProgram(Program& program);

}  // namespace sumtrail
