// Generating the first 1000 English levels from one seed, as lumbrix-levels generate does,
// on one thread and on several (argument: threads; 0 = every usable core). The levels are the
// same whatever the number of threads; the counter "levels" says how many were made.
// BM_GenerateCommand runs the whole command with the shipped word rules (arguments: 0 English,
// 1 Russian; threads), writing into a temporary folder; its counter "cpu_s" is the processor
// time of the whole process (every thread, user and system) during the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/builder/LevelGenerator.h"
#include "editor/builder/LevelGeneratorCommands.h"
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

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_GenerateCommand(benchmark::State& state) {
  const std::string language = state.range(0) == 0 ? "en" : "ru";
  const std::string jobs = std::to_string(state.range(1) > 0 ? state.range(1) : std::thread::hardware_concurrency());
  const std::filesystem::path out = std::filesystem::temp_directory_path() / ("lumbrix-generation-bench-" + language);
  const std::vector<std::string> args = {
      "lumbrix-levels", "generate", "--count", "1000",  "--seed",     "6",           "--lang",
      language,         "--jobs",   jobs,      "--out", out.string(), "--resources", LUMBRIX_RESOURCES_DIR};
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  double cpu = 0;
  int code = 0;
  for (auto _ : state) {
    std::ostringstream output, errors;
    const double before = ProcessCpuSeconds();
    code = RunLevelsTool(static_cast<int>(argv.size()), argv.data(), output, errors);
    cpu = ProcessCpuSeconds() - before;
  }
  std::filesystem::remove_all(out);
  if (code != 0) state.SkipWithError("generate failed");
  state.counters["cpu_s"] = cpu;
  state.counters["threads"] = std::stod(jobs);
}
BENCHMARK(BM_GenerateCommand)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
