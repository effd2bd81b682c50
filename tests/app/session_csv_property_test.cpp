// Random sessions written as CSV and read back by a reader of RFC 4180 of
// the test's own: every row and field comes back as it was, labels with
// blanks at either end are quoted, and every result reads back as the same
// double in no more characters than the shortest printf form that does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "app/session_csv.h"
#include "engine/operand_cache.h"
#include "records/session.h"

namespace sumtrail {
namespace {

struct Field {
  std::string text;
  bool quoted = false;
};
using Row = std::vector<Field>;

// RFC 4180, with rows ended by a line feed: a quoted field may hold commas,
// CR, LF and doubled quotes. Fails the test on anything else.
std::vector<Row> readCsv(const std::string& csv) {
  std::vector<Row> rows;
  Row row;
  std::size_t i = 0;
  while (i < csv.size()) {
    Field field;
    if (csv[i] == '"') {
      field.quoted = true;
      ++i;
      for (;;) {
        if (i >= csv.size()) {
          ADD_FAILURE() << "unterminated quoted field";
          return rows;
        }
        if (csv[i] == '"') {
          if (i + 1 < csv.size() && csv[i + 1] == '"') {
            field.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.text += csv[i++];
      }
    } else {
      while (i < csv.size() && csv[i] != ',' && csv[i] != '\r' && csv[i] != '\n') {
        EXPECT_NE(csv[i], '"') << "a quote inside an unquoted field";
        field.text += csv[i++];
      }
    }
    row.push_back(field);
    if (i < csv.size() && csv[i] == ',') {
      ++i;
    } else if (csv[i] == '\n') {
      ++i;
      rows.push_back(row);
      row.clear();
    } else {
      ADD_FAILURE() << "a field ends in neither a comma nor a line feed at byte " << i;
      return rows;
    }
  }
  EXPECT_TRUE(row.empty()) << "the last row has no line feed";
  return rows;
}

// The shortest "%.Ng" text that reads back as value.
std::string shortestPrintf(double value) {
  char text[64];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

class RandomSession {
 public:
  explicit RandomSession(std::mt19937& random) : random_(random) {}

  double result() {
    switch (pick(6)) {
      case 0:
        return static_cast<double>(pick(2001)) - 1000.0;
      case 1:
        return (static_cast<double>(pick(2000001)) - 1000000.0) / std::pow(10.0, pick(8));
      case 2:
        return pick(2) == 0 ? 0.0 : -0.0;
      case 3:
        return std::ldexp(1.0 + pick(1000) / 1000.0, static_cast<int>(pick(2097)) - 1074);
      default: {
        // Any finite double, bit pattern by bit pattern.
        for (;;) {
          const std::uint64_t bits = (static_cast<std::uint64_t>(random_()) << 32) | random_();
          double d;
          std::memcpy(&d, &bits, sizeof d);
          if (std::isfinite(d)) return d;
        }
      }
    }
  }

  // Labels from the characters CSV cares about most, and the rest of ASCII.
  std::string label() {
    static const std::string kSpecial = ",\" ";
    std::string text;
    const std::size_t length = pick(kLabelWidth + 1);
    for (std::size_t i = 0; i < length; ++i)
      text += pick(3) == 0 ? kSpecial[pick(kSpecial.size())] : static_cast<char>(' ' + pick(95));
    return text;
  }

  std::string choose(const std::vector<std::string>& texts) { return texts[pick(texts.size())]; }

  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

 private:
  std::mt19937& random_;
};

TEST(SessionCsvProperty, EveryFieldReadsBackAndEveryResultIsTheSameDoubleInShortestForm) {
  const unsigned seed = 20261224;
  std::mt19937 random(seed);
  RandomSession draw(random);
  for (int round = 0; round < 300; ++round) {
    Session session;
    initSession(session);
    const int lines = static_cast<int>(draw.pick(40));
    ASSERT_TRUE(growStore(session.lines, static_cast<std::uint16_t>(lines + 1)));
    std::vector<std::vector<std::string>> expected;
    for (int i = 0; i < lines; ++i) {
      const std::string op = draw.choose({"", "+", "SQRT", "BINOM CO", "STR10", "*"});
      const std::string number = draw.choose({"", "12.5", "M3", "-1.5E-300", "1234567890.123"});
      const std::string label = draw.label();
      setLineTexts(session.lines, i, makeLineTexts(op, number, label));
      session.lines.result(i) = draw.result();
      expected.push_back({std::to_string(i + 1), op, number, label});
    }
    session.lastLine = lines - 1;

    const std::vector<Row> rows = readCsv(sessionCsv(session));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(lines) + 1) << "seed " << seed << " round " << round;
    ASSERT_EQ(rows[0].size(), 5U);
    EXPECT_EQ(
        rows[0][0].text + "," + rows[0][1].text + "," + rows[0][2].text + "," + rows[0][3].text + "," + rows[0][4].text,
        "line,operator,number,label,result");
    for (int i = 0; i < lines; ++i) {
      const Row& row = rows[static_cast<std::size_t>(i) + 1];
      ASSERT_EQ(row.size(), 5U) << "round " << round << " line " << i;
      for (std::size_t f = 0; f < 4; ++f) EXPECT_EQ(row[f].text, expected[static_cast<std::size_t>(i)][f]);
      const std::string& label = expected[static_cast<std::size_t>(i)][3];
      if (!label.empty() && (label.front() == ' ' || label.back() == ' ')) {
        EXPECT_TRUE(row[3].quoted) << "[" << label << "]";
      }
      const double value = session.lines.result(i);
      const std::string& result = row[4].text;
      EXPECT_FALSE(row[4].quoted) << result;
      char* end = nullptr;
      const double back = std::strtod(result.c_str(), &end);
      EXPECT_EQ(*end, '\0') << result;
      EXPECT_EQ(std::memcmp(&back, &value, sizeof back), 0) << result << " reads back as " << back;
      EXPECT_LE(result.size(), shortestPrintf(value).size()) << result << " vs " << shortestPrintf(value);
    }
  }
}

}  // namespace
}  // namespace sumtrail
