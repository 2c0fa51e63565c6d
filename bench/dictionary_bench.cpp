// Loading each shipped dictionary, as the game does once at start-up (and the editor on open),
// or only the words of one set of letters, as lumbrix-levels words does, and listing every
// word of a seven-letter board, as a level load and the editor do.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/services/FileResources.h"
#include "platform/services/SeededRandom.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "words/WordEnumerator.h"

namespace {

std::unique_ptr<engine::Engine> MakeEngine() {
  engine::EngineServices services;
  services.resources = std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR);
  services.random = std::make_unique<engine::SeededRandom>(1);
  return std::make_unique<engine::Engine>(std::move(services));
}

void BM_ParseDictionary(benchmark::State& state, const char* lang, bool fromEditor) {
  const auto engine = MakeEngine();
  for (auto _ : state) {
    Globals::ResetForTests();
    Globals::gLangPostfix = lang;
    CommonFunctions::ParseDictionary(fromEditor);
    benchmark::DoNotOptimize(Globals::gDictionary.size());
  }
  state.counters["words"] = static_cast<double>(Globals::gDictionary.size());
  state.counters["nodes"] = static_cast<double>(Globals::gDictionary.NodeCount());
  // Heap held by the loaded dictionary (node array and length lists), in MiB.
  state.counters["MiB"] = static_cast<double>(Globals::gDictionary.MemoryBytes()) / (1024.0 * 1024.0);
  Globals::ResetForTests();
}
BENCHMARK_CAPTURE(BM_ParseDictionary, ru, "ru", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseDictionary, en, "en", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseDictionary, small_en_editor, "en", true)->Unit(benchmark::kMillisecond);

// What lumbrix-levels words loads: only the lines the letters can spell.
void BM_ParseDictionaryForLetters(benchmark::State& state, const char* lang, const char* letters) {
  const auto engine = MakeEngine();
  for (auto _ : state) {
    Globals::ResetForTests();
    Globals::gLangPostfix = lang;
    CommonFunctions::ParseDictionaryForLetters(letters);
    benchmark::DoNotOptimize(Globals::gDictionary.size());
  }
  state.counters["words"] = static_cast<double>(Globals::gDictionary.size());
  Globals::ResetForTests();
}
BENCHMARK_CAPTURE(BM_ParseDictionaryForLetters, en_painter, "en", "painter")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ParseDictionaryForLetters, ru_kartina, "ru", "картина")->Unit(benchmark::kMicrosecond);

void BM_EnumerateSevenLetterBoard(benchmark::State& state, const char* lang, const char* letters) {
  const auto engine = MakeEngine();
  Globals::ResetForTests();
  Globals::gLangPostfix = lang;
  CommonFunctions::ParseDictionary(false);
  const std::vector<LetterNode> board = WordEnumerator::LinkAllLetters(letters);
  std::size_t found = 0;
  for (auto _ : state) {
    std::vector<std::string> words = WordEnumerator::BuildAllPossibleWords(board);
    WordEnumerator::SortWordsByLength(words);
    found = words.size();
    benchmark::DoNotOptimize(words.data());
  }
  state.counters["words"] = static_cast<double>(found);
  Globals::ResetForTests();
}
BENCHMARK_CAPTURE(BM_EnumerateSevenLetterBoard, ru_samovar, "ru", "самовар")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnumerateSevenLetterBoard, ru_kartina, "ru", "картина")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EnumerateSevenLetterBoard, en_painter, "en", "painter")->Unit(benchmark::kMicrosecond);

}  // namespace
