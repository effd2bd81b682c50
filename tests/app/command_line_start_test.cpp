// The run begun as the command line asks: without the start-up screens, on a
// resumed file evaluated in the angle unit asked for, or empty under the name
// of a file that does not exist yet.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/startup.h"
#include "files/session_file.h"
#include "support/program_driver.h"

namespace sumtrail {
namespace {

constexpr const char* kHint = "Press F1 for options menu";

// As -q asks.
StartUp withoutIntro() {
  StartUp start;
  start.showIntro = false;
  return start;
}

TEST(CommandLineStart, WithoutTheStartUpScreensTheFirstKeyTypesIntoTheWorksheet) {
  test::ProgramDriver d;
  d.start(withoutIntro(), "+<Enter>");
  EXPECT_EQ(d.session().lines.opText(0), "+");
  EXPECT_EQ(d.session().cursor.column, Column::Number);
  EXPECT_NE(d.text(25, 1, 80).find(kHint), std::string::npos) << d.snapshot();
}

struct AngleCase {
  AngleUnit unit;
  const char* result;
};

TEST(CommandLineStart, AResumedFileOpensEvaluatedInTheAngleUnitAskedForUnderItsName) {
  for (const AngleCase& c : {AngleCase{AngleUnit::Degrees, "0.5"}, AngleCase{AngleUnit::Radians, "-0.98803162409"}}) {
    ParsedSessionFile parsed = parseSessionFile("Sumtrail session 1\n+\t30\t\nSIN\t\tsine\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    test::ProgramDriver d;
    StartUp start = withoutIntro();
    start.settings.angleUnit = c.unit;
    start.sessionPath = "tapes/sine.st";
    start.resumed = std::move(parsed.contents);
    d.start(std::move(start));
    EXPECT_EQ(d.program().settings.angleUnit, c.unit);
    EXPECT_EQ(d.session().sessionPath, "tapes/sine.st");
    EXPECT_FALSE(d.session().modified);
    EXPECT_NE(d.text(1, 1, 80).find("\"sine.st\""), std::string::npos) << d.snapshot();
    EXPECT_NE(d.text(5, 1, 40).find("SIN"), std::string::npos) << d.snapshot();
    EXPECT_NE(d.text(18, 20, 60).find(std::string(" ") + c.result + " "), std::string::npos) << d.snapshot();
    // The editor is open on the first operator cell, as after a resume.
    EXPECT_EQ(d.session().cursor.line, 0);
    EXPECT_EQ(d.session().cursor.column, Column::Operator);
  }
}

// As "Resume old session" names it: line 5 divides by zero.
TEST(CommandLineStart, ALineTheEntryChecksWouldRefuseIsNamedAsAResumeNamesIt) {
  ParsedSessionFile parsed =
      parseSessionFile("Sumtrail session 1\n+\t10\t\n+\t2\t\n*\t3\t\n+\t1\t\n/\t0\t\n+\t1\t\n-\t2\t\n+\t5\t\n");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  test::ProgramDriver d;
  StartUp start = withoutIntro();
  start.sessionPath = "q.st";
  start.resumed = std::move(parsed.contents);
  d.start(std::move(start));
  EXPECT_EQ(d.text(25, 1, 78),
            "Resumed q.st (8 lines); line 5: Division by zero is impossible." + std::string(15, ' '));
  EXPECT_EQ(d.colours(25, 1), "12,0");
  EXPECT_EQ(d.session().lines.opText(4), "/") << "the line is resumed all the same";
}

TEST(CommandLineStart, AFileThatDoesNotExistYetStartsAnEmptySessionUnderItsName) {
  test::ProgramDriver d;
  StartUp start = withoutIntro();
  start.sessionPath = "march.st";
  d.start(std::move(start));
  EXPECT_EQ(d.session().lastLine, -1);
  EXPECT_EQ(d.session().sessionPath, "march.st");
  EXPECT_NE(d.text(1, 1, 80).find("\"march.st\""), std::string::npos) << d.snapshot();
}

}  // namespace
}  // namespace sumtrail
