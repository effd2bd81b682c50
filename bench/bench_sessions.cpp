#include "bench_sessions.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/operand_cache.h"

namespace sumtrail {

namespace {

struct BenchLine {
  const char* op;
  const char* number;
};

void start(BenchSession& b) {
  initSession(b.session);
  initSettings(b.settings);
  initPrintSetup(b.print);
  // put() does not check capacity, so the store has to reach kBenchLines before the first line is
  // written.
  growStore(b.session.lines, 20);
  while (b.session.lines.capacity < kBenchLines) growStore(b.session.lines, 10);
}

void put(BenchSession& b, int i, const char* op, const char* number) {
  setLineTexts(b.session.lines, i, makeLineTexts(op, number));
}

void finish(BenchSession& b, int lines, bool lastHasNumber) {
  b.session.lastLine = lines - 1;
  // Cells count three to a line: a full tape ending in a number gives 3 * 4089 + 2 = 12269.
  b.session.filledExtent = 3 * (lines - 1) + (lastHasNumber ? 2 : 1);
  b.session.pageCount = static_cast<std::uint16_t>((lines + kLinesPerPage - 1) / kLinesPerPage);
}

// One pass through the vocabulary; the running value stays in range so the
// functions see ordinary arguments, and the block ends where it began.
const std::vector<BenchLine> kMixedBlock = {
    {"CLEAR", ""},  {"+", "12.34"},     {"*", "1.5"},   {"-", "0.75"},       {"/", "3"},     {"^", "2"},
    {"SQRT", ""},   {"STR1", ""},       {"+", "M1"},    {"ABS", ""},         {"CLEAR", ""},  {"+", "0.5"},
    {"ARCSIN", ""}, {"COS", ""},        {"ARCCOS", ""}, {"TAN", ""},         {"ARCTAN", ""}, {"SIN", ""},
    {"COSH", ""},   {"SINH", ""},       {"TANH", ""},   {"EXP", ""},         {"LN", ""},     {"LOG", ""},
    {"+", "5"},     {"CUBEROOT", ""},   {"1/X", ""},    {"STR2", ""},        {"CLEAR", ""},  {"+", "6"},
    {"!", ""},      {"J99", ""},        {"Y0", ""},     {"ABS", ""},         {"Y9", ""},     {"J05", ""},
    {"STR3", ""},   {"CLEAR", ""},      {"+", "1000"},  {"BINOM CO", "500"}, {"STR4", ""},   {"CLEAR", ""},
    {"+", "1000"},  {"POISSON", "900"}, {"STR5", ""},   {"CLEAR", ""},       {"+", "M2"},    {"STR6", ""},
    {"STR7", ""},   {"STR8", ""},       {"STR9", ""},   {"STR10", ""},       {"-", "M3"},    {"+", "M10"},
    {"", ""},
};

// One block of the edit tape, starting from a value between 1 and 2: the
// arithmetic, the percent forms, ROUND, the totals, the memories, a function
// of each kind and the statistics. Each memory is stored before it is read.
// The block ends by multiplying the value by a large number and taking the
// sine (in degrees), which spreads a difference out again, so that an edit at
// the top is not worn down to nothing by the functions that narrow it.
const std::vector<BenchLine> kEditBlock = {
    {"ABS", ""},    {"+", "12.34"}, {"*", "1.5"},        {"-", "0.75"},    {"/", "3"},     {"STR1", ""},
    {"SQRT", ""},   {"+%", "10"},   {"-%", "5"},         {"%", "50"},      {"NET%", "19"}, {"TOTAL", ""},
    {"GT", ""},     {"ROUND", "9"}, {"+", "M1"},         {"STR2", ""},     {"/", "10"},    {"TANH", ""},
    {"ARCSIN", ""}, {"COS", ""},    {"ARCTAN", ""},      {"TAN", ""},      {"SINH", ""},   {"LN", ""},
    {"EXP", ""},    {"LOG", ""},    {"+", "5"},          {"CUBEROOT", ""}, {"1/X", ""},    {"^", "2"},
    {"STR3", ""},   {"*", "30"},    {"J5", ""},          {"ABS", ""},      {"Y0", ""},     {"STR4", ""},
    {"*", "0"},     {"+", "1000"},  {"BINOM CO", "500"}, {"*", "0"},       {"+", "800"},   {"POISSON", "900"},
    {"*", "0"},     {"+", "6"},     {"!", ""},           {"*", "M4"},      {"+", "M3"},    {"*", "99991"},
    {"SIN", ""},    {"ABS", ""},
};

}  // namespace

void buildSumSession(BenchSession& b) {
  start(b);
  char number[16];
  for (int i = 0; i < kBenchLines; ++i) {
    std::snprintf(number, sizeof number, "%d.%02d", (i * 37) % 1000, (i * 53) % 100);
    put(b, i, "+", number);
  }
  finish(b, kBenchLines, true);
}

void buildMixedSession(BenchSession& b) {
  start(b);
  for (int i = 0; i < kBenchLines; ++i) {
    const BenchLine& l = kMixedBlock[static_cast<std::size_t>(i) % kMixedBlock.size()];
    put(b, i, l.op, l.number);
  }
  // The block has 55 entries, so the last line is entry 4089 % 55 = 19, SINH, which has no number.
  const BenchLine& last = kMixedBlock[static_cast<std::size_t>(kBenchLines - 1) % kMixedBlock.size()];
  finish(b, kBenchLines, last.number[0] != 0);
}

void buildEditTape(BenchSession& b, bool clearAt100) {
  // Line 100 begins a block, so that after the CLEAR every memory is stored
  // again before it is read.
  static_assert(100 % 50 == 0);
  if (kEditBlock.size() != 50) std::abort();
  start(b);
  for (int i = 0; i < kEditTapeLines; ++i) {
    const BenchLine& l = kEditBlock[static_cast<std::size_t>(i) % kEditBlock.size()];
    if (clearAt100 && i == 100)
      put(b, i, "CLEAR", "");
    else
      put(b, i, l.op, l.number);
  }
  const BenchLine& last = kEditBlock[static_cast<std::size_t>(kEditTapeLines - 1) % kEditBlock.size()];
  finish(b, kEditTapeLines, last.number[0] != 0);
}

}  // namespace sumtrail
