// The undo history on the largest tape: the memory 1,000 steps take at 4,090
// lines (as the history counts it against its bound, and as the heap sees
// it), the same for 1,000 ZAPs of the whole tape, which the bound cuts down,
// and the time of one undo there: the change put back, the lines from it on
// evaluated again (on this tape of sums a change reaches the last line; an
// undone ZAP reads and evaluates the whole tape) and the page redrawn.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_sessions.h"
#include "engine/operand_cache.h"
#include "worksheet/tape_edits.h"
#include "worksheet/undo.h"

namespace sumtrail {
namespace {

// Nothing is typed in a benchmark.
class NoKeys : public Keyboard {
 public:
  int readKey() override { return key::Esc; }
  bool keyWaiting() override { return false; }
  void waitForKey() override {}
};

struct BenchProgram {
  NoKeys keys;
  std::ostringstream out;
  Program program{keys, out};
};

std::unique_ptr<BenchProgram> fullTape() {
  auto b = std::make_unique<BenchProgram>();
  BenchSession tape;
  buildSumSession(tape);
  b->program.session = std::move(tape.session);
  startHistory(b->program, true);
  return b;
}

void putCursor(Session& s, std::int32_t line, Column column) { sumtrail::placeCursor(s.cursor, line, column); }

// One step of an editing session: mostly numbers changed, now and then a
// label, a line deleted or a blank line put back in its place.
void editStep(Program& p, int k) {
  Session& s = p.session;
  const std::int32_t line = (k * 7919) % 4000;
  switch (k % 10) {
    case 0:
      recordChange(p, deleteLine(s, line));
      break;
    case 1:
      recordChange(p, insertLine(s, line));
      break;
    case 2:
      putCursor(s, line, Column::Label);
      recordChange(p, storeCell(s, Column::Label, std::string("step ").append(std::to_string(k))));
      break;
    default:
      putCursor(s, line, Column::Number);
      recordChange(p, storeCell(s, Column::Number, std::to_string(k).append(".25")));
      break;
  }
}

void reportMemory(benchmark::State& state, const TapeHistory& h, std::size_t heap) {
  state.counters["steps"] = static_cast<double>(h.steps());
  state.counters["historyKiB"] = static_cast<double>(h.bytes()) / 1024.0;
  state.counters["heapKiB"] = static_cast<double>(heap) / 1024.0;
}

void BM_HistoryOf1000StepsAt4090Lines(benchmark::State& state) {
  std::size_t heap = 0;
  std::unique_ptr<BenchProgram> b;
  for (auto _ : state) {
    state.PauseTiming();
    b = fullTape();
    const std::size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int k = 0; k < 1000; ++k) editStep(b->program, k);
    state.PauseTiming();
    heap = mallinfo2().uordblks - before;
    state.ResumeTiming();
  }
  reportMemory(state, b->program.worksheet.history, heap);
}

// Every other step the ZAP of a full tape: after each, the 4,090 lines are
// put back as one step (as if typed again), so the next ZAP clears a full
// tape too. The byte bound keeps the newest few.
void BM_HistoryOf500ZapsAt4090Lines(benchmark::State& state) {
  std::size_t heap = 0;
  std::unique_ptr<BenchProgram> b;
  for (auto _ : state) {
    state.PauseTiming();
    b = fullTape();
    BenchSession tape;
    buildSumSession(tape);
    const std::size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    for (int k = 0; k < 500; ++k) {
      Program& p = b->program;
      putCursor(p.session, p.session.lastLine, Column::Operator);
      recordChange(p, storeCell(p.session, Column::Operator, "ZAP"));
      (void)recordWithLastChange(p, clearTape(p.session, p.printSetup));
      state.PauseTiming();
      while (p.session.lines.capacity < kBenchLines) growStore(p.session.lines, 10);
      std::vector<LineTexts> lines;
      for (std::int32_t i = 0; i <= tape.session.lastLine; ++i) lines.push_back(lineTexts(tape.session.lines, i));
      TapeChange typed{TapeChangeKind::Insert, 0, Column::Operator, {}, {}, lines};
      for (std::int32_t i = 0; i <= tape.session.lastLine; ++i) setLineTexts(p.session.lines, i, lines[i]);
      p.session.lastLine = tape.session.lastLine;
      p.session.filledExtent = tape.session.filledExtent;
      p.session.pageCount = tape.session.pageCount;
      recordChange(p, std::move(typed));
      state.ResumeTiming();
    }
    state.PauseTiming();
    heap = mallinfo2().uordblks - before;
    state.ResumeTiming();
  }
  reportMemory(state, b->program.worksheet.history, heap);
}

// The time of one Ctrl-Z after 1,000 steps at 4,090 lines; the redo that
// makes the step again for the next round is not timed. Arg: which change
// is undone (0 a number, 1 a deleted line, 2 a ZAP of the whole tape).
void BM_UndoAt4090Lines(benchmark::State& state) {
  std::unique_ptr<BenchProgram> b = fullTape();
  Program& p = b->program;
  for (int k = 3; k < 1000; ++k) editStep(p, k);
  switch (state.range(0)) {
    case 0:
      editStep(p, 1003);
      break;
    case 1:
      editStep(p, 1000);
      break;
    default:
      putCursor(p.session, p.session.lastLine, Column::Operator);
      recordChange(p, storeCell(p.session, Column::Operator, "ZAP"));
      (void)recordWithLastChange(p, clearTape(p.session, p.printSetup));
      break;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(stepHistory(p, HistoryMove::Undo));
    state.PauseTiming();
    (void)stepHistory(p, HistoryMove::Redo);
    state.ResumeTiming();
  }
  state.counters["lines"] = kBenchLines;
}

BENCHMARK(BM_HistoryOf1000StepsAt4090Lines)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HistoryOf500ZapsAt4090Lines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoAt4090Lines)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sumtrail
