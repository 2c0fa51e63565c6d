// One call of the crossword layout search, as the editor runs it once per frame during a
// build. Words are Russian nouns from the letters of one seven-letter word; the orders are
// those that keep the search busiest (a full search, no early stop at the layout limit).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Globals.h"
#include "editor/CrosswordBuilder.h"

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

// Letters of "стрелка".
const std::vector<std::string> kFive = {"стрелка", "сетка", "треск", "тесак", "ласка"};
const std::vector<std::string> kSix = {"стрелка", "сетка", "треск", "тесак", "ласка", "река"};

void BM_SearchFiveWords(benchmark::State& state) { RunSearch(state, kFive, state.range(0) != 0); }
void BM_SearchSixWords(benchmark::State& state) { RunSearch(state, kSix, state.range(0) != 0); }

}  // namespace

// Argument: the first/last-letter switch (0 as the editor starts, 1 the looser rule).
BENCHMARK(BM_SearchFiveWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchSixWords)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
