#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "engine/decimal.h"

namespace sumtrail {
namespace {

// One operation on a running value, by the path it takes: a carried decimal
// and the exact fast conversion; a running value written out as its shortest
// decimal; a product past 2^53 read back by the correctly rounded conversion;
// a sum of operands 600 places apart, worked out in long integers; and the
// adding machine's tax added on and net amount, whose quotient is rounded in
// binary. The number is read before the loop, as the line store reads it
// once when the cell is stored.
using Operator = double (*)(const SpelledNumber&, double, double, RunningDecimal&);

struct Operation {
  double running;
  const char* text;
  Operator apply;
};

void run(benchmark::State& state, const Operation& op, bool carried) {
  const Memories m{};
  const double v = numberValue(op.text, m);
  const SpelledNumber t = spelledNumber(op.text);
  RunningDecimal carry;
  if (carried) carry = RunningDecimal{op.running, shortestDecimal(op.running), true};
  for (auto _ : state) {
    RunningDecimal c = carry;
    double r = op.apply(t, op.running, v, c);
    benchmark::DoNotOptimize(r);
  }
}

void BM_DecimalAddCarried(benchmark::State& s) { run(s, {1234.56, "78.9", decimalAdd}, true); }
void BM_DecimalAddShortest(benchmark::State& s) { run(s, {1.0 / 3, "78.9", decimalAdd}, false); }
void BM_DecimalMultiplyConverted(benchmark::State& s) { run(s, {1.0 / 3, "2.718281828459", decimalMultiply}, false); }
void BM_DecimalAddFarApart(benchmark::State& s) { run(s, {1e300, "-1.2345E-300", decimalAdd}, false); }
void BM_DecimalAddPercent(benchmark::State& s) { run(s, {19.99, "19", decimalAddPercent}, true); }
void BM_DecimalNetOfPercent(benchmark::State& s) { run(s, {119, "19", decimalNetOfPercent}, true); }

void BM_PlainDoubleAdd(benchmark::State& state) {
  double r = 1234.56;
  double v = 78.9;
  for (auto _ : state) {
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(v);
    double x = r + v;
    benchmark::DoNotOptimize(x);
  }
}

BENCHMARK(BM_DecimalAddCarried);
BENCHMARK(BM_DecimalAddShortest);
BENCHMARK(BM_DecimalMultiplyConverted);
BENCHMARK(BM_DecimalAddFarApart);
BENCHMARK(BM_DecimalAddPercent);
BENCHMARK(BM_DecimalNetOfPercent);
BENCHMARK(BM_PlainDoubleAdd);

}  // namespace
}  // namespace sumtrail
