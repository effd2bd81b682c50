// The operand cache after random edits made through the tape edits (cells
// stored, lines put in, taken out and undeleted, ZAP, a session read from
// its file): every line's operand is what reading its texts afresh gives,
// a typed number's double is the one strtod reads from its text, and every
// line whose texts changed since the last evaluation is among the lines the
// store counts as changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/number_entry.h"
#include "engine/operand_cache.h"
#include "engine/operators.h"
#include "files/session_file.h"
#include "records/session.h"
#include "records/settings.h"
#include "worksheet/tape_edits.h"

namespace sumtrail::test {
namespace {

class Draw {
 public:
  explicit Draw(std::uint32_t seed) : random_(seed) {}

  int upTo(int n) { return std::uniform_int_distribution<int>(0, n)(random_); }

  std::string op() {
    static const std::vector<std::string> kOps = {
        "",      "+",    "-",     "*",     "/",  "^",   "BINOM CO", "POISSON", "%",   "+%",      "-%",  "NET%",
        "ROUND", "ABS",  "SQRT",  "1/X",   "!",  "SIN", "ARCCOS",   "J0",      "J99", "Y9",      "J05", "STR1",
        "STR10", "STR0", "CLEAR", "TOTAL", "GT", "ZAP", "SQRTX",    "str1",    "Y10", "CUBEROOT"};
    return kOps[static_cast<std::size_t>(upTo(static_cast<int>(kOps.size()) - 1))];
  }

  // Every form a number cell reaches, and some it does not.
  std::string number() {
    static const std::vector<std::string> kForms = {"",          "0",     "-0",
                                                    ".5",        "5.",    "+3",
                                                    "1E-400",    "1E400", "-1E5",
                                                    "12.50",     "M1",    "M10",
                                                    "M0",        "M11",   "12345678901234",
                                                    "-.0001E-3", "1E5-3", "-",
                                                    ".",         "E5",    "99999999999999"};
    if (upTo(2) == 0) return kForms[static_cast<std::size_t>(upTo(static_cast<int>(kForms.size()) - 1))];
    std::string t = upTo(4) == 0 ? "-" : "";
    for (int i = upTo(6); i >= 0; --i) t += static_cast<char>('0' + upTo(9));
    if (upTo(1) == 0) t += "." + std::to_string(upTo(999));
    if (upTo(5) == 0) t += "E" + std::to_string(upTo(840) - 420);
    return t.substr(0, kNumberWidth);
  }

  std::string label() { return upTo(1) == 0 ? "" : "l" + std::to_string(upTo(99)); }

  LineTexts line() { return makeLineTexts(op(), number(), label()); }

  // A session file of lines the reader takes (no ZAP, which no file holds).
  std::string sessionFile() {
    std::string text = "Sumtrail session 1\n";
    for (int i = upTo(60); i > 0; --i) {
      std::string o = op();
      std::string n = number();
      while (!isValidOperator(o) || o == "ZAP") o = op();
      while (!isValidNumber(n)) n = number();
      const OperatorClass c = classifyOperator(o);
      if (c.isFunction || c.isStore || o.empty()) n.clear();  // a number needs a binary operator
      text += o + "\t" + n + "\t" + label() + "\n";
    }
    return text;
  }

 private:
  std::mt19937 random_;
};

void placeCursor(Session& s, int line, Column column) {
  Cursor& c = s.cursor;
  c.line = line;
  c.column = column;
  c.page = static_cast<std::uint16_t>(line / kLinesPerPage + 1);
  c.rowInPage = static_cast<std::int16_t>(line % kLinesPerPage);
  c.pageFirstLine = line - c.rowInPage;
  c.cellNumber = 3 * line + (column == Column::Operator ? 1 : column == Column::Number ? 2 : 3);
}

// Every allocated line, not only those in use: a line taken out leaves
// empty texts behind, whose operand must be the empty one.
void expectCacheInStep(const LineStore& lines, const std::string& where) {
  for (int i = 0; i < lines.capacity; ++i) {
    const std::string_view op = lines.opText(i);
    const std::string_view number = lines.numText(i);
    ASSERT_EQ(lines.operand(i), readLineOperand(op, number))
        << where << ": line " << i << " \"" << op << "\" \"" << number << "\"";
    if (isValidNumber(number) && !number.empty() && number.front() != 'M') {
      const double read = std::strtod(std::string(number).c_str(), nullptr);
      ASSERT_EQ(lines.operand(i).value, read) << where << ": line " << i << " \"" << number << "\"";
    }
  }
}

// Lines whose texts differ, position by position, from those at the last
// evaluation lie in the changed range.
void expectChangesNoted(const LineStore& lines, const std::vector<LineTexts>& evaluated, const std::string& where) {
  for (int i = 0; i < lines.capacity; ++i) {
    const LineTexts before =
        i < static_cast<int>(evaluated.size()) ? evaluated[static_cast<std::size_t>(i)] : LineTexts{};
    if (lineTexts(lines, i) == before) continue;
    ASSERT_LE(lines.changedFirst, i) << where;
    ASSERT_GE(lines.changedLast, i) << where;
  }
}

std::vector<LineTexts> allTexts(const LineStore& lines) {
  std::vector<LineTexts> texts;
  for (int i = 0; i < lines.capacity; ++i) texts.push_back(lineTexts(lines, i));
  return texts;
}

TEST(OperandCacheProperty, EveryTapeEditKeepsEachLinesOperandInStepWithItsTexts) {
  PrintSetup print;
  initPrintSetup(print);
  for (std::uint32_t seed = 20270301; seed < 20270341; ++seed) {
    Draw draw(seed);
    Session s;
    initSession(s);
    ASSERT_TRUE(growStore(s.lines, 20));
    std::vector<LineTexts> evaluated = allTexts(s.lines);
    for (int step = 0; step < 400; ++step) {
      while (freeLines(s) < 3) ASSERT_TRUE(growStore(s.lines, 10));
      const int line = draw.upTo(s.lastLine + 1);
      const int k = draw.upTo(99);
      if (k < 60) {
        // On the line after the last the cursor reaches the operator cell only.
        const Column column = k < 25 || line > s.lastLine ? Column::Operator : k < 50 ? Column::Number : Column::Label;
        placeCursor(s, line, column);
        (void)storeCell(s, column,
                        column == Column::Operator ? draw.op()
                        : column == Column::Number ? draw.number()
                                                   : draw.label());
      } else if (k < 75) {
        (void)insertLine(s, line, draw.upTo(1) == 0 ? LineTexts{} : draw.line());
      } else if (k < 90) {
        if (line <= s.lastLine) (void)deleteLine(s, line);
      } else if (k < 93) {
        ASSERT_TRUE(clearTape(s, print).has_value());
        evaluated = allTexts(s.lines);
      } else if (k < 96) {
        // A session read from its file in place of the tape.
        ParsedSessionFile parsed = parseSessionFile(draw.sessionFile());
        ASSERT_TRUE(parsed.ok) << parsed.error;
        (void)replaceTape(s, std::move(parsed.contents), "tape.st");
        evaluated.clear();  // a tape read from a file was never evaluated
        if (s.lastLine >= 0) {
          ASSERT_EQ(s.lines.changedFirst, 0);
        }
      } else {
        // An evaluation catches up with every change.
        s.lines.markEvaluated(s.lastLine);
        evaluated = allTexts(s.lines);
      }
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
      expectCacheInStep(s.lines, where);
      if (!evaluated.empty()) expectChangesNoted(s.lines, evaluated, where);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace sumtrail::test
