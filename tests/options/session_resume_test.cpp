// Resuming a saved session: the round trip, and files that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "files/session_file.h"
#include "options/session_actions.h"
#include "options/session_fixture.h"
#include "support/message_print.h"
#include "options/session_names.h"
#include "options/session_resume.h"
#include "worksheet/windows.h"

namespace sumtrail {
namespace {

using test::TapeLine;
using test::writeFile;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ResumeSession : public test::SessionActionFixture {};

// Chosen for what a file could lose: an operator without a number, a line with only a label,
// blanks around a label, and a byte outside ASCII that has to pass through UTF-8 and back.
const std::vector<TapeLine> kTape = {
    {"+", "12.5", "lunch"}, {"*", "4", ""},   {"STR2", "", "keep"}, {"SQRT", "", " root "},
    {"+", "M2", ""},        {"", "", "note"}, {"-", ".5", "\xFE"},  {"", "", "last label"},
};

TEST_F(ResumeSession, GivesBackTheSameLinesResultsAndMemories) {
  typeTape(kTape);
  // Copies, because the next typeTape overwrites the session they come from.
  const Memories memories = program.session.memories;
  std::vector<double> results;
  for (int i = 0; i < static_cast<int>(kTape.size()); ++i) results.push_back(program.session.lines.result(i));
  ASSERT_NE(memories[1], 0.0) << "STR2 stored the running value";
  keyboard.add("tape<Enter>");
  ASSERT_TRUE(saveSession(program, SaveMode::NewName));

  // Another calculation, with the cursor elsewhere and a line in the paste buffer.
  typeTape({{"-", "99", "other"}, {"/", "3", ""}});
  Session& s = program.session;
  // From here on, the state is set to values a resume must replace, so that the checks below
  // cannot pass on what saving left behind.
  s.sessionPath.clear();
  s.cursor = Cursor{1, Column::Number, 1, 1, 0, 5};
  WorksheetState& w = program.worksheet;
  std::strcpy(w.pasteBuffer.op.data(), "+");
  w.message = MessageId::LineIncomplete;
  w.insertedLinePending = true;
  showIntermediate(program);

  keyboard.add("<Enter>");  // the newest file is chosen
  ASSERT_TRUE(resumeSession(program));

  EXPECT_EQ(tape(), kTape);
  // Compared without a tolerance: recalculating the same text must give the very same doubles.
  for (int i = 0; i < static_cast<int>(kTape.size()); ++i) EXPECT_EQ(s.lines.result(i), results[i]) << "line " << i;
  EXPECT_EQ(s.memories, memories);
  EXPECT_EQ(s.lastLine, 7);
  EXPECT_EQ(s.filledExtent, 3 * 6 + 2);
  EXPECT_EQ(s.pageCount, 1);
  EXPECT_EQ(s.cursor.line, 0);
  EXPECT_EQ(s.cursor.column, Column::Operator);
  EXPECT_EQ(s.cursor.page, 1);
  EXPECT_EQ(s.cursor.cellNumber, 1);
  EXPECT_EQ(s.sessionPath, "tape.st");
  EXPECT_FALSE(s.modified);
  EXPECT_EQ(w.message, MessageId::None) << "the old line's status does not hold up the new session";
  EXPECT_FALSE(w.insertedLinePending);
  EXPECT_FALSE(w.intermediateShown);
  EXPECT_STREQ(w.pasteBuffer.op.data(), "+") << "the paste buffer survives, as it does ZAP";

  // Page 0 shows the resumed session.
  EXPECT_EQ(text(4, 1, 39, 0), "       +           12.5 lunch          ");
  EXPECT_EQ(text(12, 1, 39, 0), std::string(39, ' '));
  EXPECT_EQ(text(1, 34, 47, 0), "  \"tape.st\"   ");
  EXPECT_EQ(program.screen.windowTitle(), "Sumtrail \u2014 tape.st");
  EXPECT_EQ(text(1, 6, 23, 0), "1 of 8            ");
  EXPECT_EQ(text(20, 34, 47, 0), std::string(14, ' ')) << "the intermediate window is gone";
  // Back on the options page, which confirms it.
  EXPECT_EQ(program.screen.visiblePage(), 1);
  EXPECT_EQ(program.screen.activePage(), 1);
  EXPECT_EQ(messageLine(), "Resumed tape.st (8 lines).");
}

// A line the entry checks would refuse today (a setting or a line above may
// have changed since it was typed) is resumed all the same, and the first
// one is named by its worksheet line. The line count gives way to a long
// message.
TEST_F(ResumeSession, ResumesLinesAValueCheckWouldRefuseAndNamesTheFirst) {
  struct Case {
    const char* what;
    std::string lines;
    int count;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {"division by zero", "+\t5\t\n/\t0\t\n!\t\t\n+\t.5\t\n!\t\t\n", 5,
            "Resumed budget.st (5 lines); line 2: Division by zero is impossible."},
           {"factorial of a fraction", "+\t2.5\t\n*\t2\t\n+\t.5\t\n!\t\thalf\n", 4,
            "Resumed budget.st; line 4: ! may only be applied to positive whole numbers."},
           {"a memory that holds zero", "STR1\t\t\n+\t7\t\n/\tM1\t\n", 3,
            "Resumed budget.st (3 lines); line 3: Division by zero is impossible."},
           {"nothing to name", "+\t5\t\n/\t2\t\n", 2, "Resumed budget.st (2 lines)."},
       }) {
    writeFile(dir / "budget.st", "Sumtrail session 1\n" + c.lines);
    std::string message;
    // Stops here on a refusal, since the session would still hold the case before.
    ASSERT_EQ(resumeFromFile(program, "budget.st", message), ResumeOutcome::Resumed) << c.what << ": " << message;
    EXPECT_EQ(program.session.lastLine + 1, c.count) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
  }
}

TEST(SessionReport, ShortensTheNameToMakeRoomForANote) {
  const std::string name = std::string(30, 'n') + ".st";
  // The name has 33 characters. Cut to "...", 12 letters and the extension, it brings the report
  // to exactly 78 columns with both the count and the note kept.
  EXPECT_EQ(sessionReport("Resumed", name, 12, "line 7: Division by zero is impossible."),
            "Resumed ..." + std::string(12, 'n') + ".st (12 lines); line 7: Division by zero is impossible.");
  EXPECT_EQ(sessionReport("Resumed", name, 1), "Resumed " + name + " (1 line).");
  // The count, then the name, give way to a message too long for both.
  EXPECT_EQ(sessionReport("Resumed", "budget.st", 40, "line 7: Zero raised to the power zero is undefined."),
            "Resumed budget.st; line 7: Zero raised to the power zero is undefined.");
  // Even without the count, the name would bring this to 85 columns, so it goes as well and 75
  // remain.
  EXPECT_EQ(
      sessionReport("Resumed", "budget.st", 40, "line 7: The Poisson distribution parameter must be greater than 0."),
      "Resumed; line 7: The Poisson distribution parameter must be greater than 0.");
}

struct Refused {
  const char* name;
  // A function rather than a text, because one case needs a directory under that name.
  std::function<void(const test::TempDir&)> makeFile;  // creates bad.st
  const char* message;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class ResumeRefuses : public test::SessionActionFixture, public ::testing::WithParamInterface<Refused> {};

TEST_P(ResumeRefuses, NamesTheFaultAndLeavesTheSessionAsItWas) {
  typeTape(kTape);
  // A path and the modified state are in place beforehand, so a refusal that cleared either would
  // be noticed.
  program.session.sessionPath = "current.st";
  GetParam().makeFile(dir);
  // The text covers the operators, numbers and labels; the memories and the drawn page are
  // compared separately.
  const std::string before = sessionFileText(program.session);
  const std::string page0 = test::snapshot(program.screen, 0);
  const Memories memories = program.session.memories;

  // Typed on the chooser's own line, without its extension.
  keyboard.add("<Home><Enter>bad<Enter><Esc>");
  EXPECT_FALSE(resumeSession(program));

  EXPECT_EQ(messageLine(3), GetParam().message);
  EXPECT_EQ(colours(25, 1, 3), "12,0");
  EXPECT_EQ(sessionFileText(program.session), before);
  EXPECT_EQ(test::snapshot(program.screen, 0), page0);
  EXPECT_EQ(program.session.memories, memories);
  EXPECT_EQ(program.session.sessionPath, "current.st");
  EXPECT_TRUE(program.session.modified);
  EXPECT_EQ(program.screen.visiblePage(), 1) << "Esc goes back to the options page";
}

void file(const test::TempDir& d, const std::string& text) { writeFile(d / "bad.st", text); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ResumeRefuses,
    ::testing::Values(Refused{"NotASession", [](const auto& d) { file(d, "budget,12.50\n"); },
                              "Cannot resume bad.st: line 1: not a Sumtrail session file"},
                      Refused{"BadOperator",
                              [](const auto& d) { file(d, "Sumtrail session 1\n+\t1\t\n+\t2\t\nSQRTX\t\t\n"); },
                              "Cannot resume bad.st: line 4: not a valid operator \"SQRTX\""},
                      Refused{"BadNumberLate",
                              [](const auto& d) {
                                std::string text = "Sumtrail session 1\n";
                                for (int i = 0; i < 500; ++i) text += "+\t1\t\n";
                                file(d, text + "+\t1,5\t\n");
                              },
                              "Cannot resume bad.st: line 502: not a valid number \"1,5\""},
                      Refused{"FunctionWithNumber",
                              [](const auto& d) { file(d, "Sumtrail session 1\n+\t1\t\nSQRT\t9\t\n"); },
                              "Cannot resume bad.st: line 3: SQRT takes no number, \"9\" given"},
                      Refused{"NotUtf8", [](const auto& d) { file(d, "Sumtrail session 1\n+\t1\t\xE9t\xE9\n"); },
                              "Cannot resume bad.st: line 2: not valid UTF-8"},
                      Refused{"Directory", [](const auto& d) { std::filesystem::create_directory(d / "bad.st"); },
                              "Cannot resume bad.st: Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The message line has 78 columns: a fault keeps its words, and the file's
// name gives way to it.
TEST_F(ResumeSession, AFaultNamesACharacterThatCannotBeStoredAsItselfAndTheNameGivesWay) {
  // The check mark has no place in code page 437, in which labels are held on the tape.
  writeFile(dir / "bad.st", "Sumtrail session 1\n+\t1\t\n-\t2\tpaid \u2713\n");
  keyboard.add("<Home><Enter>bad<Enter><Esc>");
  EXPECT_FALSE(resumeSession(program));
  // Read as UTF-8, because messageLine gives code page bytes. With " bad.st" the message would
  // need 80 columns, so the name is dropped altogether.
  EXPECT_EQ(test::messageText(program.screen, 3),
            "Cannot resume: line 3: \u2713 (U+2713) cannot be stored; file otherwise intact");

  const std::string longName = "household-budget-2026-final-version.st";
  writeFile(dir / longName, "Sumtrail session 1\nJ100\t\t\n");
  std::string message;
  EXPECT_EQ(resumeFromFile(program, longName, message), ResumeOutcome::Refused);
  // Of the name's 38 characters the last 24 stay, behind three dots, which fills the line exactly.
  EXPECT_EQ(message, "Cannot resume ...et-2026-final-version.st: line 2: not a valid operator \"J100\"");
  EXPECT_EQ(message.size(), 78u);
}

TEST_F(ResumeSession, AFileTooBigForTheStoreIsRefusedWithoutHarm) {
  typeTape(kTape);
  // Room for 100 labels: enough for the eight lines already there, too little for the 200 in the
  // file. It is lowered only after typeTape, so that the store can still grow for the tape itself.
  program.session.lines.blockLimit = 100 * kLabelSlot;
  std::string text = "Sumtrail session 1\n";
  for (int i = 0; i < 200; ++i) text += "+\t1\t\n";
  writeFile(dir / "big.st", text);
  std::string message;
  EXPECT_EQ(resumeFromFile(program, "big.st", message), ResumeOutcome::Refused);
  EXPECT_EQ(message, "Cannot resume big.st: not enough memory for 200 lines");
  // The refused load must not have freed or overwritten the old lines while trying to make room.
  EXPECT_EQ(tape(), kTape);
}

}  // namespace
}  // namespace sumtrail
