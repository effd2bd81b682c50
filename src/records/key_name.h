// How an edit of a cell ended, as cursor movement needs to know it.
#pragma once

#include <string_view>

namespace sumtrail {

// Home and End go to the first and last cell of the line, CtrlHome and
// CtrlEnd to the first and last line of the tape.
enum class KeyName {
  None,
  Enter,
  Tab,
  Backtab,
  UpArrow,
  DownArrow,
  PageUp,
  PageDown,
  GotoPage,
  Home,
  End,
  CtrlHome,
  CtrlEnd
};

constexpr std::string_view keyNameText(KeyName k) {
  switch (k) {
    case KeyName::Enter:
      return "ENTER";
    case KeyName::Tab:
      return "TAB";
    case KeyName::Backtab:
      return "BACKTAB";
    case KeyName::UpArrow:
      return "UPARROW";
    case KeyName::DownArrow:
      return "DOWNARROW";
    case KeyName::PageUp:
      return "PAGEUP";
    case KeyName::PageDown:
      return "PAGEDOWN";
    case KeyName::GotoPage:
      return "GOTOPAGE";
    case KeyName::Home:
      return "HOME";
    case KeyName::End:
      return "END";
    case KeyName::CtrlHome:
      return "CTRLHOME";
    case KeyName::CtrlEnd:
      return "CTRLEND";
    case KeyName::None:
      break;
  }
  return "";
}

}  // namespace sumtrail
