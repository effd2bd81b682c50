/*
 * Loads the terminfo description for TERM through the curses library and answers questions from it
 * and from the environment. terminalUsable comes first, since the capability look-ups read the
 * library's one current description, the global cur_term, until releaseTerminalDescription frees
 * it. xtermItself needs the environment alone.
 */
#include "platform/terminal_probe.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace sumtrail {

bool terminalUsable(std::string& why) {
  const char* type = std::getenv("TERM");
  const std::string name = type != nullptr && *type != '\0' ? type : "(unset)";
  int error = 0;
  // With a null error pointer setupterm would print a message and exit the program on failure;
  // with one it returns.
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
    why = "the terminal type " + name + " is not known";
    return false;
  }
  const bool canAddress = !terminalCapability("cup").empty();
  const bool hardcopy = tigetflag("hc") > 0;
  if (!canAddress || hardcopy) {
    // The description is already loaded here, and a caller told false has nothing to release.
    releaseTerminalDescription();
    why = "the terminal type " + name + " cannot show a full screen";
    return false;
  }
  return true;
}

void releaseTerminalDescription() {
  // Deleting the current description also makes it no longer current.
  if (cur_term != nullptr) del_curterm(cur_term);
}

std::string terminalCapability(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr gives null for an absent capability and -1 for a name that is not a string
  // capability.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  // Padding ("$<5>", a delay for slow hardware terminals) is for the
  // terminal library's output routine to turn into a pause; sent as it
  // stands it would show as text.
  std::string out;
  for (const char* p = s; *p != '\0'; ++p) {
    // "a$<5>b" becomes "ab"; a "$<" without its closing ">" is kept as text.
    if (p[0] == '$' && p[1] == '<') {
      const char* end = p + 2;
      while (*end != '\0' && *end != '>' &&
             (std::isdigit(static_cast<unsigned char>(*end)) || *end == '.' || *end == '*' || *end == '/'))
        ++end;
      if (*end == '>') {
        p = end;
        continue;
      }
    }
    out += *p;
  }
  return out;
}

bool xtermLikeTerminal() {
  if (tigetflag(const_cast<char*>("XT")) > 0 || !terminalCapability("Ms").empty()) return true;
  const char* type = std::getenv("TERM");
  if (type == nullptr) return false;
  const std::string_view name = type;
  // Prefixes, so "xterm-256color" matches; the dash in "st-" keeps out names such as "st52".
  for (const std::string_view kind : {"xterm", "rxvt", "screen", "tmux", "alacritty", "foot", "kitty", "st-", "wezterm",
                                      "vte", "gnome", "konsole", "putty", "iterm", "contour"})
    if (name.starts_with(kind)) return true;
  return false;
}

bool xtermItself() {
  const char* type = std::getenv("TERM");
  const char* version = std::getenv("XTERM_VERSION");
  // Other emulators also set TERM to an xterm name, so that alone does not settle it.
  return type != nullptr && std::string_view(type).starts_with("xterm") && version != nullptr && *version != '\0';
}

}  // namespace sumtrail
