/*
 * Checks the exact text that listingText makes of a stored tape and the print settings. A test
 * fills the session from a literal tape, sets columns, spacing or page values directly in the
 * print set-up and compares the whole string, so blanks, line ends and form feeds count as much as
 * the figures. Results are given with the tape, not computed, and no screen or printer is
 * involved. The paging tests use a second fixture that adds titles, headers and a ten-line page.
 */
#include "print/listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/listing_fixture.h"

namespace sumtrail::test {
namespace {

// The worked example: a bank balance less an electric bill.
const std::vector<TapeLine> kBills = {
    {"+", "525.20", "Bank balance", 525.2},
    {"-", "80.11", "Electric Bill", 445.09},
};

// listing() reads whatever the three members hold at the call, so use() and choose() may come in
// either order before it.
class Listing : public ::testing::Test {
 protected:
  Listing() {
    initSettings(settings);
    initPrintSetup(print);
  }

  void use(const std::vector<TapeLine>& tape) { fillSession(session, tape); }
  void choose(const char* subtotals, const char* labels, const char* spacer = "  ") {
    setFixed(print.subtotalsColumn, subtotals);
    setFixed(print.labelsColumn, labels);
    setFixed(print.spacer, spacer);
  }
  std::string listing(Paging paging = Paging::Pages) { return listingText(session, settings, print, paging); }

  Session session;
  Settings settings;
  PrintSetup print;
};

// Columns are operator 1, number 6, result 6 and label 13 wide, with two blanks between them. The
// result 525.2 is padded on the left to six places, the label on the right to thirteen. The rule
// and the final result stand under the number column, not under the results.
TEST_F(Listing, TheWorkedExampleWithSubtotalsAndLabelsOnTheRight) {
  use(kBills);
  choose("Y", "R");
  EXPECT_EQ(listing(),
            "\n\n"
            "   525.20   525.2  Bank balance \n"
            "-   80.11  445.09  Electric Bill\n"
            "   ------\n"
            "   445.09\n"
            "\f");
}

struct LayoutCase {
  const char* subtotals;
  const char* labels;
  std::vector<std::string> lines;  // data lines, separator, final result
};

// With spacing 1 and labels on the left, the closing lines are indented by label 13, gap 1,
// operator 1 and gap 1, which is 16 blanks.
TEST_F(Listing, EachOfTheSixLayoutsPutsTheColumnsInItsOrder) {
  const std::vector<LayoutCase> cases = {
      {"N", "N", {"  525.20", "-  80.11", "  ------", "  445.09"}},
      {"N",
       "L",
       {"Bank balance    525.20", "Electric Bill -  80.11", "                ------", "                445.09"}},
      {"N", "R", {"  525.20 Bank balance ", "-  80.11 Electric Bill", "  ------", "  445.09"}},
      {"Y", "N", {"  525.20  525.2", "-  80.11 445.09", "  ------", "  445.09"}},
      {"Y",
       "L",
       {"Bank balance    525.20  525.2", "Electric Bill -  80.11 445.09", "                ------",
        "                445.09"}},
      {"Y", "R", {"  525.20  525.2 Bank balance ", "-  80.11 445.09 Electric Bill", "  ------", "  445.09"}},
  };
  use(kBills);
  for (const LayoutCase& c : cases) {
    choose(c.subtotals, c.labels, " ");
    std::string expected = "\n\n";
    for (const std::string& line : c.lines) expected += line + "\n";
    EXPECT_EQ(listing(), expected + "\f") << "subtotals " << c.subtotals << ", labels " << c.labels;
  }
}

// STR1 makes the operator column four wide, and shorter operators are set to its right. The number
// column is two wide, so the line without a number is 4 + 1 + 2 = 7 places, kept to its full width
// with blanks.
TEST_F(Listing, ALonePlusPrintsBlankOnlyOnTheFirstLineAndAMissingNumberAsBlanks) {
  use({{"+", "4", "", 4}, {"+", "16", "", 20}, {"STR1", "", "", 20}});
  choose("N", "N", " ");
  EXPECT_EQ(listing(Paging::OnePage),
            "\n\n"
            "      4\n"
            "   + 16\n"
            "STR1   \n"
            "     --\n"
            "     20\n");
}

// The numbers are five digits wide but the result has ten, so the column and the rule under it
// grow to ten places.
TEST_F(Listing, AFinalResultWiderThanEveryNumberWidensTheNumberColumn) {
  use({{"+", "99999", "", 99999}, {"*", "99999", "", 9999800001.0}});
  choose("N", "N", " ");
  EXPECT_EQ(listing(Paging::OnePage),
            "\n\n"
            "       99999\n"
            "*      99999\n"
            "  ----------\n"
            "  9999800001\n");
}

// The evaluation does not reach a last line of a label alone, whose slot
// keeps what it held: the final result is the one the line carries.
TEST_F(Listing, AfterALastLineOfALabelAloneTheFinalResultIsTheOneAboveIt) {
  // The label is not shown, yet its line still prints, as three blanks: operator, gap and number.
  // A final result taken from the last slot would be 0 instead of 8.
  use({{"+", "5", "", 5}, {"+", "3", "", 8}, {"", "", "note", 0}});
  choose("N", "N", " ");
  EXPECT_EQ(listing(Paging::OnePage),
            "\n\n"
            "  5\n"
            "+ 3\n"
            "   \n"
            "  -\n"
            "  8\n");
}

TEST_F(Listing, WithoutLabelsOnAnyLineTheLabelColumnIsLeftOut) {
  use({{"+", "7", "", 7}});
  choose("N", "L", " ");
  EXPECT_EQ(listing(Paging::OnePage), "\n\n  7\n  -\n  7\n");
}

// The blank second title and first header take no line at all, while the two empty lines between
// titles and headers stay.
TEST_F(Listing, TitlesAndHeadersStandAboveTheColumnsWithTheirTrailingBlanks) {
  use(kBills);
  choose("N", "N", " ");
  setFixed(print.title1, printLine("March"));
  setFixed(print.header2, printLine("  Amount"));
  EXPECT_EQ(listing(Paging::OnePage), printLine("March") + "\n\n\n" + printLine("  Amount") +
                                          "\n"
                                          "  525.20\n"
                                          "-  80.11\n"
                                          "  ------\n"
                                          "  445.09\n");
}

// Runs after the base constructor, so these values replace the initial ones. Two titles, two empty
// lines and two headers make a heading of six lines.
class PagedListing : public Listing {
 protected:
  PagedListing() {
    choose("N", "N", " ");
    setFixed(print.title1, printLine("T1"));
    setFixed(print.title2, printLine("T2"));
    setFixed(print.header1, printLine("H1"));
    setFixed(print.header2, printLine("H2"));
    setFixed(print.linesPerPage, " 10");
  }

  // Lines "* 1" .. "* n", whose results count up.
  void countTo(int n) {
    // The operator is a times sign because a plus would print blank on the first line, and data()
    // could not describe that line like the others. No more than nine lines can be made, one for
    // each entry of digits.
    std::vector<TapeLine> tape;
    for (int i = 0; i < n; ++i) tape.push_back({"*", digits[static_cast<std::size_t>(i)], "", i + 1.0});
    use(tape);
  }

  // The six-line heading with the line end its titles and headers take.
  std::string heading() const {
    return printLine("T1") + "\n" + printLine("T2") + "\n\n\n" + printLine("H1") + "\n" + printLine("H2") + "\n";
  }
  static std::string data(int i) { return "* " + std::to_string(i) + "\n"; }

  const char* digits[9] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
};

TEST_F(PagedListing, ASixLineHeadingLeavesFourLinesOnATenLinePageEndedByAFormFeed) {
  countTo(9);
  EXPECT_EQ(listing(), heading() + data(1) + data(2) + data(3) + data(4) + "\f" +      //
                           heading() + data(5) + data(6) + data(7) + data(8) + "\f" +  //
                           heading() + data(9) + "  -\n  9\n\f");
}

TEST_F(PagedListing, ALastLineThatFillsThePageLeavesTheClosingLinesAloneOnTheNextPage) {
  countTo(8);
  EXPECT_EQ(listing(), heading() + data(1) + data(2) + data(3) + data(4) + "\f" +      //
                           heading() + data(5) + data(6) + data(7) + data(8) + "\f" +  //
                           heading() + "  -\n  8\n\f");
}

TEST_F(PagedListing, AFileWithoutPrinterControlRepeatsTheHeadingWithoutAnyFormFeed) {
  countTo(5);
  setFixed(print.destination, "C");
  EXPECT_EQ(listing(), heading() + data(1) + data(2) + data(3) + data(4) +  //
                           heading() + data(5) + "  -\n  5\n");
}

TEST_F(PagedListing, OnePageHasOneHeadingAndNoFormFeedEvenForTheFile) {
  countTo(9);
  setFixed(print.destination, "F");
  std::string expected = heading();
  for (int i = 1; i <= 9; ++i) expected += data(i);
  EXPECT_EQ(listing(Paging::OnePage), expected + "  -\n  9\n");
}

TEST_F(Listing, CodePageCharactersOfALabelBecomeUtf8WithoutChangingTheWidths) {
  // The label is split after \x9C because a hex escape takes in all the hex digits that follow,
  // and the 5 is one. Its four characters take six bytes in UTF-8, yet "tip" is padded to four
  // places: the width counts characters.
  use({{"+", "3",
        "\x9C"
        "5 \xAB",
        3},
       {"+", "1", "tip", 4}});
  choose("N", "R", " ");
  EXPECT_EQ(listing(Paging::OnePage),
            "\n\n"
            "  3 \u00A3"
            "5 \u00BD\n"
            "+ 1 tip \n"
            "  -\n"
            "  4\n");
}

}  // namespace
}  // namespace sumtrail::test
