// TOTAL and GT on the worksheet: typed line by line, edited in the middle of
// the tape, and forgotten with the tape by ZAP and by a resumed session.
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "support/temp_dir.h"

namespace sumtrail::test {
namespace {

class Totals : public WorksheetFixture {
 protected:
  // Two blocks, each ending in TOTAL, then their grand total and one more line.
  static std::string twoBlocks() {
    return line("+", "200") + line("+%", "10") + line("TOTAL") + line("+", "119") + line("NET%", "19") + line("TOTAL") +
           line("GT") + line("+", "5");
  }

  std::vector<double> results(int count) {
    std::vector<double> r;
    for (int i = 0; i < count; ++i) r.push_back(driver.session().lines.result(i));
    return r;
  }
};

TEST_F(Totals, EachBlockStartsFromZeroAndGrandTotalSumsTheTotals) {
  type(line("+", "200") + line("+%", "10") + line("TOTAL"));
  EXPECT_EQ(result(), "220") << "a TOTAL line shows its result as any line does";
  type(line("+", "119"));
  EXPECT_EQ(result(), "119") << "the line after a TOTAL starts from 0";
  type(line("NET%", "19") + line("TOTAL") + line("GT") + line("+", "5"));
  EXPECT_EQ(results(8), (std::vector<double>{200, 220, 220, 119, 100, 100, 320, 325}));
  EXPECT_EQ(result(), "325");
  EXPECT_EQ(statusLine(), "");
}

TEST_F(Totals, AnEditInTheMiddleCarriesThroughEveryTotalBelow) {
  type(twoBlocks());
  type(repeat("<Up>", 8));
  ASSERT_EQ(cursor().line, 0);
  type("<Down><Tab><BS><BS>20<Enter>");  // line 1: +% 20
  EXPECT_EQ(results(8), (std::vector<double>{200, 240, 240, 119, 100, 100, 340, 345}));
  EXPECT_EQ(result(), "345");
  type("<Down><Down><Down><BackTab><BackTab><BS><BS><BS><BS>-%<Enter>");  // line 4: 119 -% 19
  EXPECT_EQ(results(8), (std::vector<double>{200, 240, 240, 119, 96.39, 96.39, 336.39, 341.39}));
  EXPECT_EQ(result(), "341.39");
}

// A labelled last line's TOTAL (or store) replaced by "+", held back by its
// message until its number comes: the line below sees neither the old total
// nor the old memory.
TEST_F(Totals, AReplacedTotalOrStoreOnTheLastLineNoLongerCounts) {
  struct Case {
    const char* replaced;
    std::string reader;
    const char* result;  // as the whole tape gives it
  };
  const Case cases[] = {
      {"TOTAL", line("GT"), "0"},
      {"STR1", line("+", "M1"), "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replaced);
    ProgramDriver fresh;
    fresh.startWorksheet();
    auto shown = [&] {
      std::string t = fresh.text(18, 34, 47);
      return t.erase(0, t.find_first_not_of(' '));
    };
    fresh.type(line("+", "7") + line(c.replaced, "", "note") + "<Up>+<Enter>5<Enter><Enter>");
    ASSERT_EQ(fresh.session().cursor.line, 2);
    EXPECT_EQ(shown(), "12");
    fresh.type(c.reader);
    EXPECT_EQ(shown(), c.result);
  }
}

TEST_F(Totals, ATotalWithANumberIsRefusedAsAnyFunctionIs) {
  type(line("+", "5") + "TOTAL<Enter><Enter>" + "<Up><Tab>9<Enter>");
  EXPECT_EQ(message(), "Current line is invalid.");
}

TEST_F(Totals, ZapForgetsTheTotalsOfTheTapeItClears) {
  type(line("+", "5") + line("TOTAL") + line("ZAP"));
  ASSERT_EQ(driver.session().lastLine, -1);
  type(line("+", "7") + line("TOTAL") + line("GT"));
  EXPECT_EQ(result(), "7");
}

TEST_F(Totals, AResumedSessionBringsOnlyItsOwnTotals) {
  TempDir dir;
  WorkingDirectory cwd(dir.path());
  writeFile(dir / "other.st", "Sumtrail session 1\n+\t2\t\nTOTAL\t\t\n");
  type(line("+", "5") + line("TOTAL"));
  // Resume old session, yes, the newest file.
  type("<F1>" + repeat("<Down>", 13) + "<Enter>y<Enter><Enter>");
  ASSERT_EQ(driver.session().sessionPath, "other.st");
  type("<Esc><Down><Down>" + line("GT"));
  EXPECT_EQ(result(), "2");
}

}  // namespace
}  // namespace sumtrail::test
