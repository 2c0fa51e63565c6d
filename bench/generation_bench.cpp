// Generating the first 1000 English levels from one seed, as lumbrix-levels generate does,
// on one thread and on several (argument: threads; 0 = every usable core). The levels are the
// same whatever the number of threads; the counter "levels" says how many were made.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/builder/LevelGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileResources.h"
#include "platform/services/SeededRandom.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The crossword words as the tool keeps them: listed, and in both English dictionaries.
std::vector<std::string> CrosswordWords() {
  engine::EngineServices services;
  services.resources = std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR);
  services.random = std::make_unique<engine::SeededRandom>(1);
  engine::Engine engine(std::move(services));
  Globals::ResetForTests();
  Globals::gLangPostfix = "en";
  std::vector<std::string> words = ReadLines(std::string(LUMBRIX_RESOURCES_DIR) + "/../tools/levels/common_en.txt");
  for (bool fromEditor : {false, true}) {
    Globals::gDictionary.clear();
    CommonFunctions::ParseDictionary(fromEditor);
    std::erase_if(words, [](const std::string& word) { return !CommonFunctions::IsWord(word); });
  }
  Globals::ResetForTests();
  return words;
}

void BM_Generate1000English(benchmark::State& state) {
  const std::vector<std::string> words = CrosswordWords();
  const int threads =
      state.range(0) > 0 ? static_cast<int>(state.range(0)) : static_cast<int>(std::thread::hardware_concurrency());
  int made = 0;
  for (auto _ : state) {
    LevelGenerator generator(words, 11);
    generator.UseThreads(threads);
    made = 0;
    for (int level = 1; level <= 1000; ++level) made += generator.Generate(level).has_value() ? 1 : 0;
  }
  state.counters["levels"] = made;
  state.counters["threads"] = threads;
}
BENCHMARK(BM_Generate1000English)->Arg(1)->Arg(2)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
