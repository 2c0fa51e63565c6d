// Every layout of a shipped level's words through the editor's build driver (every order, the
// orders with the same leading words sharing their layouts, repeats dropped), and one call of
// the builder's search of one order. Words of the search are Russian nouns from the letters of
// one seven-letter word; the orders are the slowest of all orders of those words (every square
// tried, no early stop at the layout limit).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "crossword/LevelFile.h"
#include "editor/builder/CrosswordBuildDriver.h"
#include "editor/builder/CrosswordBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileResources.h"
#include "platform/services/SeededRandom.h"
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

namespace {

// The words of a shipped English level, in file order.
std::vector<std::string> LevelWords(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "/Data/crosswords_en/level_%04d.txt", level);
  std::ifstream in(std::string(LUMBRIX_RESOURCES_DIR) + name, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> words;
  const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text);
  if (crossword)
    for (const auto& word : *crossword)
      if (word) words.push_back(word->m_word);
  return words;
}

// Argument: the level; every 30th shipped level, from three letters and two words to seven
// letters and eight words.
void BM_DriverEveryLayoutOfALevel(benchmark::State& state) {
  engine::EngineServices services;
  services.resources = std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR);
  services.random = std::make_unique<engine::SeededRandom>(1);
  engine::Engine engine(std::move(services));
  Globals::ResetForTests();
  const std::vector<std::string> words = LevelWords(static_cast<int>(state.range(0)));
  if (words.empty()) {
    state.SkipWithError("no such level");
    return;
  }
  std::size_t layouts = 0;
  for (auto _ : state) {
    CrosswordBuildDriver driver;
    driver.StartBuildProccess(words);
    while (driver.m_inBuildProccess) driver.BuildStep();
    layouts = driver.m_builder.m_buildedCrosswords.size();
    benchmark::DoNotOptimize(layouts);
  }
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["layouts"] = static_cast<double>(layouts);
  Globals::ResetForTests();
}

}  // namespace

BENCHMARK(BM_DriverEveryLayoutOfALevel)->DenseRange(30, 300, 30)->Unit(benchmark::kMillisecond);

namespace {

// Arguments: the level, the first/last-letter switch. The whole build, with its longest single
// step as a counter (of the build whose longest step was shortest, as a loaded machine stalls
// a step now and then): the editor runs one step per frame, within a frame budget of 10 ms.
void BM_DriverHeaviestStep(benchmark::State& state) {
  engine::EngineServices services;
  services.resources = std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR);
  services.random = std::make_unique<engine::SeededRandom>(1);
  engine::Engine engine(std::move(services));
  Globals::ResetForTests();
  Globals::gCanBeFirstLastLetter = state.range(1) != 0;
  const std::vector<std::string> words = LevelWords(static_cast<int>(state.range(0)));
  if (words.empty()) {
    state.SkipWithError("no such level");
    return;
  }
  double heaviest = 1e9;
  std::size_t steps = 0;
  for (auto _ : state) {
    double heaviestOfBuild = 0;
    CrosswordBuildDriver driver;
    driver.StartBuildProccess(words);
    steps = 0;
    while (driver.m_inBuildProccess) {
      const auto start = std::chrono::steady_clock::now();
      driver.BuildStep();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      heaviestOfBuild = std::max(heaviestOfBuild, took.count());
      ++steps;
    }
    heaviest = std::min(heaviest, heaviestOfBuild);
  }
  state.counters["heaviest_step_ms"] = heaviest;
  state.counters["steps"] = static_cast<double>(steps);
  Globals::ResetForTests();
}

}  // namespace

BENCHMARK(BM_DriverHeaviestStep)->ArgsProduct({{180, 270, 300}, {0, 1}})->Unit(benchmark::kMillisecond);
