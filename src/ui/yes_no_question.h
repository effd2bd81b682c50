// The yes/no questions of the options screen, asked on its message line.
#pragma once

#include <string>
#include <string_view>

#include "ui/program.h"

namespace sumtrail {

// Asks the question with the default answer N and clears the message line
// afterwards. Only Y or y is yes; Esc is no. The answer buffer is emptied
// first: Esc leaves it alone, and must not find the yes of an earlier
// question there.
bool askYesNo(Program& program, std::string_view question, std::string& answer);

}  // namespace sumtrail
