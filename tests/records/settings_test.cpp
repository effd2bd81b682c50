/*
 * Pins the start values of the settings and the print setup, and the way fieldValue() turns a
 * setup field's text into a number. The numeric setup fields are kept as text padded with blanks,
 * so the first test checks both the text and its value.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/settings.h"

namespace sumtrail {
namespace {

TEST(Settings, StartValues) {
  Settings s;
  PrintSetup p;
  initSettings(s);
  initPrintSetup(p);
  EXPECT_EQ(s.angleUnit, AngleUnit::Degrees);
  EXPECT_EQ(s.numberFormat, NumberFormat::Automatic);
  EXPECT_EQ(s.places, 5);
  EXPECT_TRUE(s.labelsOn);
  EXPECT_FALSE(s.insertMode);
  EXPECT_EQ(fixedView(p.destination), "P");
  EXPECT_EQ(fixedView(p.labelsColumn), "R");
  EXPECT_EQ(fixedView(p.subtotalsColumn), "N");
  EXPECT_EQ(fixedView(p.columnSpacing), " 2");
  EXPECT_EQ(fieldValue(fixedView(p.columnSpacing)), 2);
  EXPECT_EQ(fixedView(p.linesPerPage), " 60");
  EXPECT_EQ(fieldValue(fixedView(p.linesPerPage)), 60);
  EXPECT_EQ(fixedView(p.spacer), "  ");
  const std::string blanks(78, ' ');
  for (const auto* line : {&p.title1, &p.title2, &p.header1, &p.header2}) EXPECT_EQ(fixedView(*line), blanks);
}

// Leading blanks and a sign are accepted and reading stops at the first other character, so "6 0"
// gives 6. Text without a leading number gives 0, the same as a real zero.
TEST(Settings, FieldValueReadsLikeAtoi) {
  struct {
    const char* text;
    int value;
  } cases[] = {{" 2", 2}, {"2 ", 2}, {"  ", 0}, {"6 0", 6}, {"\t 7", 7}, {"-3", -3}, {"+4", 4}, {"x1", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(fieldValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace sumtrail
