#include "platform/terminal_probe.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace sumtrail {

bool terminalUsable(std::string& why) {
  const char* type = std::getenv("TERM");
  const std::string name = type != nullptr && *type != '\0' ? type : "(unset)";
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    why = "the terminal type " + name + " is not known";
    return false;
  }
  const char* address = tigetstr("cup");
  const bool canAddress = address != nullptr && address != reinterpret_cast<char*>(-1);
  const bool hardcopy = tigetflag("hc") > 0;
  del_curterm(cur_term);
  if (!canAddress || hardcopy) {
    why = "the terminal type " + name + " cannot show a full screen";
    return false;
  }
  return true;
}

}  // namespace sumtrail
