// The operand cache after random edits made through the tape edits (cells
// stored, lines put in, taken out and undeleted, pastes, ZAP, a session read
// from its file, undo and redo of the changes recorded): every line's operand
// is what reading its texts afresh gives, a typed number's double is the one
// strtod reads from its text, and every line whose texts changed since the
// last evaluation is among the lines the store counts as changed, or past
// the last line the evaluations have worked out (a new store, as a redone
// ZAP makes, has none), which the next evaluation goes over in any case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/number_entry.h"
#include "engine/operand_cache.h"
#include "engine/operators.h"
#include "engine/recalc.h"
#include "files/session_file.h"
#include "records/session.h"
#include "records/settings.h"
#include "records/tape_history.h"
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

void placeCursor(Session& s, int line, Column column) { sumtrail::placeCursor(s.cursor, line, column); }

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
// evaluation lie in the changed range, or past the last line evaluated.
void expectChangesNoted(const LineStore& lines, const std::vector<LineTexts>& evaluated, const std::string& where) {
  for (int i = 0; i < lines.capacity; ++i) {
    const LineTexts before =
        i < static_cast<int>(evaluated.size()) ? evaluated[static_cast<std::size_t>(i)] : LineTexts{};
    if (lineTexts(lines, i) == before || i > lines.evaluatedLast) continue;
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
  Settings settings;
  initSettings(settings);
  for (std::uint32_t seed = 20270301; seed < 20270341; ++seed) {
    Draw draw(seed);
    Session s;
    initSession(s);
    ASSERT_TRUE(growStore(s.lines, 20));
    (void)recalculateAll(s, settings);
    std::vector<LineTexts> evaluated = allTexts(s.lines);
    TapeHistory history;
    history.reset(shapeOf(s));
    const auto record = [&](std::optional<TapeChange> change) {
      if (change) history.record(std::move(*change), shapeOf(s));
    };
    for (int step = 0; step < 400; ++step) {
      while (freeLines(s) < 3) ASSERT_TRUE(growStore(s.lines, 10));
      const int line = draw.upTo(s.lastLine + 1);
      const int k = draw.upTo(99);
      if (k < 50) {
        // On the line after the last the cursor reaches the operator cell only.
        const Column column = k < 20 || line > s.lastLine ? Column::Operator : k < 40 ? Column::Number : Column::Label;
        placeCursor(s, line, column);
        record(storeCell(s, column,
                         column == Column::Operator ? draw.op()
                         : column == Column::Number ? draw.number()
                                                    : draw.label()));
      } else if (k < 62) {
        record(insertLine(s, line, draw.upTo(1) == 0 ? LineTexts{} : draw.line()));
      } else if (k < 66) {
        // A paste: several lines in one change, the room made first.
        std::vector<LineTexts> lines(static_cast<std::size_t>(1 + draw.upTo(8)));
        for (LineTexts& texts : lines) texts = draw.line();
        while (freeLines(s) < static_cast<int>(lines.size()) + 3) ASSERT_TRUE(growStore(s.lines, 10));
        record(insertLines(s, line, std::move(lines)));
      } else if (k < 78) {
        if (line <= s.lastLine) record(deleteLine(s, line));
      } else if (k < 81) {
        const std::optional<TapeChange> cleared = clearTape(s, print);
        ASSERT_TRUE(cleared.has_value());
        history.recordWithLast(*cleared, shapeOf(s));
        evaluated = allTexts(s.lines);
      } else if (k < 88) {
        // Ctrl-Z or Ctrl-Y: a step's changes taken back, the last first, or
        // made again.
        if (draw.upTo(2) != 0 && history.canUndo()) {
          const HistoryStep& back = history.undo();
          for (auto c = back.changes.rbegin(); c != back.changes.rend(); ++c) ASSERT_TRUE(takeBack(s, *c));
        } else if (history.canRedo()) {
          for (const RecordedChange& c : history.redo().changes) ASSERT_TRUE(makeAgain(s, c));
        }
      } else if (k < 90) {
        // A cell's typing stored for a moment and taken back, as a copy of
        // the work is written while the cell is open.
        placeCursor(s, line, Column::Operator);
        const TapeShape shape = shapeOf(s);
        if (std::optional<TapeChange> typed = storeCell(s, Column::Operator, draw.op())) {
          ASSERT_TRUE(takeBack(s, RecordedChange{std::move(*typed), shape, shape}));
        }
      } else if (k < 96) {
        // A session read from its file in place of the tape.
        ParsedSessionFile parsed = parseSessionFile(draw.sessionFile());
        ASSERT_TRUE(parsed.ok) << parsed.error;
        (void)replaceTape(s, std::move(parsed.contents), "tape.st");
        history.reset(shapeOf(s));
        evaluated.clear();  // a tape read from a file was never evaluated
        if (s.lastLine >= 0) {
          ASSERT_EQ(s.lines.changedFirst, 0);
        }
      } else {
        // An evaluation catches up with every change (up to a ZAP, which is
        // not cleared here).
        (void)recalcChangedLines(s, settings);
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
