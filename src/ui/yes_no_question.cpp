/*
 * Puts a question on the message line, reads a one-character answer behind it and reduces that to
 * yes or no. The question must be written first, because the answer field starts at the text
 * position it leaves.
 */
#include "ui/yes_no_question.h"

#include <string>

#include "ui/answer_field.h"
#include "ui/messages.h"

namespace sumtrail {

namespace {

// The answer to the question standing on the message line.
bool answerYes(Program& program, ColourRole role, Answer defaultAnswer) {
  std::string answer;  // Esc leaves it empty: no
  // Enter alone returns the offered letter; the first character typed replaces it.
  readAnswer(program, answer, 1, defaultAnswer == Answer::Yes ? "Y" : "N", role, AnswerPaste::Ignored);
  showMessage(program, "", clearedLineOf(role));
  return answer == "Y" || answer == "y";
}

}  // namespace

bool askYesNo(Program& program, std::string_view question, ColourRole role, Answer defaultAnswer) {
  showMessage(program, question, role);
  return answerYes(program, role, defaultAnswer);
}

bool askYesNoUtf8(Program& program, std::string_view question, ColourRole role, Answer defaultAnswer) {
  showUtf8Message(program, question, role);
  return answerYes(program, role, defaultAnswer);
}

void confirmQuit(Program& program, ColourRole role, bool unstoredTyping) {
  // quitProgram does not return, so the question below is reached only when something could be
  // lost.
  if (!program.session.modified && !unstoredTyping) quitProgram(program);  // nothing would be lost
  if (askYesNo(program, "Do you want to quit without saving changes? (Y/N): ", role, Answer::No)) quitProgram(program);
}

}  // namespace sumtrail
