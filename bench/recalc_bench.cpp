#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "bench_sessions.h"
#include "engine/operand_cache.h"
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

// Line 1's number changed back and forth, as the main loop stores and
// evaluates an edit within the tape. "evaluated" is the lines each
// evaluation went over.
void editLineOne(benchmark::State& state, bool clearAt100) {
  BenchSession b;
  buildEditTape(b, clearAt100);
  (void)recalculateAll(b.session, b.settings);
  const LineTexts texts[2] = {makeLineTexts("+", "12.35"), makeLineTexts("+", "12.34")};
  std::int64_t evaluated = 0;
  int which = 0;
  for (auto _ : state) {
    setLineTexts(b.session.lines, 1, texts[which]);
    which ^= 1;
    const RecalcOutcome outcome = recalcAfterNumberEdit(b.session, b.settings, EditedCell{1, true});
    evaluated += outcome.linesEvaluated;
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["lines"] = kEditTapeLines;
  state.counters["evaluated"] = benchmark::Counter(static_cast<double>(evaluated), benchmark::Counter::kAvgIterations);
}

void BM_EditLineOne(benchmark::State& state) { editLineOne(state, false); }
void BM_EditLineOneClearAt100(benchmark::State& state) { editLineOne(state, true); }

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
BENCHMARK(BM_EditLineOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditLineOneClearAt100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrtodAddFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sumtrail
