// Seeded long tapes of "+", "-" and "*" and the adding machine's "%", "+%",
// "-%", "NET%", "ROUND", "TOTAL" and "GT", evaluated by the engine, line for
// line against the exact reference: typed numbers with 0 to 12 places or with
// exponents, up to 14 characters, magnitudes from 1e-420 to 1e420 (past the
// doubles at both ends) and now and then a zero, memories stored and read
// back, and now and then a "/" or a CLEAR that leaves a running value no
// decimal line made. Running values that overflowed or underflowed go on for a
// line or two. Every result must be the double nearest to the exact decimal
// result, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/number_entry.h"
#include "exact_reference.h"
#include "session_builder.h"

namespace sumtrail::test {
namespace {

namespace ref = reference;

// Fewer tapes when the build is unoptimised or instrumented, so the sanitizer
// run stays short; the full count runs in the ordinary build.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr int kTapesPerSeed = 25;
#else
constexpr int kTapesPerSeed = 160;
#endif
constexpr int kLinesPerTape = 1000;
constexpr int kMaxText = 14;
constexpr int kFarthest = 420;  // the largest decimal exponent drawn, either way

struct Typed {
  std::string text;
  ref::Exact value;
};

// One expected line of a tape.
struct Step {
  std::string op;
  std::string number;
  double result;
  bool decimal;  // a line of the exact rule
};

bool same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

// The decimal order of x: floor(log10 |x|), 0 for 0.
int order(double x) { return x == 0 || !std::isfinite(x) ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(x)))); }

class Tapes {
 public:
  explicit Tapes(std::uint64_t seed) : rng_(seed) {}

  std::vector<Step> tape() {
    std::vector<Step> steps;
    running_ = 0;
    grandTotal_ = 0;
    memories_.fill(0);
    while (static_cast<int>(steps.size()) < kLinesPerTape) {
      const bool outside = !std::isfinite(running_) || (running_ != 0 && std::fabs(running_) < 1e-300);
      if ((outside && chance(0.5)) || chance(0.02)) {
        plain(steps, "CLEAR", "", 0);
        continue;
      }
      if (chance(0.2)) {
        addingMachineLine(steps);
        continue;
      }
      const double roll = uniform();
      if (roll < 0.05) {
        const int n = pick(1, 10);
        memories_[static_cast<std::size_t>(n - 1)] = running_;
        plain(steps, "STR" + std::to_string(n), "", running_);
        // The round trip: the memory taken straight back off gives exactly 0.
        if (chance(0.5)) memoryLine(steps, "-", n);
      } else if (roll < 0.11) {
        memoryLine(steps, chance(0.5) ? "+" : "*", pick(1, 10));
      } else if (roll < 0.14) {
        const int d = pick(2, 9);
        plain(steps, "/", std::to_string(d), running_ / d);
      } else if (roll < 0.40 && (running_ != 0 || chance(0.3))) {
        decimalLine(steps, "*", number(productOrder()));
      } else {
        decimalLine(steps, chance(0.55) ? "+" : "-", number(sumOrder()));
      }
    }
    return steps;
  }

  int plainMisses = 0;     // lines where plain double arithmetic misses the nearest double
  int pastTheDoubles = 0;  // lines whose typed number is nonzero but reads as 0 or infinity
  int percentMisses = 0;   // the same for the percent forms and ROUND alone

 private:
  double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
  bool chance(double p) { return uniform() < p; }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void plain(std::vector<Step>& steps, std::string op, std::string number, double result) {
    running_ = result;
    steps.push_back({std::move(op), std::move(number), result, false});
  }

  static double plainly(const std::string& op, double r, double v) {
    if (op == "%") return r * v / 100;
    if (op == "+%") return r + r * v / 100;
    if (op == "-%") return r - r * v / 100;
    if (op == "NET%") return r / (1 + v / 100);
    if (op == "ROUND") return std::round(r * std::pow(10.0, v)) / std::pow(10.0, v);
    return op == "+" ? r + v : op == "-" ? r - v : r * v;
  }

  // The decimal rule, worked out by the reference. An operand with no
  // magnitude (a typed zero, a memory holding 0, infinity or NaN) is only its
  // double v; any other is a finite nonzero decimal, however far past the
  // doubles, which an infinite or NaN running value absorbs and a zero one
  // takes exactly (added) or turns into a zero of the product's sign.
  double expected(const std::string& op, double v, const ref::Exact& operand) {
    if (op != "+" && op != "-" && op != "*") return expectedPercent(op, v, operand);
    if (operand.magnitude.empty() || std::isnan(running_)) return plainly(op, running_, v);
    const bool negativeProduct = std::signbit(running_) != operand.negative;
    if (std::isinf(running_)) {
      if (op != "*") return running_;
      return negativeProduct ? -HUGE_VAL : HUGE_VAL;
    }
    ref::Exact other = operand;
    if (op == "-") other.negative = !other.negative;
    if (running_ == 0) {
      if (op == "*") return negativeProduct ? -0.0 : 0.0;
      return ref::nearest(other);
    }
    const ref::Exact running = ref::shortest(running_);
    if (op == "*") return ref::nearest(ref::product(running, operand));
    return ref::nearest(ref::sum(running, other));
  }

  // The percent forms: n percent of the running value, that added or taken
  // off, and 100 x r / (100 + n). Where IEEE arithmetic decides (an operand
  // with no magnitude), r x v / 100, r x (1 +- v / 100) and r / (1 + v / 100);
  // a zero, infinite or NaN running value takes the sign of the exact factor
  // n or 100 +- n (NaN where an infinity meets a factor 0), and NET% with
  // 100 + n = 0 is r / 0.
  double expectedPercent(const std::string& op, double v, const ref::Exact& operand) {
    if (ref::isZero(operand)) {
      if (op == "%") return running_ * v / 100;
      if (op == "+%") return running_ * (1 + v / 100);
      if (op == "-%") return running_ * (1 - v / 100);
      return running_ / (1 + v / 100);
    }
    ref::Exact n = operand;
    if (op == "-%") n.negative = !n.negative;
    const ref::Exact factor = op == "%" ? n : ref::sum(ref::exact(false, "100", 0), n);
    if (op == "NET%" && ref::isZero(factor)) return running_ / 0.0;
    if (running_ == 0 || !std::isfinite(running_))
      return running_ * (ref::isZero(factor) ? 0.0 : factor.negative ? -1.0 : 1.0);
    const ref::Exact x = ref::shortest(running_);
    if (op == "NET%") return ref::nearestQuotient(ref::shifted(x, 2), factor);
    const ref::Exact share = ref::shifted(ref::product(x, n), -2);
    if (op == "%") return ref::nearest(share);
    return ref::nearest(ref::sum(x, share));
  }

  void apply(std::vector<Step>& steps, const std::string& op, const std::string& text, double v,
             const ref::Exact& operand) {
    const double result = expected(op, v, operand);
    const double plainResult = plainly(op, running_, v);
    plainMisses += !same(plainResult, result);
    if (op != "+" && op != "-" && op != "*") percentMisses += !same(plainResult, result);
    running_ = result;
    steps.push_back({op, text, result, true});
  }

  void decimalLine(std::vector<Step>& steps, const std::string& op, const Typed& t) {
    const double v = ref::nearest(t.value);
    pastTheDoubles += !t.value.magnitude.empty() && (v == 0 || std::isinf(v));
    apply(steps, op, t.text, v, t.value);
  }

  void memoryLine(std::vector<Step>& steps, const std::string& op, int n) {
    const double m = memories_[static_cast<std::size_t>(n - 1)];
    const ref::Exact operand = m == 0 || !std::isfinite(m) ? ref::Exact{} : ref::shortest(m);
    apply(steps, op, "M" + std::to_string(n), m, operand);
  }

  // One line of the adding machine's operators.
  void addingMachineLine(std::vector<Step>& steps) {
    const double roll = uniform();
    if (roll < 0.07) {
      steps.push_back({"TOTAL", "", running_, false});
      grandTotal_ = sumOfDoubles(grandTotal_, running_);
      running_ = 0;  // the next line starts from 0
    } else if (roll < 0.11) {
      running_ = grandTotal_;
      grandTotal_ = 0;
      steps.push_back({"GT", "", running_, false});
    } else if (roll < 0.27) {
      roundLine(steps);
    } else {
      static const char* const kForms[] = {"%", "+%", "-%", "NET%"};
      const std::string op = kForms[pick(0, 3)];
      if (chance(0.08)) {
        memoryLine(steps, op, pick(1, 10));
        return;
      }
      decimalLine(steps, op, percentNumber());
    }
  }

  // The exact sum of two doubles' shortest decimals, as GT adds the totals.
  static double sumOfDoubles(double a, double b) {
    if (a == 0 || b == 0 || !std::isfinite(a) || !std::isfinite(b)) return a + b;
    return ref::nearest(ref::sum(ref::shortest(a), ref::shortest(b)));
  }

  // Places from -12 to 12 in one of their spellings, now and then a memory
  // (whole or not); a running value 0, infinite or NaN stays as it is, places
  // a memory got wrong give NaN.
  void roundLine(std::vector<Step>& steps) {
    int places = pick(-12, 12);
    std::string text = std::to_string(places);
    bool valid = true;
    if (chance(0.1)) {
      const int n = pick(1, 10);
      const double m = memories_[static_cast<std::size_t>(n - 1)];
      text = "M" + std::to_string(n);
      valid = std::floor(m) == m && std::fabs(m) <= 12;
      places = valid ? static_cast<int>(m) : 0;
    } else if (chance(0.2)) {
      // 2.0, 2E0, 20E-1 and +2 are 2 places as well.
      static const char* const kSpellings[] = {"%d.0", "%dE0", "%d0E-1", "+%d"};
      char spelled[24];
      std::snprintf(spelled, sizeof spelled, kSpellings[pick(0, places < 0 ? 2 : 3)], places);
      text = spelled;
    }
    double result = running_;
    if (!valid)
      result = std::numeric_limits<double>::quiet_NaN();
    else if (running_ != 0 && std::isfinite(running_))
      result = ref::nearest(ref::roundedHalfAway(ref::shortest(running_), places));
    percentMisses += valid && !same(plainly("ROUND", running_, places), result);
    plainMisses += valid && !same(plainly("ROUND", running_, places), result);
    running_ = result;
    steps.push_back({"ROUND", text, result, true});
  }

  // A percentage as people type them (19, 7.5, -100, 250), now and then
  // any number at all, near 100 or far from it.
  Typed percentNumber() {
    const double roll = uniform();
    if (roll < 0.05) return number(pick(-kFarthest, kFarthest));
    if (roll < 0.30) return number(pick(-40, 40));
    if (roll < 0.33) return {"-100", ref::exact(true, "100", 0)};
    const int whole = pick(-150, 300);
    if (chance(0.5)) return {std::to_string(whole), ref::exact(whole < 0, std::to_string(std::abs(whole)), 0)};
    const int tenths = pick(0, 99);
    const std::string digits = std::to_string(std::abs(whole)) + (tenths < 10 ? "0" : "") + std::to_string(tenths);
    return {(whole < 0 ? "-" : "") + std::to_string(std::abs(whole)) + "." + (tenths < 10 ? "0" : "") +
                std::to_string(tenths),
            ref::exact(whole < 0, digits, -2)};
  }

  // Near the running value (cancellation), a little or far below its last
  // digit (where exact sums need more than 128 bits), or anywhere, past the
  // doubles included.
  int sumOrder() {
    if (running_ == 0) return chance(0.5) ? pick(-6, 12) : pick(-kFarthest, kFarthest);
    const double roll = uniform();
    if (roll < 0.45) return order(running_) + pick(-3, 1);
    if (roll < 0.70) return std::max(-kFarthest, order(running_) - pick(14, 45));
    return pick(-kFarthest, kFarthest);
  }

  // Products that stay near the running value's size or land anywhere,
  // overflowing and underflowing included.
  int productOrder() {
    if (chance(0.6)) return pick(-3, 3);
    return std::clamp(pick(-kFarthest, kFarthest) - order(running_), -kFarthest, kFarthest);
  }

  // A zero in one of its spellings, "0E400" among them.
  Typed zero() {
    static const char* const kZeros[] = {"0", "-0", "0.00", "-.0", "0E400", "-0E-400", "+0.0E9"};
    const std::string text = kZeros[pick(0, 6)];
    return {text, ref::exact(text.front() == '-', "0", 0)};
  }

  // A number text of about 10^target: plain with up to 12 places where that
  // fits 14 characters, else with an exponent; now and then a plus sign,
  // trailing zeros, a bare point or the ignored tail of "1E5-3".
  Typed number(int target) {
    if (chance(0.01)) return zero();
    const bool negative = chance(0.4);
    const int count = chance(0.5) ? pick(1, 4) : pick(5, 14);
    std::string digits(1, static_cast<char>('1' + pick(0, 8)));
    for (int i = 1; i < count; ++i) digits += static_cast<char>('0' + pick(0, 9));
    const std::string sign = negative ? "-" : (chance(0.05) ? "+" : "");
    // value = digits x 10^exponent
    long exponent = target - count + 1;
    const long intDigits = count + exponent;  // digits before the point
    if (chance(0.7) && exponent <= 0 && -exponent <= 12) {
      std::string text;
      if (intDigits > 0) {
        text = digits.substr(0, static_cast<std::size_t>(intDigits)) + "." +
               digits.substr(static_cast<std::size_t>(intDigits));
      } else {
        text = (chance(0.3) ? "." : "0.") + std::string(static_cast<std::size_t>(-intDigits), '0') + digits;
      }
      if (text.back() == '.' && chance(0.7)) text.pop_back();
      if (chance(0.1) && text.find('.') != std::string::npos) text += "00";
      if (sign.size() + text.size() <= kMaxText) return {sign + text, ref::exact(negative, digits, exponent)};
    }
    if (chance(0.5) && exponent > 0 && count + exponent <= 14 - static_cast<long>(sign.size())) {
      const std::string text = digits + std::string(static_cast<std::size_t>(exponent), '0');
      return {sign + text, ref::exact(negative, digits, exponent)};
    }
    // Exponent form d.dddE-xx: the digits shortened until the text fits.
    const long shown = target;
    std::string e = "E";
    if (shown < 0)
      e += "-";
    else if (chance(0.2))
      e += "+";
    e += std::to_string(std::labs(shown));
    std::string tail;
    if (shown >= 0 && e[1] != '+' && chance(0.1)) tail = chance(0.5) ? "-3" : "+7";  // ignored after the exponent
    const std::size_t room = kMaxText - sign.size() - e.size() - tail.size();
    if (digits.size() + 1 > room) digits.resize(room > 1 ? room - 1 : 1);
    std::string mantissa = digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
    if (mantissa.size() + sign.size() + e.size() + tail.size() > kMaxText) mantissa = digits.substr(0, 1);
    const std::string kept = mantissa.size() > 1 ? digits : digits.substr(0, 1);
    exponent = shown - static_cast<long>(kept.size()) + 1;
    return {sign + mantissa + e + tail, ref::exact(negative, kept, exponent)};
  }

  std::mt19937_64 rng_;
  double running_ = 0;
  double grandTotal_ = 0;  // the TOTAL results since the last GT
  Memories memories_{};
};

class DecimalProperty : public testing::TestWithParam<std::uint64_t> {};

TEST_P(DecimalProperty, EveryLineOfLongTapesIsNearestToTheExactDecimalResult) {
  Tapes tapes(GetParam());
  long steps = 0;
  long misses = 0;
  for (int t = 0; t < kTapesPerSeed; ++t) {
    const std::vector<Step> tape = tapes.tape();
    SessionBuilder b;
    for (const Step& s : tape) {
      ASSERT_TRUE(s.number.empty() || isValidNumber(s.number)) << s.number;
      b.line(s.op.c_str(), s.number.c_str());
    }
    b.recalculate();
    for (std::size_t i = 0; i < tape.size(); ++i) {
      steps += tape[i].decimal;
      const double got = b.result(static_cast<int>(i));
      if (same(got, tape[i].result)) continue;
      if (++misses <= 5) {
        std::string context;
        for (std::size_t j = i >= 3 ? i - 3 : 0; j <= i; ++j) context += tape[j].op + " " + tape[j].number + "; ";
        ADD_FAILURE() << "line " << i << " of tape " << t << ": " << context << "got " << std::hexfloat << got
                      << " expected " << tape[i].result;
      }
    }
  }
  std::printf(
      "%ld decimal steps (%d typed past the doubles), %ld misses; plain double arithmetic would have missed %d "
      "(%d of them percent forms or ROUND)\n",
      steps, tapes.pastTheDoubles, misses, tapes.plainMisses, tapes.percentMisses);
  EXPECT_EQ(misses, 0);
  EXPECT_GT(tapes.plainMisses, 0);  // the tapes do reach what plain arithmetic gets wrong
  EXPECT_GT(tapes.percentMisses, 0);
  EXPECT_GT(tapes.pastTheDoubles, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DecimalProperty,
                         testing::Values(20261224, 4090, 542, 1415926, 27182818, 99, 2357, 61153971));

}  // namespace
}  // namespace sumtrail::test
