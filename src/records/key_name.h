// How an edit of a cell ended, as cursor movement needs to know it.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/session.h"

namespace sumtrail {

// Home and End go to the first and last cell of the line, CtrlHome and
// CtrlEnd to the first and last line of the tape. Click: the mouse chose a
// cell (see CellTarget); Wheel: the wheel turned.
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
  CtrlEnd,
  Click,
  Wheel
};

// A cell of the tape, as a click names it.
struct CellTarget {
  std::int32_t line = 0;
  Column column = Column::Operator;
  friend bool operator==(const CellTarget&, const CellTarget&) = default;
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
    case KeyName::Click:
      return "CLICK";
    case KeyName::Wheel:
      return "WHEEL";
    case KeyName::None:
      break;
  }
  return "";
}

}  // namespace sumtrail
