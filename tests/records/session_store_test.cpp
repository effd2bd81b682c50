#include <gtest/gtest.h>

#include "records/session.h"

namespace sumtrail {
namespace {

// Sets the texts given of a line (nullptr keeps a text), with no operand:
// the records layer has no reader of them.
void putTexts(LineStore& lines, int line, const char* op, const char* number, const char* label) {
  const LineTexts old = lineTexts(lines, line);
  lines.store(
      line,
      makeLineTexts(op ? op : old.op.data(), number ? number : old.number.data(), label ? label : old.label.data()),
      LineOperand{});
}

// growStore() adds to the capacity, so the empty store becomes exactly the size asked for. A
// failed growth is only recorded here, since ASSERT cannot be used in a function that returns a
// value.
Session freshSession(std::uint16_t lines = 20) {
  Session s;
  initSession(s);
  EXPECT_TRUE(growStore(s.lines, lines));
  return s;
}

TEST(SessionStore, StartValues) {
  Session s = freshSession();
  EXPECT_EQ(s.lines.capacity, 20);
  // No line is in use yet, which -1 says because 0 is already the first line.
  EXPECT_EQ(s.lastLine, -1);
  EXPECT_EQ(s.filledExtent, 0);
  EXPECT_EQ(s.pageCount, 0);
  EXPECT_EQ(s.cursor.line, 0);
  EXPECT_EQ(s.cursor.column, Column::Operator);
  EXPECT_EQ(s.cursor.page, 1);
  EXPECT_EQ(s.cursor.cellNumber, 1);
  EXPECT_FALSE(s.modified);
  for (double m : s.memories) EXPECT_EQ(m, 0.0);
}

TEST(SessionStore, GrowsInStepsOfTenUpTo4090LinesKeepingEveryLine) {
  Session s = freshSession();
  putTexts(s.lines, 0, "+", nullptr, nullptr);
  putTexts(s.lines, 19, nullptr, "12345678901234", "fifteen chars!!");
  s.lines.result(19) = 2.5;
  while (s.lines.capacity < 4090) {
    const std::uint16_t before = s.lines.capacity;
    ASSERT_TRUE(growStore(s.lines, 10));
    ASSERT_EQ(s.lines.capacity, before + 10);
    for (int i = before; i < s.lines.capacity; ++i) {
      ASSERT_EQ(s.lines.op(i)[0], 0);
      ASSERT_EQ(s.lines.num(i)[0], 0);
      ASSERT_EQ(s.lines.label(i)[0], 0);
      ASSERT_EQ(s.lines.result(i), 0.0);
    }
  }
  EXPECT_EQ(s.lines.capacity, 4090);
  EXPECT_FALSE(growStore(s.lines, 10)) << "4,100 lines of 16 bytes pass the 65,500-byte bound";
  EXPECT_FALSE(growStore(s.lines, 3)) << "4,093 lines would fit the bound, but no session file holds them";
  EXPECT_FALSE(growStore(s.lines, 1));
  EXPECT_EQ(s.lines.capacity, 4090);
  EXPECT_STREQ(s.lines.op(0), "+");
  EXPECT_STREQ(s.lines.num(19), "12345678901234");
  EXPECT_STREQ(s.lines.label(19), "fifteen chars!!");
  EXPECT_EQ(s.lines.result(19), 2.5);
}

TEST(SessionStore, FailedAllocationLeavesTheStoreAsItWas) {
  Session s = freshSession();
  putTexts(s.lines, 3, nullptr, nullptr, "kept");
  s.lines.blockLimit = 30 * kNumberSlot;  // operators fit, labels do not
  EXPECT_FALSE(growStore(s.lines, 10));
  EXPECT_EQ(s.lines.capacity, 20);
  EXPECT_STREQ(s.lines.label(3), "kept");
  s.lines.blockLimit = static_cast<std::size_t>(-1);
  EXPECT_TRUE(growStore(s.lines, 10));
  EXPECT_STREQ(s.lines.label(3), "kept");
}

// Calls initSession() itself, because freshSession() expects its growth to succeed.
TEST(SessionStore, FirstAllocationCanFail) {
  Session s;
  initSession(s);
  s.lines.blockLimit = 10;
  EXPECT_FALSE(growStore(s.lines, 20));
  EXPECT_EQ(s.lines.capacity, 0);
}

// A session of n complete "+" lines, cursor placed by the test.
Session sessionWithLines(int n) {
  Session s = freshSession(60);
  for (int i = 0; i < n; ++i) {
    putTexts(s.lines, i, "+", "1", nullptr);
  }
  s.lastLine = n - 1;
  s.filledExtent = n > 0 ? 3 * (n - 1) + 2 : 0;
  s.pageCount = static_cast<std::uint16_t>((n + 25) / 26);
  return s;
}

void placeCursor(Session& s, int line, Column column) { sumtrail::placeCursor(s.cursor, line, column); }

struct ExtentCase {
  const char* what;
  int lines;  // complete "+ 1" lines before the edit
  int line;   // edited line
  Column column;
  const char* op;      // operator text of the edited line after the store (nullptr: leave)
  const char* number;  // number text after the store (nullptr: leave)
  const char* label;   // label text (nullptr: leave)
  int filledExtent, lastLine, pageCount;
};

void PrintTo(const ExtentCase& c, std::ostream* os) { *os << c.what; }

class UpdateExtent : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(UpdateExtent, KeepsTheBookkeeping) {
  const ExtentCase& c = GetParam();
  Session s = sessionWithLines(c.lines);
  putTexts(s.lines, c.line, c.op, c.number, c.label);
  placeCursor(s, c.line, c.column);
  updateExtent(s, c.column == Column::Operator ? s.lines.op(c.line) : s.lines.num(c.line));
  EXPECT_EQ(s.filledExtent, c.filledExtent);
  EXPECT_EQ(s.lastLine, c.lastLine);
  EXPECT_EQ(s.pageCount, c.pageCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateExtent,
    ::testing::Values(
        ExtentCase{"operator on a new last line", 2, 2, Column::Operator, "+", "", nullptr, 7, 2, 1},
        ExtentCase{"number after the last operator raises the extent by one", 2, 2, Column::Number, "+", "5", nullptr,
                   8, 1, 1},
        ExtentCase{"emptying the last number lowers to its operator cell", 3, 2, Column::Number, "+", "", nullptr, 7, 2,
                   1},
        ExtentCase{"emptying the only operator of line 0", 0, 0, Column::Operator, "", "", "", 0, -1, 0},
        ExtentCase{"emptying an operator in the middle changes nothing", 5, 2, Column::Operator, "", nullptr, nullptr,
                   14, 4, 1},
        ExtentCase{"operator on line 26 starts page 2", 26, 26, Column::Operator, "SQRT", "", nullptr, 79, 26, 2},
        ExtentCase{"emptying the last number and its empty operator drops the line", 3, 2, Column::Number, "", "", "",
                   5, 1, 1},
        ExtentCase{"emptying line 26, first of page 2, drops the page", 27, 26, Column::Number, "", "", "", 77, 25, 1}),
    [](const auto& info) {
      std::string n;
      // Test names allow only letters, digits and underscores. The cast matters because
      // std::isalnum is undefined for negative char values.
      for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

}  // namespace
}  // namespace sumtrail
