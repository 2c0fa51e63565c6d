// One call of the crossword layout search, as the editor runs it once per frame during a
// build. Words are Russian nouns from the letters of one seven-letter word; the orders are
// the slowest of all orders of those words (every square tried, no early stop at the layout limit).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editor/CrosswordBuilder.h"
#include "shared/Globals.h"

namespace {

void RunSearch(benchmark::State& state, const std::vector<std::string>& order, bool canBeFirstLastLetter) {
  Globals::ResetForTests();
  Globals::gCanBeFirstLastLetter = canBeFirstLastLetter;
  std::size_t layouts = 0;
  for (auto _ : state) {
    CrosswordBuilder builder;
    builder.TryBuildCrossword(nullptr, order, nullptr, Globals::HORIZONTAL);
    layouts = builder.m_buildedCrosswords.size();
    benchmark::DoNotOptimize(layouts);
  }
  state.counters["layouts"] = static_cast<double>(layouts);
  Globals::ResetForTests();
}

// Nouns from the letters of "палатка", in the orders of their builds that took longest.
const std::vector<std::string> kFive = {"тапка", "палатка", "плата", "лапка", "палка"};
const std::vector<std::string> kSix = {"лапа", "палатка", "тапка", "лапка", "палка", "плата"};

void BM_SearchFiveWords(benchmark::State& state) { RunSearch(state, kFive, state.range(0) != 0); }
void BM_SearchSixWords(benchmark::State& state) { RunSearch(state, kSix, state.range(0) != 0); }

}  // namespace

// Argument: the first/last-letter switch (0 as the editor starts, 1 the looser rule).
BENCHMARK(BM_SearchFiveWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSixWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
