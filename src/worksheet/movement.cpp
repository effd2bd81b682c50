// The cursor visits the cells in the order they should be filled: operator,
// number (unless the operator stands alone), label (unless labels are off),
// then the next line. It never wanders past the empty line after the last;
// a click or the wheel goes no further than the keys could.
#include "worksheet/movement.h"

#include <algorithm>
#include <optional>

#include "engine/operators.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

namespace {

bool standsAlone(OperatorClass cls) { return cls.isFunction || cls.isStore; }

// Whether Tab may leave cell k (3 * line + 1, 2 or 3) as the rules for it
// stand in mayMove: within the filled part always; beyond it from a label,
// and from the number cell of an operator that takes no number.
bool tabMayLeave(const Session& s, std::int32_t k) {
  if (k <= s.filledExtent) return true;
  const std::int32_t line = (k - 1) / 3;
  switch ((k - 1) % 3) {
    case 0:
      return false;
    case 1:
      return line < s.lines.capacity && standsAlone(classifyOperator(s.lines.opText(line)));
    default:
      return true;
  }
}

// A click goes where the keys could take the cursor: any cell before the
// current one (Shift-Tab and Up are never refused), and a later one when Tab
// may leave every cell on the way to it, which is also as far as Enter and
// Down can go.
bool mayReach(const Session& s, CellTarget target) {
  if (target.line < 0 || target.line >= s.lines.capacity) return false;
  const std::int32_t from = s.cursor.cellNumber;
  const std::int32_t to = cellNumberOf(target.line, target.column);
  if (to == from) return false;
  for (std::int32_t k = from; k < to; ++k)
    if (!tabMayLeave(s, k)) return false;
  return true;
}

// The line the wheel takes the cursor to: as many of the lines asked for as
// the keys would go, in the cursor's column; none when it cannot move at all.
std::optional<std::int32_t> wheelLine(const Session& s, int lines) {
  const Cursor& c = s.cursor;
  if (lines < 0) {
    const std::int32_t line = std::max<std::int32_t>(c.line + lines, 0);
    return line != c.line ? std::optional<std::int32_t>(line) : std::nullopt;
  }
  for (std::int32_t line = c.line + lines; line > c.line; --line)
    if (mayReach(s, CellTarget{line, c.column})) return line;
  return std::nullopt;
}

// Line by line, so the page turns as it would for the arrow keys.
void goToCell(Program& p, CellTarget target) {
  Cursor& c = p.session.cursor;
  while (c.line < target.line) lineDown(p);
  while (c.line > target.line) lineUp(p);
  c.column = target.column;
}

// Makes every cursor field agree with a new page and puts the cursor on the
// operator cell of its first line.
void turnToPage(Program& p, std::uint16_t page) {
  Cursor& c = p.session.cursor;
  c.page = page;
  c.pageFirstLine = kLinesPerPage * (page - 1);
  c.line = c.pageFirstLine;
  c.rowInPage = 0;
  c.column = Column::Operator;
  showPageCounter(p);
  showLineCounter(p);
  drawPageLines(p, c.pageFirstLine);
}

void pageMove(Program& p, const Move& move) {
  const Cursor& c = p.session.cursor;
  switch (move.key) {
    case KeyName::PageUp:
      turnToPage(p, static_cast<std::uint16_t>(c.page - 1));
      break;
    case KeyName::PageDown:
      turnToPage(p, static_cast<std::uint16_t>(c.page + 1));
      break;
    case KeyName::GotoPage:
      turnToPage(p, move.page);
      break;
    default:
      break;
  }
}

// Ctrl-Home and Ctrl-End: the operator cell of the tape's first or last line,
// the page following when the line lies on another.
void lineMove(Program& p, std::int32_t line) {
  Cursor& c = p.session.cursor;
  const std::uint16_t page = c.page;
  placeCursor(c, line, Column::Operator);
  if (c.page != page) {
    drawPageLines(p, c.pageFirstLine);
    showPageCounter(p);
  }
  showLineCounter(p);
  p.worksheet.insertedLinePending = false;
}

}  // namespace

std::int32_t targetLine(const Session& s, KeyName key) {
  if (key == KeyName::CtrlEnd) return s.lastLine > 0 ? s.lastLine : 0;
  return 0;
}

MessageId lineStatus(const Session& s, std::int32_t line, OperatorClass cls, bool insertedLinePending) {
  const bool hasOp = s.lines.op(line)[0] != 0;
  const bool hasNumber = s.lines.num(line)[0] != 0;
  // A line still being written at the end of the worksheet carries no message.
  const bool aboveEndOrLabelled = line < s.lastLine || s.lines.label(line)[0] != 0;
  bool incomplete = false;
  if (!hasOp) {
    incomplete = hasNumber || aboveEndOrLabelled;
  } else if (!hasNumber) {
    incomplete = !standsAlone(cls) && aboveEndOrLabelled;
  } else if (standsAlone(cls)) {
    return MessageId::LineInvalid;
  }
  if (!incomplete) return MessageId::None;
  return insertedLinePending ? MessageId::FillInNewLine : MessageId::LineIncomplete;
}

bool mayMove(const Program& p, const Move& move) {
  const Session& s = p.session;
  const std::int32_t k = s.cursor.cellNumber;
  const std::int32_t e = s.filledExtent;
  switch (move.key) {
    case KeyName::Enter:
    case KeyName::Tab:
      if (k <= e) return true;
      switch (s.cursor.column) {
        case Column::Operator:
          return false;
        case Column::Number:
          return standsAlone(move.operatorClass);
        case Column::Label:
          return true;
      }
      return true;
    case KeyName::DownArrow:
      switch (s.cursor.column) {
        case Column::Operator:
          return k + 1 > e ? standsAlone(move.operatorClass) : true;
        case Column::Number:
          return k + 2 <= e;
        case Column::Label:
          if (k + 2 <= e) return true;
          // The growth check keeps three lines after the last, so the line
          // below the cursor always exists.
          return standsAlone(classifyOperator(s.lines.op(s.cursor.line + 1)));
      }
      return true;
    case KeyName::End:
      // To the label cell past the number only once the number is there,
      // or when the operator needs none.
      return 3 * s.cursor.line + 2 <= e || standsAlone(classifyOperator(s.lines.op(s.cursor.line)));
    case KeyName::Click:
      return mayReach(s, move.target);
    case KeyName::Wheel:
      return wheelLine(s, move.lines).has_value();
    default:
      return true;
  }
}

bool leavesLine(const Program& p, const Move& move) {
  const Column col = p.session.cursor.column;
  switch (move.key) {
    case KeyName::Enter:
      switch (col) {
        case Column::Operator:
          return standsAlone(move.operatorClass) && !p.settings.labelsOn;
        case Column::Number:
          return !p.settings.labelsOn;
        case Column::Label:
          return true;
      }
      return true;
    case KeyName::Tab:
      return col == Column::Label;
    case KeyName::Backtab:
      return col == Column::Operator;
    case KeyName::Home:
    case KeyName::End:
      return false;
    case KeyName::CtrlHome:
    case KeyName::CtrlEnd:
      return targetLine(p.session, move.key) != p.session.cursor.line;
    case KeyName::UpArrow:
    case KeyName::DownArrow:
    case KeyName::PageUp:
    case KeyName::PageDown:
    case KeyName::GotoPage:
    case KeyName::Wheel:
      return true;
    case KeyName::Click:
      return move.target.line != p.session.cursor.line;
    case KeyName::None:
      return false;
  }
  return false;
}

void moveCursor(Program& p, const Move& move) {
  Cursor& c = p.session.cursor;
  const bool labelsOn = p.settings.labelsOn;
  auto downToOperator = [&] {
    c.column = Column::Operator;
    lineDown(p);
  };
  switch (move.key) {
    case KeyName::Enter:
      switch (c.column) {
        case Column::Operator:
          if (!standsAlone(move.operatorClass)) {
            c.column = Column::Number;
          } else if (labelsOn) {
            c.column = Column::Label;
          } else {
            lineDown(p);
          }
          break;
        case Column::Number:
          if (labelsOn) {
            c.column = Column::Label;
          } else {
            downToOperator();
          }
          break;
        case Column::Label:
          downToOperator();
          break;
      }
      break;
    case KeyName::Tab:
      switch (c.column) {
        case Column::Operator:
          c.column = Column::Number;
          break;
        case Column::Number:
          c.column = Column::Label;
          break;
        case Column::Label:
          downToOperator();
          break;
      }
      break;
    case KeyName::Backtab:
      switch (c.column) {
        case Column::Operator:
          c.column = Column::Label;
          lineUp(p);
          break;
        case Column::Number:
          c.column = Column::Operator;
          break;
        case Column::Label:
          c.column = Column::Number;
          break;
      }
      break;
    case KeyName::UpArrow:
      lineUp(p);
      break;
    case KeyName::DownArrow:
      lineDown(p);
      break;
    case KeyName::PageUp:
    case KeyName::PageDown:
    case KeyName::GotoPage:
      pageMove(p, move);
      break;
    case KeyName::Home:
      c.column = Column::Operator;
      break;
    case KeyName::End:
      c.column = Column::Label;
      break;
    case KeyName::CtrlHome:
    case KeyName::CtrlEnd:
      lineMove(p, targetLine(p.session, move.key));
      break;
    case KeyName::Click:
      goToCell(p, move.target);
      break;
    case KeyName::Wheel:
      if (const std::optional<std::int32_t> line = wheelLine(p.session, move.lines))
        goToCell(p, CellTarget{*line, c.column});
      break;
    case KeyName::None:
      break;
  }
}

void lineDown(Program& p) {
  Cursor& c = p.session.cursor;
  if (c.rowInPage < kLinesPerPage - 1) {
    // From row 12 this steps from the foot of the left half to the top of the
    // right half; nothing needs redrawing.
    ++c.rowInPage;
  } else {
    ++c.page;
    c.pageFirstLine = kLinesPerPage * (c.page - 1);
    drawPageLines(p, c.pageFirstLine);
    showPageCounter(p);
    c.rowInPage = 0;
  }
  ++c.line;
  showLineCounter(p);
  p.worksheet.insertedLinePending = false;
}

void lineUp(Program& p) {
  Cursor& c = p.session.cursor;
  if (c.rowInPage > 0) {
    --c.rowInPage;
  } else {
    --c.page;
    c.pageFirstLine = kLinesPerPage * (c.page - 1);
    drawPageLines(p, c.pageFirstLine);
    showPageCounter(p);
    c.rowInPage = kLinesPerPage - 1;
  }
  --c.line;
  showLineCounter(p);
  p.worksheet.insertedLinePending = false;
}

}  // namespace sumtrail
