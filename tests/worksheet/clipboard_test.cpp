// Alt+C and Alt+T: what goes to the clipboard, and what the message line says.
#include "worksheet/clipboard.h"

#include <string>
#include <utility>

#include "editing_fixture.h"
#include "files/session_file.h"

namespace sumtrail::test {
namespace {

TEST(PlainDecimal, IsTheShortestTextThatReadsBackWithoutTheDisplaysRounding) {
  struct Case {
    double value;
    const char* text;
  };
  // Negative zero loses its sign. The pairs around the limits fix where exponents begin: 1e20 is
  // written out but 1e21 is not, and 1e-6 is written out but 2.5e-7 is not.
  for (const Case& c : {Case{0.0, "0"}, Case{-0.0, "0"}, Case{1364.33, "1364.33"}, Case{-42, "-42"},
                        Case{0.1 + 0.2, "0.30000000000000004"}, Case{1.0 / 3, "0.3333333333333333"},
                        Case{1e20, "100000000000000000000"}, Case{1e21, "1e+21"}, Case{1e-6, "0.000001"},
                        Case{2.5e-7, "2.5e-07"}, Case{-1.7976931348623157e308, "-1.7976931348623157e+308"}})
    EXPECT_EQ(plainDecimal(c.value), c.text) << c.text;
}

using Copying = WorksheetFixture;

TEST_F(Copying, AltCCopiesTheResultAfterTheCurrentLine) {
  type(line("+", "1250.50", "rent") + line("+", "113.83"));
  type("<Alt-C>");
  EXPECT_EQ(driver.screen().clipboard(), "1364.33");
  EXPECT_EQ(message(), "Copied 1364.33 to the clipboard.");
  EXPECT_EQ(colours(25, 1), "3,0");
  // The message goes with the next key, which acts as usual.
  type("<Up><Up>");
  EXPECT_EQ(statusLine(), "");
  EXPECT_EQ(cursor().line, 0);
  type("<Alt-C>");
  EXPECT_EQ(driver.screen().clipboard(), "1250.5");
  EXPECT_EQ(driver.screen().clipboardCopies(), 2u);
}

// The label's byte 0x82 leaves as UTF-8. SQRT has no number, yet its tabs stay so that the columns
// line up, and the heading is not among the 3 lines counted.
TEST_F(Copying, AltTCopiesTheWholeTapeAsTabSeparatedText) {
  type(line("+", "12.5", "caf\x82") + line("*", "4") + line("SQRT"));
  type("<Alt-T>");
  EXPECT_EQ(driver.screen().clipboard(),
            "operator\tnumber\tlabel\tresult\n"
            "+\t12.5\tcaf\xc3\xa9\t12.5\n"
            "*\t4\t\t50\n"
            "SQRT\t\t\t7.0710678118654755\n");
  EXPECT_EQ(message(), "Copied the tape (3 lines) to the clipboard.");
}

// A last line that holds only a label is not evaluated, and its own result
// slot keeps what it held (here nothing, as read from a file): the result
// window and both copies give the result the line carries from above.
TEST(ResultAfterALabelOnlyLine, IsTheOneAboveItInTheResultWindowAndTheCopies) {
  ParsedSessionFile parsed = parseSessionFile("Sumtrail session 1\n+\t5\t\n+\t3\t\n\t\tnote\n");
  ASSERT_TRUE(parsed.ok) << parsed.error;
  StartUp start;
  start.showIntro = false;
  start.sessionPath = "tape.st";
  start.resumed = std::move(parsed.contents);
  ProgramDriver driver;
  driver.start(std::move(start));
  ASSERT_EQ(driver.session().lastLine, 2);
  EXPECT_EQ(driver.text(18, 34, 47), "             8");
  driver.type("<C-End><Alt-C>");
  ASSERT_EQ(driver.session().cursor.line, 2);
  EXPECT_EQ(driver.screen().clipboard(), "8");
  driver.type("<Alt-T>");
  EXPECT_EQ(driver.screen().clipboard(),
            "operator\tnumber\tlabel\tresult\n"
            "+\t5\t\t5\n"
            "+\t3\t\t8\n"
            "\t\tnote\t8\n");
}

// The count of copies is checked because an empty clipboard text could also come from copying
// nothing but "".
TEST_F(Copying, AnEmptyTapeCopiesNothing) {
  type("<Alt-T>");
  EXPECT_EQ(driver.screen().clipboardCopies(), 0u);
  EXPECT_EQ(message(), "There is nothing to copy.");
}

}  // namespace
}  // namespace sumtrail::test
