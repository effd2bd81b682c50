// The listing of the largest session, as F3 builds it before printing.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_sessions.h"
#include "engine/operand_cache.h"
#include "engine/recalc.h"
#include "print/listing.h"

namespace sumtrail {
namespace {

void BM_ListingOfAFullSession(benchmark::State& state) {
  BenchSession b;
  buildSumSession(b);
  (void)recalculateAll(b.session, b.settings);
  // The session builder stores an operator and a number but no label, so each line is read back
  // and stored again with one, which gives the listing a label to print on all 4,090 lines. This
  // comes before the timed loop and is not measured.
  for (int i = 0; i <= b.session.lastLine; ++i) {
    const LineTexts texts = lineTexts(b.session.lines, i);
    setLineTexts(b.session.lines, i, makeLineTexts(texts.op.data(), texts.number.data(), "household bill"));
  }
  setFixed(b.print.subtotalsColumn, "Y");
  setFixed(b.print.title1, std::string(kPrintLineWidth, 'T'));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = listingText(b.session, b.settings, b.print);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // bytes holds the size of one listing, so the total is that size times the rounds run.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(BM_ListingOfAFullSession)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sumtrail
