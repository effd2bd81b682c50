// The adding-machine operators on one line: n percent of the running value,
// the same added or taken off, the net amount in a gross one, and rounding;
// each the double nearest to the exact decimal result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/binary.h"
#include "engine/decimal.h"

namespace sumtrail::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct LineCase {
  double running;
  const char* op;
  const char* number;
  double expected;
};

// The memories the cases read: M1 infinity, M2 NaN, M3 0, M4 12.5.
Memories caseMemories() {
  Memories m{};
  m[0] = kInf;
  m[1] = kNaN;
  m[3] = 12.5;
  return m;
}

double evaluate(const LineCase& c) {
  double r = c.running;
  RunningDecimal carry;
  evaluateBinaryLine(c.op, c.number, r, caseMemories(), carry);
  return r;
}

bool same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

void expectAll(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    const double got = evaluate(c);
    EXPECT_TRUE(same(got, c.expected)) << c.running << " " << c.op << " " << c.number << " gave " << got << ", not "
                                       << c.expected;
  }
}

double nearest(const char* decimal) { return std::strtod(decimal, nullptr); }

// 1E23 lies exactly halfway between two doubles and reads as the lower one;
// anything at all above it reads as the upper one.
const double kBelow1E23 = 1e23;
const double kAbove1E23 = std::nextafter(1e23, kInf);

TEST(PercentForms, GiveTheNearestDoubleToTheExactDecimalResult) {
  expectAll({
      // the examples of an accountant's percent keys
      {200, "+%", "10", 220},
      {19.99, "+%", "19", 23.7881},  // plain doubles give 23.788099999999996
      {119, "-%", "19", 96.39},
      {119, "NET%", "19", 100},
      {200, "%", "10", 20},
      {19.99, "%", "19", 3.7981},
      {0.1, "%", "0.7", 0.0007},  // plain doubles give 0.0006999999999999999
      {0.1, "+%", "10", 0.11},    // and here 0.11000000000000001
      {0.1, "%", "M4", 0.0125},   // a memory as its shortest decimal
      // zero, negatives, the whole and more than the whole
      {200, "%", "0", 0},
      {200, "+%", "0", 200},
      {200, "-%", "0", 200},
      {200, "NET%", "0", 200},
      {-50, "%", "10", -5},
      {200, "%", "-10", -20},
      {-200, "+%", "10", -220},
      {-200, "-%", "10", -180},
      {200, "-%", "100", 0},
      {200, "-%", "150", -100},
      {100, "+%", "-100", 0},
      {50, "+%", "-150", -25},
      {50, "NET%", "-50", 100},
      {1, "NET%", "200", nearest("0.33333333333333333333")},
      {0, "%", "5", 0},
      {0, "+%", "10", 0},
      {0, "-%", "10", 0},
      {0, "NET%", "19", 0},
      {-0.0, "%", "5", -0.0},
      // beyond the doubles, and the tie at 1E23 tipped either way
      {1e300, "%", "1E10", 1e308},
      {1e307, "%", "1E5", kInf},
      {1, "+%", "1E-400", 1},
      {1e23, "+%", "1E-400", kAbove1E23},
      {1e23, "-%", "1E-400", kBelow1E23},
      {1e23, "NET%", "1E-400", kBelow1E23},
      {1e23, "NET%", "-1E-400", kAbove1E23},
      {1e23, "NET%", "-1E-99999", kAbove1E23},
      {1e300, "NET%", "1E400", 1e-98},
      {1e-300, "%", "1E-30", 0},
      // an infinity or NaN comes in: the sign of the factor decides
      {kInf, "%", "5", kInf},
      {-kInf, "%", "-5", kInf},
      {kInf, "+%", "10", kInf},
      {kInf, "+%", "-100", kNaN},
      {kInf, "+%", "-200", -kInf},
      {kInf, "-%", "100", kNaN},
      {kInf, "-%", "150", -kInf},
      {kInf, "NET%", "19", kInf},
      {-kInf, "NET%", "-150", kInf},
      {kNaN, "%", "5", kNaN},
      {kNaN, "+%", "5", kNaN},
      {kNaN, "NET%", "5", kNaN},
      {200, "%", "M1", kInf},
      {200, "+%", "M1", kInf},
      {200, "-%", "M1", -kInf},
      {200, "NET%", "M1", 0},
      {200, "+%", "M2", kNaN},
      {200, "NET%", "M3", 200},
      // NET% at -100 is refused on entry; a memory that became -100 divides by 0
      {100, "NET%", "-100", kInf},
      {0, "NET%", "-100", kNaN},
  });
}

TEST(Round, RoundsTheShortestDecimalHalfAwayFromZero) {
  expectAll({
      {2.675, "ROUND", "2", 2.68},  // the double lies below 2.675; its decimal does not
      {1.005, "ROUND", "2", 1.01},
      {-2.5, "ROUND", "0", -3},
      {2.5, "ROUND", "0", 3},
      {0.125, "ROUND", "2", 0.13},
      {2.4999999, "ROUND", "0", 2},
      {1234.5, "ROUND", "-2", 1200},
      {1250, "ROUND", "-2", 1300},
      {-1250, "ROUND", "-2", -1300},
      {999.96, "ROUND", "1", 1000},
      {123.456, "ROUND", "5", 123.456},  // fewer places than asked: as it is
      {0.4, "ROUND", "0", 0},
      {-0.4, "ROUND", "0", 0},  // +0, as x - x is
      {4e-300, "ROUND", "12", 0},
      {1e300, "ROUND", "-12", 1e300},
      {0, "ROUND", "2", 0},
      {-0.0, "ROUND", "2", -0.0},
      {kInf, "ROUND", "2", kInf},
      {-kInf, "ROUND", "-2", -kInf},
      {kNaN, "ROUND", "2", kNaN},
      {7.25, "ROUND", "20E-1", 7.25},
      {7.25, "ROUND", "", 7},
      // places a memory gave after the line was entered: no number comes out
      {7.25, "ROUND", "M1", kNaN},
      {7.25, "ROUND", "M2", kNaN},
      {7.25, "ROUND", "M4", kNaN},
  });
}

TEST(Round, HalfwayCasesGoAwayFromZeroAtEveryPlace) {
  for (int places = -12; places <= 12; ++places) {
    SCOPED_TRACE("places " + std::to_string(places));
    const std::string scale = "E" + std::to_string(-places);
    const std::string number = std::to_string(places);
    for (const char* sign : {"", "-"}) {
      const double half = nearest((std::string(sign) + "2.5" + scale).c_str());
      const double below = nearest((std::string(sign) + "2.4999999" + scale).c_str());
      const double up = nearest((std::string(sign) + "3" + scale).c_str());
      const double down = nearest((std::string(sign) + "2" + scale).c_str());
      expectAll({{half, "ROUND", number.c_str(), up}, {below, "ROUND", number.c_str(), down}});
    }
  }
}

}  // namespace
}  // namespace sumtrail::test
