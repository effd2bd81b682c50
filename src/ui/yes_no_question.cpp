#include "ui/yes_no_question.h"

#include "ui/answer_field.h"
#include "ui/messages.h"

namespace sumtrail {

namespace {
constexpr int kColour = 3;  // the options screen's own questions and answers
}

bool askYesNo(Program& program, std::string_view question, std::string& answer) {
  answer.clear();
  showMessage(program, question, kColour);
  const bool answered = readAnswer(program, answer, 1, "N", kColour) == 0;
  showMessage(program, "", kColour);
  return answered && !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

}  // namespace sumtrail
