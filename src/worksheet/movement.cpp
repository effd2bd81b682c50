// The cursor visits the cells in the order they should be filled: operator,
// number (unless the operator stands alone), label (unless labels are off),
// then the next line. It never wanders past the empty line after the last.
#include "worksheet/movement.h"

#include "engine/operators.h"
#include "worksheet/main_screen.h"

namespace sumtrail {

namespace {

bool standsAlone(OperatorClass cls) { return cls.isFunction || cls.isStore; }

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
  const auto page = static_cast<std::uint16_t>(line / kLinesPerPage + 1);
  if (page != c.page) {
    c.page = page;
    c.pageFirstLine = kLinesPerPage * (page - 1);
    drawPageLines(p, c.pageFirstLine);
    showPageCounter(p);
  }
  c.rowInPage = static_cast<std::int16_t>(line - c.pageFirstLine);
  c.line = line;
  c.column = Column::Operator;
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
      return true;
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
