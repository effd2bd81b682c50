// Full 4,090-line sessions for the benchmarks.
#pragma once

#include "records/session.h"
#include "records/settings.h"

namespace sumtrail {

// The largest session the store can hold.
inline constexpr int kBenchLines = 4090;

struct BenchSession {
  Session session;
  Settings settings;
  PrintSetup print;
};

// Every line "+" with a number of two decimals.
void buildSumSession(BenchSession& b);
// Every operator, the memories, BINOM CO and POISSON on their logarithm
// paths and J99, repeated down the session.
void buildMixedSession(BenchSession& b);

// The tape an edit is measured on: 4,087 lines (the store keeps three free)
// of every operator in blocks of 50, built so that a change of line 1's
// number reaches the last line; with clearAt100, line 100 is a CLEAR, after
// which the memories are stored again as they were within one block.
inline constexpr int kEditTapeLines = 4087;
void buildEditTape(BenchSession& b, bool clearAt100);

}  // namespace sumtrail
