// One pasted line at a time: signs, operators, thousands separators, labels
// and what is no line at all; and the splitting of a paste into lines.
#include "worksheet/pasted_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sumtrail::test {
namespace {

struct LineCase {
  const char* name;
  const char* pasted;  // UTF-8
  // Operator TAB number TAB label (code page 437) of the line it gives;
  // "empty" for a line that is skipped without counting, "refused" for one
  // that is skipped and counted.
  const char* gives;
};

std::string outcome(const PastedLine& p) {
  switch (p.kind) {
    case PastedLine::Kind::Empty:
      return "empty";
    case PastedLine::Kind::Refused:
      return "refused";
    case PastedLine::Kind::Line:
      break;
  }
  return std::string(p.texts.op.data()) + "\t" + p.texts.number.data() + "\t" + p.texts.label.data();
}

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class PastedLineReading : public ::testing::TestWithParam<LineCase> {};

TEST_P(PastedLineReading, GivesTheLineTheCellsWouldHold) {
  EXPECT_EQ(outcome(parsePastedLine(GetParam().pasted)), GetParam().gives) << GetParam().pasted;
}

const LineCase kLineCases[] = {
    // Signs.
    {"PlainNumberIsAdded", "1250.50", "+\t1250.50\t"},
    {"LeadingMinusSubtracts", "-80.11", "-\t80.11\t"},
    {"LeadingPlusAdds", "+20", "+\t20\t"},
    {"UnicodeMinusSubtracts",
     "\xe2\x88\x92"
     "5",
     "-\t5\t"},
    {"BlanksAtBothEndsGo", " \t 42 \t ", "+\t42\t"},
    // An operator that takes a number, with a blank or TAB before the number.
    {"OperatorAndBlank", "* 3", "*\t3\t"},
    {"OperatorAndTab", "/\t4", "/\t4\t"},
    {"MinusOperatorWithANegativeNumber", "- -5", "-\t-5\t"},
    {"SmallLettersAndInnerBlank", "binom co 5", "BINOM CO\t5\t"},
    {"PoissonTakesANumber", "Poisson 2.5", "POISSON\t2.5\t"},
    {"SeveralBlanksAfterTheOperator", "^    2", "^\t2\t"},
    {"PercentOperators", "+% 19", "+%\t19\t"},
    {"NetOfTaxInSmallLetters", "net% 19", "NET%\t19\t"},
    {"RoundTakesItsPlaces", "Round 2", "ROUND\t2\t"},
    {"PercentSignAloneIsAnOperator", "% 10", "%\t10\t"},
    {"TotalIsNoOperatorHere", "TOTAL 5", "refused"},
    {"OperatorWithoutBlankIsNoOperator", "*5", "refused"},
    {"FunctionIsNoOperatorHere", "SQRT 9", "refused"},
    {"StoreIsNoOperatorHere", "STR1 5", "refused"},
    {"FunctionAlone", "sqrt", "refused"},
    {"WordAlone", "Balance", "refused"},
    {"OperatorAlone", "+", "refused"},
    // Numbers as the number cell takes them.
    {"ExponentInSmallLetters", "1.5e3", "+\t1.5E3\t"},
    {"MemoryReference", "m3 food", "+\tM3\tfood"},
    {"PointOnly", ".", "refused"},
    {"LongerThanTheCell", "123456789012.345", "refused"},
    {"JustFitsTheCell", "12345678901.23", "+\t12345678901.23\t"},
    {"CurrencySignIsNoNumber", "$5", "refused"},
    {"LetterInTheNumber", "12abc", "refused"},
    // Thousands separators.
    {"Commas", "1,234.50", "+\t1234.50\t"},
    {"ManyCommas", "-1,234,567.8", "-\t1234567.8\t"},
    {"Blanks", "1 234.50", "+\t1234.50\t"},
    {"NoBreakSpaces",
     "12\xc2\xa0"
     "345\xe2\x80\xaf"
     "678",
     "+\t12345678\t"},
    {"CommaAfterTheOperator", "* -1,000", "*\t-1000\t"},
    {"MixedSeparatorsStopTheNumber", "1,234 567", "+\t1234\t567"},
    {"DecimalCommaIsNoNumber", "12,5", "refused"},
    {"TwoDigitGroupIsNoNumber", "1,234,56", "refused"},
    {"FourDigitsBeforeABlankStartTheLabel", "1234 567", "+\t1234\t567"},
    {"FourDigitGroupStartsTheLabel", "1 2345", "+\t1\t2345"},
    // Labels.
    {"LabelAfterATab", "+\t1250.50\trent", "+\t1250.50\trent"},
    {"LabelAfterBlanks", "-80.11   Electric bill", "-\t80.11\tElectric bill"},
    {"FurtherColumnsAreNoPartOfTheLabel", "5\tRent\tJanuary", "+\t5\tRent"},
    {"EmptyLabelColumn", "5\t\t5", "+\t5\t"},
    {"LabelCutToFifteen", "7 A label much longer than fifteen", "+\t7\tA label much lo"},
    {"LabelInCodePage437",
     "3 caf\xc3\xa9 \xe2\x82\xac"
     "ok",
     "+\t3\tcaf\x82 ok"},
    {"ControlsDroppedFromTheLabel",
     "3 a\x01"
     "b\x1b"
     "c",
     "+\t3\tabc"},
    {"LabelOfTheSessionFileKeepsItsWords", "-\tM3\t  food", "-\tM3\tfood"},
    // Nothing at all.
    {"EmptyLine", "", "empty"},
    {"BlanksOnly", " \t \xc2\xa0", "empty"},
    {"ControlsOnly", "\x1b\x0c", "empty"},
    {"BrokenUtf8IsNoNumber", "1\xff", "refused"},
};

INSTANTIATE_TEST_SUITE_P(Table, PastedLineReading, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PastedText, SplitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(pastedTextLines("a\nb\r\nc\rd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
  EXPECT_EQ(pastedTextLines("a\r\n\r\nb\n"), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_EQ(pastedTextLines("\n"), (std::vector<std::string_view>{""}));
  EXPECT_TRUE(pastedTextLines("").empty());
}

}  // namespace
}  // namespace sumtrail::test
