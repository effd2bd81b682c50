// Where the cursor goes after an edit: the order of the cells, the refusals
// at the end of the worksheet, status messages that hold it on its line, and
// paging.
#include <string>
#include <vector>

#include "editing_fixture.h"

namespace sumtrail::test {
namespace {

struct Place {
  int line;
  Column column;
  friend bool operator==(const Place&, const Place&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Place& p) {
    return os << "line " << p.line << " column " << static_cast<char>(p.column);
  }
};

struct MoveCase {
  const char* name;
  const char* setup;  // typed from the fresh worksheet
  const char* keys;
  Place expected;
  bool labelsOn = true;
  const char* message = "";
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Movement : public WorksheetFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Movement, GoesWhereTheRulesSay) {
  const MoveCase& c = GetParam();
  driver.program().settings.labelsOn = c.labelsOn;
  type(c.setup);
  type(c.keys);
  EXPECT_EQ((Place{cursor().line, cursor().column}), c.expected);
  EXPECT_EQ(statusLine(), c.message);
}

constexpr auto O = Column::Operator;
constexpr auto N = Column::Number;
constexpr auto L = Column::Label;

// Two complete lines "+" "1"; the cursor then waits on the empty line 2.
constexpr const char* kTwo = "+<Enter>1<Enter><Enter>+<Enter>1<Enter><Enter>";
// The same, then the number of line 0 emptied: "Current line is incomplete."
// stands with the cursor in the label cell of line 0.
constexpr const char* kIncomplete = "+<Enter>1<Enter><Enter>+<Enter>1<Enter><Enter><Up><Up><Tab><BS><Enter>";

const MoveCase kMoveCases[] = {
    {"enter_after_a_binary_operator_goes_to_the_number", "", "+<Enter>", {0, N}},
    {"enter_after_the_number_goes_to_the_label", "+<Enter>", "5<Enter>", {0, L}},
    {"enter_after_the_number_without_labels_goes_down", "+<Enter>", "5<Enter>", {1, O}, false},
    {"enter_after_the_label_goes_down", "+<Enter>5<Enter>", "<Enter>", {1, O}},
    {"tab_walks_the_three_cells", "+<Enter>5<Enter><BackTab><BackTab>", "<Tab><Tab><Tab>", {1, O}},
    {"enter_on_the_empty_line_after_the_last_does_nothing", kTwo, "<Enter>", {2, O}},
    {"tab_on_the_empty_line_after_the_last_does_nothing", kTwo, "<Tab>", {2, O}},
    {"down_on_the_empty_line_after_the_last_does_nothing", kTwo, "<Down>", {2, O}},
    {"up_from_the_empty_line_goes_to_the_line_above", kTwo, "<Up>", {1, O}},
    {"down_from_an_operator_without_its_number_does_nothing", kTwo, "+<Enter><BackTab><Down>", {2, O}},
    {"down_from_a_complete_last_line_goes_to_the_empty_line", kTwo, "<Up><Down>", {2, O}},
    {"down_from_the_number_of_the_last_line_does_nothing", kTwo, "<Up><Tab><Down>", {1, N}},
    {"down_from_a_number_with_a_line_below", kTwo, "<Up><Up><Tab><Down>", {1, N}},
    {"down_from_a_label_when_the_next_number_is_filled", kTwo, "<Up><Up><Tab><Tab><Down>", {1, L}},
    {"down_from_the_last_label_does_nothing", kTwo, "<Up><Tab><Tab><Down>", {1, L}},
    {"backtab_from_an_operator_goes_to_the_label_above", kTwo, "<BackTab>", {1, L}},
    {"backtab_goes_to_the_label_above_without_labels", kTwo, "<BackTab>", {1, L}, false},
    {"backtab_from_the_label_goes_to_the_number", kTwo, "<BackTab><BackTab>", {1, N}},
    {"up_keeps_the_column", kTwo, "<Up><Tab><Up>", {0, N}},
    {"up_on_line_zero_does_nothing", kTwo, "<Up><Up><Up>", {0, O}},
    // With a status message standing the cursor may move within its line only.
    {"incomplete_line_is_reported_above_the_last",
     kTwo,
     "<Up><Up><Tab><BS><Enter>",
     {0, L},
     true,
     "Current line is incomplete."},
    {"incomplete_line_holds_enter_without_labels",
     kTwo,
     "<Up><Up><Tab><BS><Enter>",
     {0, N},
     false,
     "Current line is incomplete."},
    {"incomplete_line_allows_backtab_within_it",
     kIncomplete,
     "<BackTab><BackTab>",
     {0, O},
     true,
     "Current line is incomplete."},
    {"incomplete_line_allows_tab_from_the_operator",
     kIncomplete,
     "<BackTab><BackTab><Tab>",
     {0, N},
     true,
     "Current line is incomplete."},
    {"incomplete_line_holds_down",
     kIncomplete,
     "<BackTab><BackTab><Down>",
     {0, O},
     true,
     "Current line is incomplete."},
    {"incomplete_line_holds_enter_from_the_label", kIncomplete, "<Enter>", {0, L}, true, "Current line is incomplete."},
    {"incomplete_line_holds_up",
     kTwo,
     "+<Enter>1<Enter><Enter><Up><Up><Tab><BS><Enter><Up>",
     {1, L},
     true,
     "Current line is incomplete."},
    {"completing_the_line_clears_the_message_and_moves", kIncomplete, "<BackTab>7<Enter><Enter>", {1, O}},
    // Emptying the last number leaves the line being written: no message,
    // and Enter waits for the number.
    {"the_same_line_on_the_last_line_carries_no_message", kTwo, "<Up><Tab><BS><Enter>", {1, N}},
    // An operator that stands alone takes no number.
    {"enter_after_a_function_goes_to_the_label", "+<Enter>16<Enter><Enter>", "sqrt<Enter>", {1, L}},
    {"enter_after_a_function_without_labels_goes_down", "+<Enter>16<Enter>", "sqrt<Enter>", {2, O}, false},
    {"tab_after_a_function_goes_to_the_number", "+<Enter>16<Enter><Enter>", "sqrt<Tab>", {1, N}},
    {"a_function_with_a_number_is_invalid",
     "+<Enter>16<Enter><Enter>",
     "sqrt<Tab>9<Enter>",
     {1, L},
     true,
     "Current line is invalid."},
    {"down_from_a_label_onto_a_function_below", "+<Enter>16<Enter><Enter>sqrt<Enter><Up>", "<Down>", {1, L}},
    // Home and End: the first and the last cell of the line. A marked text
    // takes the first End for itself; in a label Home first goes to the
    // start of its text.
    {"home_from_the_number_goes_to_the_operator", kTwo, "<Up><Tab><Home>", {1, O}},
    {"home_in_the_operator_cell_does_nothing", kTwo, "<Up><Home>", {1, O}},
    {"end_first_keeps_a_marked_operator", kTwo, "<Up><End>", {1, O}},
    {"end_twice_goes_from_the_operator_to_the_label", kTwo, "<Up><End><End>", {1, L}},
    {"end_from_a_number_being_typed_goes_to_the_label", kTwo, "<Up><Tab>5<End>", {1, L}},
    {"end_without_labels_still_goes_to_the_label", kTwo, "<Up><Tab>5<End>", {1, L}, false},
    {"home_from_an_empty_label_goes_to_the_operator", kTwo, "<Up><Tab><Tab><Home>", {1, O}},
    {"home_in_a_label_goes_to_the_start_of_its_text_first", kTwo, "<Up><Tab><Tab>ab<Home>", {1, L}},
    {"home_twice_goes_from_a_label_to_the_operator", kTwo, "<Up><Tab><Tab>ab<Home><Home>", {1, O}},
    {"end_waits_for_the_number_of_an_operator_being_written", kTwo, "+<End>", {2, O}},
    {"end_after_a_function_goes_to_the_label", kTwo, "sqrt<End>", {2, L}},
    {"end_on_the_empty_line_after_the_last_does_nothing", kTwo, "<End>", {2, O}},
    {"home_and_end_move_within_an_incomplete_line",
     kIncomplete,
     "<Home><End><End>",
     {0, L},
     true,
     "Current line is incomplete."},
    // Ctrl-Home and Ctrl-End: the first and the last line of the tape, held
    // like the arrows by a status message.
    {"ctrl_home_goes_to_the_first_operator", kTwo, "<Up><Tab><C-Home>", {0, O}},
    {"ctrl_end_goes_to_the_last_line", kTwo, "<Up><Up><Tab><C-End>", {1, O}},
    {"ctrl_end_from_the_empty_line_after_the_last", kTwo, "<C-End>", {1, O}},
    {"ctrl_end_on_an_empty_tape_does_nothing", "", "<C-End>", {0, O}},
    {"ctrl_home_is_held_by_an_incomplete_line",
     kTwo,
     "+<Enter>1<Enter><Enter><Up><Up><Tab><BS><Enter><C-Home>",
     {1, L},
     true,
     "Current line is incomplete."},
    {"ctrl_end_is_held_by_an_incomplete_line",
     kTwo,
     "+<Enter>1<Enter><Enter><Up><Up><Tab><BS><Enter><C-End>",
     {1, L},
     true,
     "Current line is incomplete."},
    {"ctrl_home_within_the_first_line_is_no_move_off_it",
     kIncomplete,
     "<C-Home>",
     {0, O},
     true,
     "Current line is incomplete."},
};

INSTANTIATE_TEST_SUITE_P(Cases, Movement, ::testing::ValuesIn(kMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Paging = WorksheetFixture;

// Marked cells are black on light grey.
constexpr const char* kMarked = "0,7";

TEST_F(Paging, CountersFollowTheCursor) {
  EXPECT_EQ(text(1, 6, 23), "1 of 1            ");
  EXPECT_EQ(text(1, 64, 80), "1 of 1           ");
  type(ones(7));
  EXPECT_EQ(text(1, 6, 23), "8 of 8            ");
  EXPECT_EQ(text(1, 64, 80), "1 of 1           ");
  type("<Up><Up><Up><Up><Up>");
  EXPECT_EQ(text(1, 6, 23), "3 of 7            ");
}

TEST_F(Paging, TheFourteenthLineIsTheTopOfTheRightHalf) {
  type(ones(13));
  EXPECT_EQ(cursor().rowInPage, 13);
  EXPECT_EQ(colours(4, 42), kMarked);
  EXPECT_EQ(colours(16, 1), "7,0");
  type("<Up>");
  EXPECT_EQ(colours(16, 1), kMarked);
  EXPECT_EQ(colours(4, 42), "7,0");
  type("<Down>+<Enter>1<Enter><Up><BackTab><Down>");
  EXPECT_EQ(cursor().rowInPage, 13);
  EXPECT_EQ(colours(4, 51), kMarked);
  EXPECT_EQ(text(4, 42, 64), "       +              1");
}

TEST_F(Paging, RunningOffThePageTurnsIt) {
  type(ones(26));
  // The cursor on the empty first line of page 2, which the lines do not yet reach.
  EXPECT_EQ(cursor().page, 2);
  EXPECT_EQ(cursor().line, 26);
  EXPECT_EQ(text(1, 64, 80), "2 of 2           ");
  EXPECT_EQ(text(1, 6, 23), "27 of 27          ");
  EXPECT_EQ(text(4, 1, 39), std::string(39, ' '));
  EXPECT_EQ(colours(4, 1), kMarked);
  EXPECT_EQ(text(16, 42, 80), std::string(39, ' '));
  type("+<Enter>");
  EXPECT_EQ(driver.session().pageCount, 2);
  // Back over the page boundary: page 1 is drawn again, the cursor on its last line.
  type("<BackTab><Up>");
  EXPECT_EQ(cursor().page, 1);
  EXPECT_EQ(cursor().rowInPage, 25);
  EXPECT_EQ(colours(16, 42), kMarked);
  EXPECT_EQ(text(16, 42, 64), "       +              1");
  EXPECT_EQ(text(1, 64, 80), "1 of 2           ");
}

TEST_F(Paging, PageKeysLandOnTheFirstOperatorOfThePage) {
  type(ones(30));
  EXPECT_EQ(cursor().page, 2);
  type("<PgDn>");  // the last page: nothing
  EXPECT_EQ(cursor().line, 30);
  type("<PgUp>");
  EXPECT_EQ(cursor().line, 0);
  EXPECT_EQ(cursor().column, Column::Operator);
  EXPECT_EQ(text(1, 64, 80), "1 of 2           ");
  EXPECT_EQ(text(1, 6, 23), "1 of 30           ");
  type("<PgUp>");  // page 1: nothing
  EXPECT_EQ(cursor().line, 0);
  type("<Tab><Tab><PgDn>");
  EXPECT_EQ(cursor().line, 26);
  EXPECT_EQ(cursor().column, Column::Operator);
  EXPECT_EQ(colours(4, 1), kMarked);
  EXPECT_EQ(text(4, 1, 23), "       +              1");
  EXPECT_EQ(text(8, 1, 23), std::string(23, ' '));
}

TEST_F(Paging, CtrlHomeAndCtrlEndTurnToThePageOfTheirLine) {
  type(ones(30));  // the cursor on the empty line 31, page 2
  type("<C-Home>");
  EXPECT_EQ(cursor().line, 0);
  EXPECT_EQ(cursor().page, 1);
  EXPECT_EQ(text(1, 6, 17), "1 of 30     ");
  EXPECT_EQ(text(1, 64, 69), "1 of 2");
  EXPECT_EQ(text(4, 1, 23), "       +              1");
  EXPECT_EQ(colours(4, 1), kMarked);
  type("<C-End>");
  EXPECT_EQ(cursor().line, 29);
  EXPECT_EQ(cursor().page, 2);
  EXPECT_EQ(cursor().rowInPage, 3);
  EXPECT_EQ(text(1, 6, 17), "30 of 30    ");
  EXPECT_EQ(text(1, 64, 69), "2 of 2");
  EXPECT_EQ(text(8, 1, 23), std::string(23, ' '));  // line 30 of the page: none
  EXPECT_EQ(colours(7, 1), kMarked);
}

TEST_F(Paging, AStandingMessageHoldsThePageKeys) {
  type(ones(28) + "<Up><Up><Tab><BS><Enter>");  // line 26 incomplete
  ASSERT_EQ(message(), "Current line is incomplete.");
  type("<PgUp>");
  EXPECT_EQ(cursor().line, 26);
  type("<C-G>1<Enter>");
  EXPECT_EQ(cursor().line, 26);
  // The prompt cleared the line; the status still holds the cursor.
  EXPECT_EQ(message(), "");
  type("<BackTab>5<Enter>");
  EXPECT_EQ(cursor().column, Column::Label);
  EXPECT_EQ(message(), "");
}

struct GotoCase {
  const char* name;
  const char* keys;  // typed on line 30 (page 2 of 2)
  int line;          // where the cursor is afterwards
  const char* message = "";
};

void PrintTo(const GotoCase& c, std::ostream* os) { *os << c.name; }

class GotoPage : public WorksheetFixture, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoPage, MovesOnlyToAnotherExistingPage) {
  const GotoCase& c = GetParam();
  type(ones(30));
  type(c.keys);
  EXPECT_EQ(cursor().line, c.line);
  EXPECT_EQ(statusLine(), c.message);
}

const GotoCase kGotoCases[] = {
    {"page_one", "<C-G>1<Enter>", 0},
    {"nothing_typed", "<C-G><Enter>", 30},
    {"page_zero", "<C-G>0<Enter>", 30},
    {"the_current_page", "<C-G>2<Enter>", 30},
    {"beyond_the_last_page", "<C-G>3<Enter>", 30},
    {"too_many_digits_for_a_page", "<C-G>65537<Enter>", 30},
    {"leading_zeros", "<C-G>001<Enter>", 0},
    {"cancelled", "<C-G>1<Esc>", 30},
    {"not_a_number_stands_until_a_key", "<C-G>1a<Enter>", 30, "Not a valid page number: \"1a\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, GotoPage, ::testing::ValuesIn(kGotoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Paging, GotoPromptAndItsAnswerAreOnTheMessageLine) {
  type(ones(30) + "<C-G>");
  EXPECT_EQ(text(25, 1, 19), "Enter page number: ");
  EXPECT_EQ(colours(25, 1), "12,0");
  type("12");
  EXPECT_EQ(message(), "Enter page number: 12");
  type("<BS><Enter>");
  EXPECT_EQ(cursor().line, 0);
  EXPECT_EQ(message(), "");
}

TEST_F(Paging, TheKeyThatEndsAnInvalidPageMessageActsInTheCell) {
  type(ones(30) + "<C-G>x<Enter>");
  ASSERT_EQ(message(), "Not a valid page number: \"x\"");
  const int before = driver.session().cursor.line;
  type("+");
  EXPECT_EQ(message(), "");
  EXPECT_EQ(cursor().line, before);
  EXPECT_EQ(text(8, 1, 8), "       +");
  EXPECT_EQ(driver.screen().getTextPosition(), (TextPosition{8, 8}));
}

}  // namespace
}  // namespace sumtrail::test
