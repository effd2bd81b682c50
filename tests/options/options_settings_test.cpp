// The choices of options page 1: angle unit, number format with its places,
// and labels; their pointers and what they redraw on the worksheet behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "options/options_fixture.h"

namespace sumtrail {
namespace {

using test::OptionsScreenFixture;
using OptionsSettings = OptionsScreenFixture;

// These count the lines of page 1 from 0, so line n is drawn on row n + 3; pointers() reports the
// same numbers.
constexpr int kDegrees = 1, kRadians = 2, kAutomatic = 5, kDecimal = 6, kScientific = 7, kLabelsOff = 9, kLabelsOn = 10;

// Both prompts end in a blank. message() drops trailing blanks, so the expected text goes through
// trimmed() before it is compared.
const char* const kDecimalPrompt = "How many places after decimal? (0-12): ";
const char* const kScientificPrompt = "How many places after decimal? (0-6): ";

struct PlacesCase {
  const char* name;
  int line;             // Decimal or Scientific notation
  const char* answer;   // keys typed at the prompt
  bool accepted;        // false: the prompt stands again, or Esc left it
  NumberFormat format;  // afterwards
  int places;           // afterwards
  const char* message;  // the message line of page 1 afterwards
};

void PrintTo(const PlacesCase& c, std::ostream* os) { *os << c.name; }

class PlacesAnswers : public OptionsScreenFixture, public ::testing::WithParamInterface<PlacesCase> {};

TEST_P(PlacesAnswers, AreAcceptedOnlyInRange) {
  const PlacesCase& c = GetParam();
  enterOnLine(c.line, c.answer);
  EXPECT_EQ(settings().numberFormat, c.format);
  EXPECT_EQ(settings().places, c.places);
  EXPECT_EQ(message(1), trimmed(c.message));
  const int inForce = c.accepted ? c.line : kAutomatic;
  EXPECT_EQ(pointers(), "1 " + std::to_string(inForce) + " 10 ");
  // The options screen still reads its keys (or the prompt its answer).
  EXPECT_FALSE(driver.exited());
  EXPECT_EQ(driver.screen().visiblePage(), 1);
}

constexpr auto D = NumberFormat::Decimal, S = NumberFormat::Scientific, A = NumberFormat::Automatic;

// 12 and 13, and 6 and 7, stand on either side of the two limits. A leading zero is accepted (07
// gives 7), but a letter, a leading blank or an empty answer is refused and leaves format and
// places as they were. DecimalAgainThen9 shows that the prompt goes on after a refusal: 99 is
// turned down and the 9 typed next is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacesAnswers,
    ::testing::Values(PlacesCase{"Decimal5", kDecimal, "5<Enter>", true, D, 5, ""},
                      PlacesCase{"Decimal12", kDecimal, "12<Enter>", true, D, 12, ""},
                      PlacesCase{"Decimal0", kDecimal, "0<Enter>", true, D, 0, ""},
                      PlacesCase{"Decimal07", kDecimal, "07<Enter>", true, D, 7, ""},
                      PlacesCase{"Decimal13", kDecimal, "13<Enter>", false, A, 5, kDecimalPrompt},
                      PlacesCase{"Decimal1x", kDecimal, "1x<Enter>", false, A, 5, kDecimalPrompt},
                      PlacesCase{"DecimalX1", kDecimal, "x1<Enter>", false, A, 5, kDecimalPrompt},
                      PlacesCase{"DecimalBlank", kDecimal, " 3<Enter>", false, A, 5, kDecimalPrompt},
                      PlacesCase{"DecimalEmpty", kDecimal, "<Enter>", false, A, 5, kDecimalPrompt},
                      PlacesCase{"DecimalEsc", kDecimal, "4<Esc>", false, A, 5, ""},
                      PlacesCase{"DecimalAgainThenEsc", kDecimal, "13<Enter><Esc>", false, A, 5, ""},
                      PlacesCase{"DecimalAgainThen9", kDecimal, "99<Enter>9<Enter>", true, D, 9, ""},
                      PlacesCase{"Scientific0", kScientific, "0<Enter>", true, S, 0, ""},
                      PlacesCase{"Scientific6", kScientific, "6<Enter>", true, S, 6, ""},
                      PlacesCase{"Scientific7", kScientific, "7<Enter>", false, A, 5, kScientificPrompt},
                      PlacesCase{"ScientificLetter", kScientific, "a<Enter>", false, A, 5, kScientificPrompt},
                      PlacesCase{"ScientificEmpty", kScientific, "<Enter>", false, A, 5, kScientificPrompt},
                      PlacesCase{"ScientificEsc", kScientific, "<Esc>", false, A, 5, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsSettings, APromptAskedAgainStartsWithAnEmptyAnswer) {
  enterOnLine(kDecimal, "13<Enter>");
  // The prompt is 39 cells long, so the answer begins in column 40. The refused 13 stood in
  // columns 40 and 41; these must be blank again and the cursor back in column 40.
  EXPECT_EQ(driver.text(25, 1, 42, 1), std::string(kDecimalPrompt) + "   ");
  EXPECT_EQ(driver.colours(25, 1, 1), "3,0");
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{25, 40}));
}

TEST_F(OptionsSettings, TheNumberWindowsBehindFollowTheFormat) {
  driver.type("+<Enter>100<Enter><Enter>STR1<Enter>");
  const auto result = [&] { return driver.text(18, 34, 47, 0); };
  const auto memory1 = [&] { return driver.text(18, 1, 14, 0); };
  ASSERT_EQ(result(), "           100");

  enterOnLine(kScientific, "0<Enter>");
  EXPECT_EQ(result(), "        1E+002");
  EXPECT_EQ(memory1(), "        1E+002");
  EXPECT_EQ(driver.screen().activePage(), 1) << "drawn on page 0 behind the options page";

  // The highlight stayed on Scientific notation, so one Up reaches Decimal.
  driver.type("<Up><Enter>2<Enter>");  // Decimal
  EXPECT_EQ(result(), "        100.00");
  EXPECT_EQ(memory1(), "        100.00");
  EXPECT_EQ(pointers(), "1 6 10 ");

  driver.type("<Up><Enter>");  // Automatically pick best
  EXPECT_EQ(result(), "           100");
  EXPECT_EQ(message(1), "Automatic number formatting has been turned on.");
  EXPECT_EQ(settings().places, 2) << "Automatic keeps the places";
  EXPECT_EQ(pointers(), "1 5 10 ");

  // The places are still 2 from the Decimal answer, but choosing a format asks for them again
  // instead of reusing them.
  driver.type("<Down><Down><Enter>");  // Scientific notation asks for its places again
  EXPECT_EQ(message(1), trimmed(kScientificPrompt));
}

// Every move of the format pointer takes the old one away, whichever format
// was in force.
TEST_F(OptionsSettings, TheFormatPointerFollowsEveryChoice) {
  // pointers() lists each "<" it finds, so an old pointer left behind would show up as an extra
  // number, as in "1 5 7 10 ". The sequence first chooses the format already in force, then makes
  // all six changes between the three lines: 5 to 7, 7 to 6, 6 to 7, 7 to 5, 5 to 6 and 6 to 5.
  driver.type("<F1>" + down(kAutomatic));
  driver.type("<Enter>");
  EXPECT_EQ(pointers(), "1 5 10 ");
  driver.type("<Down><Down><Enter>3<Enter>");
  EXPECT_EQ(pointers(), "1 7 10 ");
  driver.type("<Up><Enter>3<Enter>");
  EXPECT_EQ(pointers(), "1 6 10 ");
  driver.type("<Down><Enter>3<Enter>");
  EXPECT_EQ(pointers(), "1 7 10 ");
  driver.type("<Up><Up><Enter>");
  EXPECT_EQ(pointers(), "1 5 10 ");
  driver.type("<Down><Enter>3<Enter><Up><Enter>");
  EXPECT_EQ(pointers(), "1 5 10 ");
}

class AngleChoice : public OptionsScreenFixture {
 protected:
  // 90, then SIN: 1 in degrees, with the cursor in the label column of SIN.
  AngleChoice() { driver.type("+<Enter>90<Enter><Enter>SIN<Enter>"); }
  double sine() { return session().lines.result(1); }
};

TEST_F(AngleChoice, DegreesInForceIsOnlyConfirmed) {
  ASSERT_DOUBLE_EQ(sine(), 1.0);
  session().lines.result(1) = 42.0;  // a recalculation would put 1 back
  enterOnLine(kDegrees);
  EXPECT_EQ(sine(), 42.0);
  EXPECT_EQ(message(1), "Angles are in degrees.");
  EXPECT_EQ(driver.colours(25, 1, 1), "3,0");
  EXPECT_EQ(pointers(), "1 5 10 ");
}

TEST_F(AngleChoice, ChangingTheUnitRecalculatesAndRedrawsTheTraceWindow) {
  driver.type("<F2>");  // the intermediate result of the SIN line
  ASSERT_EQ(driver.text(20, 34, 47, 0), "             1");

  enterOnLine(kRadians);
  EXPECT_EQ(settings().angleUnit, AngleUnit::Radians);
  // The sine of 90 radians is about 0.894, far enough from the 1 of 90 degrees that a missed
  // recalculation cannot pass.
  EXPECT_NEAR(sine(), std::sin(90.0), 1e-15);
  EXPECT_NE(driver.text(18, 34, 47, 0), "             1");
  // The two windows are compared with each other, so the test does not depend on how many digits
  // the automatic format shows.
  EXPECT_EQ(driver.text(20, 34, 47, 0), driver.text(18, 34, 47, 0)) << "the trace window follows";
  EXPECT_EQ(message(1), "Angles are in radians.");
  EXPECT_EQ(pointers(), "2 5 10 ");

  driver.type("<Up><Enter>");
  EXPECT_EQ(settings().angleUnit, AngleUnit::Degrees);
  EXPECT_DOUBLE_EQ(sine(), 1.0);
  EXPECT_EQ(driver.text(18, 34, 47, 0), "             1");
  EXPECT_EQ(driver.text(20, 34, 47, 0), "             1");
  EXPECT_EQ(pointers(), "1 5 10 ");
}

TEST_F(OptionsSettings, LabelsOffSendsEnterFromTheNumberToTheNextLine) {
  enterOnLine(kLabelsOff);
  EXPECT_FALSE(settings().labelsOn);
  EXPECT_EQ(message(1), "Labeling has been turned off.");
  EXPECT_EQ(pointers(), "1 5 9 ");
  driver.type("<Esc>+<Enter>5<Enter>");
  EXPECT_EQ(session().cursor.line, 1);
  EXPECT_EQ(session().cursor.column, Column::Operator);

  driver.type("<F1><Down><Enter>");  // the highlight stayed on Off
  EXPECT_TRUE(settings().labelsOn);
  EXPECT_EQ(message(1), "Labeling has been turned on.");
  EXPECT_EQ(pointers(), "1 5 10 ");
}

}  // namespace
}  // namespace sumtrail
