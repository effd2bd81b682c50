// Seeded random editing of random tapes through the real program: cells
// stored (the adding machine's operators among them), lines inserted,
// deleted and undeleted, pastes, ZAPs. The reference is the
// state the program showed after each change, taken as it went: undoing
// every step must bring back each earlier state in turn and at last the
// start, redoing every step each later state up to the end, and a new change
// after undoing half of them must leave nothing to redo.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/operand_cache.h"
#include "engine/recalc.h"
#include "files/session_file.h"
#include "support/program_driver.h"

namespace sumtrail::test {
namespace {

// The tape an undo must bring back.
struct TapeState {
  std::vector<std::array<std::string, 3>> lines;  // operator, number, label
  std::int32_t lastLine = 0;
  std::int32_t filledExtent = 0;
  std::uint16_t pageCount = 0;
  std::string name;
  friend bool operator==(const TapeState&, const TapeState&) = default;
};

// What the evaluation makes of a tape: the results of the lines it reaches
// (as bits, so a NaN equals itself) and the memories.
struct Values {
  std::vector<std::uint64_t> results;
  std::vector<std::uint64_t> memories;
  friend bool operator==(const Values&, const Values&) = default;
};

std::ostream& operator<<(std::ostream& os, const TapeState& t) {
  os << "lastLine " << t.lastLine << ", extent " << t.filledExtent << ", pages " << t.pageCount << ", name \"" << t.name
     << "\"\n";
  for (std::size_t i = 0; i < t.lines.size(); ++i)
    os << "  " << i + 1 << ": " << t.lines[i][0] << "|" << t.lines[i][1] << "|" << t.lines[i][2] << "\n";
  return os;
}

std::ostream& operator<<(std::ostream& os, const Values& v) {
  for (std::uint64_t r : v.results) os << std::bit_cast<double>(r) << " ";
  os << "/ memories";
  for (std::uint64_t m : v.memories) os << " " << std::bit_cast<double>(m);
  return os;
}

TapeState tapeOf(const Session& s) {
  TapeState t;
  t.lastLine = s.lastLine;
  t.filledExtent = s.filledExtent;
  t.pageCount = s.pageCount;
  t.name = s.sessionPath;
  for (std::int32_t i = 0; i <= s.lastLine; ++i)
    t.lines.push_back(
        {std::string(s.lines.opText(i)), std::string(s.lines.numText(i)), std::string(s.lines.labelText(i))});
  return t;
}

Values valuesOf(const Session& s) {
  Values v;
  // The evaluation ends at the last filled cell, or at a ZAP standing on an
  // invalid line (a number after it), which it does not pass.
  const std::int32_t reached = s.filledExtent == 0 ? -1 : (s.filledExtent - 1) / 3;
  for (std::int32_t i = 0; i <= reached && s.lines.opText(i) != "ZAP"; ++i)
    v.results.push_back(std::bit_cast<std::uint64_t>(s.lines.result(i)));
  for (double m : s.memories) v.memories.push_back(std::bit_cast<std::uint64_t>(m));
  return v;
}

// The values a whole evaluation gives a tape, worked out in a session of
// its own. (Right after Ctrl-A the program evaluates nothing until the blank
// line is filled in, so the values it showed then may be older.)
Values evaluated(const TapeState& t) {
  Session s;
  initSession(s);
  while (s.lines.capacity < t.lines.size() + 3) growStore(s.lines, 10);
  for (std::size_t i = 0; i < t.lines.size(); ++i)
    setLineTexts(s.lines, static_cast<int>(i), makeLineTexts(t.lines[i][0], t.lines[i][1], t.lines[i][2]));
  s.lastLine = t.lastLine;
  s.filledExtent = t.filledExtent;
  s.pageCount = t.pageCount;
  (void)recalculateAll(s, Settings{});
  return valuesOf(s);
}

class RandomEditing {
 public:
  explicit RandomEditing(unsigned seed) : random_(seed) {}

  // A tape as a session file would hold it: mostly up to 60 lines, now and
  // then a dozen pages.
  std::string randomTapeFile() {
    std::string text = "Sumtrail session 1\n";
    const int lines = chance(25) ? pick(200, 320) : pick(0, 60);
    for (int i = 0; i < lines; ++i) {
      const std::string op = pick({"+", "+", "-", "*", "/", "SQRT", "STR1", "STR2", "ABS", "CLEAR", "%", "+%", "-%",
                                   "NET%", "ROUND", "TOTAL", "GT", ""});
      const bool alone = op.empty() || op == "SQRT" || op.starts_with("STR") || op == "ABS" || op == "CLEAR" ||
                         op == "TOTAL" || op == "GT";
      text += op + "\t" + (alone ? "" : number()) + "\t" + (op.empty() || chance(30) ? label() : "") + "\n";
    }
    return text;
  }

  // The keys of one random action on the worksheet.
  std::string action(const Session& s) {
    const int roll = pick(0, 99);
    if (roll < 40) return typeIntoCell(s.cursor.column);
    if (roll < 60) return pick({"<Up>", "<Down>", "<Tab>", "<BackTab>", "<Enter>", "<PgUp>", "<PgDn>"});
    if (roll < 72) return "<C-A>";
    if (roll < 84) return "<C-D>";
    if (roll < 94) return "<C-U>";
    if (s.cursor.column == Column::Operator) return clearKeys(Column::Operator) + "ZAP<Enter>";
    return "<Tab>";
  }

  std::string typeIntoCell(Column column) {
    switch (column) {
      case Column::Operator:
        return clearKeys(column) +
               pick({"+", "-", "*", "/", "SQRT", "STR1", "STR2", "ABS", "CLEAR", "^", "%", "+%", "-%", "NET%", "ROUND",
                     "TOTAL", "GT", ""}) +
               "<Enter>";
      case Column::Number:
        return clearKeys(column) + (chance(15) ? pick({"M1", "M2", ""}) : number()) + "<Enter>";
      case Column::Label:
        break;
    }
    return clearKeys(column) + label() + "<Enter>";
  }

  // Now and then a paste instead of keys: a few lines as a column copied
  // from elsewhere gives them, a line that is no tape line among them.
  bool pasteNext() { return chance(6); }
  std::string pastedColumn() {
    std::string text;
    for (int i = pick(1, 5); i > 0; --i) {
      const int kind = pick(0, 4);
      if (kind == 0) text += "- " + number();
      if (kind == 1) text += pick({"* ", "/ ", "+ "}) + number();
      if (kind == 2) text += number() + "\t" + label();
      if (kind == 3) text += "Balance";
      if (kind == 4) text += number();
      text += "\n";
    }
    return text;
  }

  // Keys that empty the open cell whatever it holds.
  static std::string clearKeys(Column column) {
    std::string keys = column == Column::Label ? "<End><Del>" : "";
    for (int i = 0; i < kLabelWidth; ++i) keys += "<BS>";
    return keys;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int percent) { return pick(0, 99) < percent; }
  std::string pick(std::initializer_list<const char*> texts) {
    return *(texts.begin() + pick(0, static_cast<int>(texts.size()) - 1));
  }
  std::string number() {
    std::string n = (chance(10) ? "-" : "") + std::to_string(pick(1, 999));
    if (chance(50)) n += "." + std::to_string(pick(0, 99));
    if (chance(10)) n += "E" + std::to_string(pick(-3, 3));
    return n;
  }
  std::string label() {
    static constexpr std::string_view kLetters = "abc xyz  RENT.-";
    std::string text;
    for (int i = pick(0, kLabelWidth); i > 0; --i) text += kLetters[static_cast<std::size_t>(pick(0, 14))];
    return text;
  }

  std::mt19937 random_;
};

class UndoProperty : public ::testing::TestWithParam<unsigned> {
 protected:
  const Session& session() { return driver.session(); }
  const TapeHistory& history() { return driver.worksheet().history; }
  std::string message() { return test::messageText(driver.screen(), 0); }

  // A cell left open with a text it refused (a value out of the operator's
  // range): Ctrl-Z puts its stored text back, which changes no tape.
  void settleRefusedCell() {
    const WorksheetState& w = driver.worksheet();
    const Cursor& c = session().cursor;
    const std::string_view stored = c.column == Column::Operator ? session().lines.opText(c.line)
                                    : c.column == Column::Number ? session().lines.numText(c.line)
                                                                 : session().lines.labelText(c.line);
    if (w.cellOpen && std::string_view(w.editBuffer.data()) != stored) driver.type("<C-Z>");
  }

  ProgramDriver driver;
};

TEST_P(UndoProperty, UndoAllGivesTheStartRedoAllTheEndAndANewChangeEndsRedo) {
  RandomEditing random(GetParam());
  ParsedSessionFile parsed = parseSessionFile(random.randomTapeFile());
  ASSERT_TRUE(parsed.ok) << parsed.error;
  StartUp start;
  start.showIntro = false;
  start.sessionPath = "tape.st";
  start.resumed = std::move(parsed.contents);
  driver.start(std::move(start));

  std::vector<TapeState> states{tapeOf(session())};
  const Values startValues = valuesOf(session());
  for (int k = 0; k < 120 && driver.running(); ++k) {
    const std::size_t steps = history().undoSteps();
    if (random.pasteNext()) {
      driver.paste(random.pastedColumn());
    } else {
      driver.type(random.action(session()));
    }
    settleRefusedCell();
    ASSERT_LE(history().undoSteps(), steps + 1);
    if (history().undoSteps() == steps + 1) states.push_back(tapeOf(session()));
  }
  ASSERT_TRUE(driver.running());
  const std::size_t n = states.size() - 1;
  ASSERT_EQ(history().undoSteps(), n);
  ASSERT_GE(n, 20U) << "too few changes to tell anything";

  for (std::size_t k = n; k-- > 0;) {
    driver.type("<C-Z>");
    ASSERT_EQ(tapeOf(session()), states[k]) << "after undoing " << n - k << " of " << n;
    ASSERT_EQ(valuesOf(session()), evaluated(states[k])) << "after undoing " << n - k << " of " << n;
  }
  EXPECT_EQ(valuesOf(session()), startValues);
  EXPECT_FALSE(session().modified) << "back at the tape resumed";
  driver.type("<C-Z>");
  EXPECT_TRUE(message().starts_with("Nothing to undo.")) << message();

  for (std::size_t k = 1; k <= n; ++k) {
    driver.type("<C-Y>");
    ASSERT_EQ(tapeOf(session()), states[k]) << "after redoing " << k << " of " << n;
    ASSERT_EQ(valuesOf(session()), evaluated(states[k])) << "after redoing " << k << " of " << n;
  }
  driver.type("<C-Y>");
  EXPECT_TRUE(message().starts_with("Nothing to redo.")) << message();

  for (std::size_t k = 0; k < n / 2; ++k) driver.type("<C-Z>");
  ASSERT_TRUE(history().canRedo());
  // A change of the cell the cursor is on: its operator, or a mark added to
  // its label.
  if (session().cursor.column == Column::Number) driver.type("<BackTab>");
  if (session().cursor.column == Column::Operator) {
    const bool plus = session().lines.opText(session().cursor.line) == "+";
    driver.type(RandomEditing::clearKeys(Column::Operator) + (plus ? "-" : "+") + "<Enter>");
  } else {
    driver.type("<End>#<Enter>");
  }
  settleRefusedCell();
  EXPECT_EQ(history().undoSteps(), n - n / 2 + 1);
  EXPECT_FALSE(history().canRedo());
  const TapeState changed = tapeOf(session());
  driver.type("<C-Y>");
  EXPECT_TRUE(message().starts_with("Nothing to redo.")) << message();
  EXPECT_EQ(tapeOf(session()), changed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoProperty, ::testing::Range(1U, 13U),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace sumtrail::test
