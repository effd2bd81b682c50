#include <benchmark/benchmark.h>

#include "bench_sessions.h"
#include "engine/recalc.h"

namespace sumtrail {
namespace {

void recalculate(benchmark::State& state, void (*build)(BenchSession&)) {
  BenchSession b;
  build(b);
  for (auto _ : state) {
    const RecalcOutcome outcome = recalculateAll(b.session, b.settings, b.print);
    benchmark::DoNotOptimize(outcome);
    benchmark::DoNotOptimize(b.session.runningValue);
  }
  state.counters["lines"] = kBenchLines;
}

void BM_RecalculateSums(benchmark::State& state) { recalculate(state, buildSumSession); }
void BM_RecalculateMixed(benchmark::State& state) { recalculate(state, buildMixedSession); }

BENCHMARK(BM_RecalculateSums)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalculateMixed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sumtrail
