#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_sessions.h"
#include "engine/recalc.h"

namespace sumtrail {
namespace {

void recalculate(benchmark::State& state, void (*build)(BenchSession&)) {
  BenchSession b;
  build(b);
  for (auto _ : state) {
    const RecalcOutcome outcome = recalculateAll(b.session, b.settings);
    benchmark::DoNotOptimize(outcome);
    benchmark::DoNotOptimize(b.session.runningValue);
  }
  state.counters["lines"] = kBenchLines;
}

void BM_RecalculateSums(benchmark::State& state) { recalculate(state, buildSumSession); }
void BM_RecalculateMixed(benchmark::State& state) { recalculate(state, buildMixedSession); }

// The floor for BM_RecalculateSums: the same number texts read by strtod and
// added as plain doubles, with nothing else done per line.
void BM_StrtodAddFloor(benchmark::State& state) {
  BenchSession b;
  buildSumSession(b);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kBenchLines; ++i) sum += std::strtod(b.session.lines.num(i), nullptr);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["lines"] = kBenchLines;
}

BENCHMARK(BM_RecalculateSums)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalculateMixed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrtodAddFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sumtrail
