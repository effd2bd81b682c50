/*
 * Times formatNumber() in three formats. Each benchmark cycles through the same eight values, so
 * its time is an average over easy and hard cases rather than the cost of one.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "engine/number_format.h"

namespace sumtrail {
namespace {

// Values across the fixed-point, small, large and trimmed cases.
constexpr std::array<double, 8> kValues = {0.3, 1.0 / 3, -1234.5678, 1e14, 5e-7, 9.9999999999999, 115, -1.7e308};

void format(benchmark::State& state, NumberFormat f, int places) {
  std::size_t i = 0;
  for (auto _ : state) {
    // The index runs on across iterations and wraps by remainder, so the ninth call formats 0.3
    // again.
    NumberText t = formatNumber(kValues[i++ % kValues.size()], f, places);
    benchmark::DoNotOptimize(t);
  }
}

void BM_FormatAutomatic(benchmark::State& state) { format(state, NumberFormat::Automatic, 5); }
void BM_FormatDecimal(benchmark::State& state) { format(state, NumberFormat::Decimal, 5); }
void BM_FormatScientific(benchmark::State& state) { format(state, NumberFormat::Scientific, 3); }

BENCHMARK(BM_FormatAutomatic);
BENCHMARK(BM_FormatDecimal);
BENCHMARK(BM_FormatScientific);

}  // namespace
}  // namespace sumtrail
