// The shape every help page must keep, whatever its wording: its number of
// lines, its "Pg" line, its headings with their underlines, the operator
// lists and the width of every line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_text.h"

namespace sumtrail::test {
namespace {

// One expected page. linesShown is compared with the page's lineCount, and each slot from that
// index on must then be empty, so the two checks together pin down where the text ends.
struct PageShape {
  int number;
  int linesShown;
  std::vector<std::string> headings;  // in order, sub-headings included
};

// A row finds its page by its number, not by its place here. An empty heading list is a check too:
// headingsOf() must then return nothing, so an underline added to page 2 fails until it is listed.
// Headings go in without their indent, which headingsOf() cuts off.
const std::vector<PageShape> kShapes = {
    {1, 23, {"INSTRUCTIONS", "Using These Help Screens", "Getting Started With an Easy Example"}},
    {2, 25, {}},
    {3, 25, {}},
    {4, 25, {}},
    {5, 25, {"Correcting Mistakes", "The Label Column"}},
    {6, 25, {"Another Sample Problem"}},
    {7, 25, {"Moving Around the Screen"}},
    {8, 25, {"How to Exit Sumtrail", "More About the Label Column", "The Options Screen"}},
    {9, 25, {}},
    {10, 25, {}},
    {11, 22, {}},
    {12, 25, {"Storing Numbers in the Memories"}},
    {13, 25, {"Looking at Intermediate Results", "Ending a Session Without Exiting Sumtrail"}},
    {14, 25, {"Deleting, Undeleting, and Inserting Lines"}},
    {15, 25, {"Saving a Session or Resuming a Saved Session", "Unsaved Work Is Kept", "Printing a Session"}},
    {16, 25, {"Keys Which Have a Special Meaning to Sumtrail", "CTRL A", "CTRL D"}},
    {17, 25, {"CTRL G", "CTRL S", "CTRL U", "CTRL Z, CTRL Y"}},
    {18, 25, {"PASTING, COPYING AND THE MOUSE", "ESC, CTRL C", "F1", "F2"}},
    {19, 25, {"F3", "Sumtrail Operators"}},
    {20, 25, {}},
    {21, 16, {}},
    {22, 25, {"Adding-machine keys"}},
};

const std::vector<std::string> kShortList = {
    " +         - addition",
    " -         - subtraction",
    " /         - division",
    " *         - multiplication",
    " ^         - raise to a power",
    " CLEAR     - sets result to zero",
    " 1/X       - reciprocal (1 divided by current result)",
    " STRn      - store in memory number n, where n is a number from 1 to 10",
    " ZAP       - replaces the current session with a new blank session",
};

// These 22 strings are screen lines, not operators: BINOM CO takes three, EXP and Jn two each. The
// count matters because the test adds it to the block's start to find where page 20 ends.
const std::vector<std::string> kListToLn = {
    " +         - addition",
    " -         - subtraction",
    " /         - division",
    " *         - multiplication",
    " ^         - raise to a power",
    " ABS       - absolute value",
    " ARCCOS    - inverse cosine",
    " ARCSIN    - inverse sine",
    " ARCTAN    - inverse tangent",
    " BINOM CO  - binomial coefficient from statistics and algebra.  Enter larger",
    "             number first, then on next line enter BINOM CO operator, then",
    "             on same line enter smaller number.",
    " CLEAR     - sets result to zero",
    " COS       - cosine",
    " COSH      - hyperbolic cosine",
    " CUBEROOT  - cube root",
    " EXP       - raises the mathematical constant e to the power of the current",
    "             result",
    " !         - factorial",
    " Jn        - Bessel function of 1st kind of order n, where n is a number from 0",
    "             to 99",
    " LN        - natural log (base = e)",
};

// Fifteen lines, which with the "Pg" line above them make up the 16 that kShapes gives page 21, so
// nothing may stand before LOG or after ZAP.
const std::vector<std::string> kListFromLog = {
    " LOG       - common log (base = 10)",
    " 1/X       - reciprocal (1 divided by current result)",
    " POISSON   - The Poisson distribution from statistics.  Gives the probability",
    "             of the current result (result must be a whole number).  The",
    "             Poisson parameter is entered as the number following the POISSON",
    "             operator on the same line.",
    " SIN       - sine",
    " SINH      - hyperbolic sine",
    " SQRT      - square root",
    " STRn      - store in memory number n, where n is a number from 1 to 10",
    " TAN       - tangent",
    " TANH      - hyperbolic tangent",
    " Yn        - Bessel function of 2nd kind of order n, where n is a number from 0",
    "             to 9",
    " ZAP       - replaces the current session with a new blank session",
};

// Needs at least one blank, then dashes up to the end of the line. "   ---" passes; "---" fails
// because text is 0; a list line such as " -         - subtraction" fails at the blank after its
// first dash; an empty or blank line fails because it holds nothing but blanks.
bool isUnderline(const std::string& line) {
  const std::size_t text = line.find_first_not_of(' ');
  return text != std::string::npos && text > 0 && line.find_first_not_of('-', text) == std::string::npos;
}

// Every heading on a page: a line followed by its underline, which has the
// heading's leading blanks and one "-" for each of its characters. A stray
// underline under a line that does not match is reported as "?" + that line.
std::vector<std::string> headingsOf(const HelpPage& page) {
  std::vector<std::string> found;
  for (std::size_t k = 2; k < page.lines.size(); ++k) {
    const std::string& under = page.lines[k];
    if (!isUnderline(under)) continue;
    const std::string& above = page.lines[k - 1];
    const std::size_t indent = under.find('-');
    // Equal sizes plus equal indents leave one dash for each character. For "  F1" over "  --"
    // both sizes are 4 and both indents 2, so "F1" is returned. A blank line above gives npos,
    // which cannot equal indent, and ends up as a "?" entry.
    const bool matches = above.size() == under.size() && above.find_first_not_of(' ') == indent;
    found.push_back(matches ? above.substr(indent) : "?" + above);
  }
  return found;
}

// Where the lines of `block` stand one after another on the page, or -1.
int findBlock(const HelpPage& page, const std::vector<std::string>& block) {
  // The bound is written as a sum because the sizes are unsigned: page.lines.size() - block.size()
  // would wrap round for a block longer than the page. Such a block skips the loop and gives -1.
  for (std::size_t start = 0; start + block.size() <= page.lines.size(); ++start) {
    bool all = true;
    for (std::size_t i = 0; i < block.size() && all; ++i) all = page.lines[start + i] == block[i];
    if (all) return static_cast<int>(start);
  }
  return -1;
}

TEST(HelpText, EveryPageKeepsItsShape) {
  // The loop below visits only the pages listed in kShapes, so without this a newly added page
  // would go unchecked.
  ASSERT_EQ(static_cast<int>(kShapes.size()), kHelpPageCount);
  for (const PageShape& shape : kShapes) {
    SCOPED_TRACE("help page " + std::to_string(shape.number));
    const HelpPage& page = helpPage(shape.number);
    EXPECT_EQ(page.lineCount, shape.linesShown);
    // An ASSERT, since the lines after it index page.lines directly; a failure ends the whole
    // test, not just this page.
    ASSERT_EQ(page.lines.size(), static_cast<std::size_t>(kHelpLineSlots)) << "more lines than a page has";

    const std::string pg = "Pg " + std::to_string(shape.number);
    // The number ends in column 80: page 7 has 76 blanks before "Pg 7", page 12 has 75 before "Pg
    // 12".
    EXPECT_EQ(page.lines[0], std::string(80 - pg.size(), ' ') + pg);

    for (std::size_t k = static_cast<std::size_t>(shape.linesShown); k < page.lines.size(); ++k)
      EXPECT_EQ(page.lines[k], "") << "line " << k + 1 << " lies past the lines shown";

    EXPECT_EQ(headingsOf(page), shape.headings);

    for (std::size_t k = 0; k < page.lines.size(); ++k) {
      const std::string& line = page.lines[k];
      EXPECT_LE(line.size(), 80u) << "line " << k + 1;
      // Bytes below 32 would show as the code page's symbols, not as text.
      for (char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 32u) << "line " << k + 1;
    }
  }
}

TEST(HelpText, TheFirstPageIsHeadedInstructions) {
  // headingsOf() drops the indent, so the place is checked here: 34 blanks on each side of 12
  // letters fill 80 columns.
  EXPECT_EQ(helpPage(1).lines[1], std::string(34, ' ') + "INSTRUCTIONS");
}

TEST(HelpText, TheOperatorListsStandAsGiven) {
  EXPECT_GE(findBlock(helpPage(19), kShortList), 0) << "the short list on page 19";
  const int onPage20 = findBlock(helpPage(20), kListToLn);
  EXPECT_GE(onPage20, 0) << "the complete list from + to LN on page 20";
  EXPECT_EQ(onPage20 + static_cast<int>(kListToLn.size()), kHelpLineSlots) << "page 20 ends with LN";
  EXPECT_EQ(findBlock(helpPage(21), kListFromLog), 1) << "page 21 holds the list from LOG to ZAP alone";
  EXPECT_NE(findBlock(helpPage(20), {" Now, here is the complete list:"}), -1);
}

TEST(HelpText, TheAddingMachinePageListsItsKeysWithTheirExamples) {
  const HelpPage& page = helpPage(22);
  for (const char* op : {" %         - ", " +%        - ", " -%        - ", " NET%      - ", " ROUND     - ",
                         " TOTAL     - ", " GT        - "}) {
    bool found = false;
    // rfind() with position 0 can match only at the start of the line, so an operator named in the
    // middle of some explanation does not count.
    for (const std::string& line : page.lines) found = found || line.rfind(op, 0) == 0;
    EXPECT_TRUE(found) << '"' << op << "\" starts a line of the list";
  }
  std::string text;
  for (const std::string& line : page.lines) text += line + "\n";
  EXPECT_NE(text.find("200 +% 10 gives 220"), std::string::npos);
  EXPECT_NE(findBlock(page, {"   TOTAL                                    100",
                             "      GT                 both               320"}),
            -1)
      << "the example tape ends in its grand total";
  // The operator pages' index points to it.
  EXPECT_NE(findBlock(helpPage(19), {" The complete list follows on pages 20 and 21, the adding-machine keys on 22."}),
            -1);
}

}  // namespace
}  // namespace sumtrail::test
