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

}  // namespace sumtrail
