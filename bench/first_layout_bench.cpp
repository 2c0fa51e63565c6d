// One strict layout of a word set, in any order of its words: the one-layout search
// (CrosswordFirstLayout) beside the build driver run until its first layout, on the sets a peer
// that lays one crossword is measured on (tools/perf/compare-peers.sh). The sets: for three to
// eight words, the first five shipped English levels of that many words; for nine and ten, the
// first five eight-word levels with the one or two longest other dictionary words of their
// letters. The rule as the shipped levels were laid: strict, a word may begin or end on another
// word's letter, within 8 x 7 squares. Arguments: words, set (0 to 4). With the environment
// variable FIRST_LAYOUT_SETS naming a file, the sets are written there, one a line.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crossword/LevelFile.h"
#include "editor/builder/CrosswordBuildDriver.h"
#include "editor/builder/CrosswordFirstLayout.h"
#include "editor/builder/CrosswordLayout.h"
#include "platform/text/Utf8.h"
#include "shared/Globals.h"

namespace {

constexpr int kSetsPerCount = 5;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> LevelWords(int level) {
  char name[64];
  std::snprintf(name, sizeof name, "/Data/crosswords_en/level_%04d.txt", level);
  const std::string text = ReadFile(std::string(LUMBRIX_RESOURCES_DIR) + name);
  std::vector<std::string> words;
  const std::shared_ptr<CrosswordList> crossword = LevelFile::Parse(text);
  for (const auto& word : *crossword) words.push_back(word->m_word);
  return words;
}

// Whether `word` can be spelled from `letters`, each letter used at most as often as it occurs.
bool SpelledFrom(const std::string& word, std::u32string letters) {
  for (char32_t letter : utf8::Decode(word)) {
    const auto at = std::find(letters.begin(), letters.end(), letter);
    if (at == letters.end()) return false;
    letters.erase(at);
  }
  return true;
}

const std::map<int, std::vector<std::vector<std::string>>>& Sets() {
  static const std::map<int, std::vector<std::vector<std::string>>> sets = [] {
    std::map<int, std::vector<std::vector<std::string>>> bySize;
    for (int level = 1; level <= 9999; ++level) {
      const std::vector<std::string> words = LevelWords(level);
      if (words.empty()) break;
      auto& ofSize = bySize[static_cast<int>(words.size())];
      if (ofSize.size() < kSetsPerCount) ofSize.push_back(words);
    }
    std::vector<std::string> dictionary;
    const std::string text = ReadFile(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/dictionary_en.txt");
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (utf8::Length(line) >= 3) dictionary.push_back(line);
    }
    std::stable_sort(dictionary.begin(), dictionary.end(),
                     [](const std::string& a, const std::string& b) { return utf8::Length(a) > utf8::Length(b); });
    for (int extra = 1; extra <= 2; ++extra) {
      for (std::vector<std::string> words : bySize[8]) {
        std::string board;
        for (const std::string& word : words)
          if (utf8::Length(word) > utf8::Length(board)) board = word;
        int added = 0;
        for (const std::string& candidate : dictionary) {
          if (added == extra) break;
          if (std::find(words.begin(), words.end(), candidate) != words.end()) continue;
          if (!SpelledFrom(candidate, utf8::Decode(board))) continue;
          words.push_back(candidate);
          ++added;
        }
        bySize[8 + extra].push_back(words);
      }
    }
    if (const char* path = std::getenv("FIRST_LAYOUT_SETS")) {
      std::ofstream out(path);
      for (int size = 3; size <= 10; ++size)
        for (const auto& words : bySize[size]) {
          for (std::size_t i = 0; i < words.size(); ++i) out << (i ? " " : "") << words[i];
          out << '\n';
        }
    }
    return bySize;
  }();
  return sets;
}

const std::vector<std::string>* SetOf(const benchmark::State& state) {
  const auto found = Sets().find(static_cast<int>(state.range(0)));
  if (found == Sets().end() || static_cast<std::size_t>(state.range(1)) >= found->second.size()) return nullptr;
  return &found->second[static_cast<std::size_t>(state.range(1))];
}

void BM_FirstStrictLayout(benchmark::State& state) {
  const std::vector<std::string>* words = SetOf(state);
  if (!words) {
    state.SkipWithError("no such set");
    return;
  }
  CrosswordFirstLayout::Settings settings;
  settings.m_canBeFirstLastLetter = true;
  CrosswordFirstLayout search;
  std::vector<CrosswordFirstLayout::Placed> placed;
  for (auto _ : state) {
    placed = search.Find(settings, *words);
    benchmark::DoNotOptimize(placed.data());
  }
  int width = 0, height = 0;
  if (!placed.empty()) CalcCrosswordSize(*CrosswordFirstLayout::MakeLayout(placed, *words), width, height);
  state.counters["placed"] = static_cast<double>(placed.size());
  state.counters["width"] = width;
  state.counters["height"] = height;
  state.counters["tried"] = static_cast<double>(search.LayoutsTried());
}

// The yardstick before: the editor's full build, stopped at its first layout.
void BM_DriverFirstLayout(benchmark::State& state) {
  const std::vector<std::string>* words = SetOf(state);
  if (!words) {
    state.SkipWithError("no such set");
    return;
  }
  Globals::ResetForTests();
  std::size_t found = 0;
  for (auto _ : state) {
    CrosswordBuildDriver driver;
    driver.m_builder.m_canBeFirstLastLetter = true;
    driver.m_stepTrialBudget = 0;
    driver.StartBuildProccess(*words);
    while (driver.m_inBuildProccess && driver.m_builder.m_buildedCrosswords.empty()) driver.BuildStep();
    found = driver.m_builder.m_buildedCrosswords.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  Globals::ResetForTests();
}

void EverySet(benchmark::internal::Benchmark* bench) {
  for (int words = 3; words <= 10; ++words)
    for (int set = 0; set < kSetsPerCount; ++set) bench->Args({words, set});
}

}  // namespace

BENCHMARK(BM_FirstStrictLayout)->Apply(EverySet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DriverFirstLayout)->Apply(EverySet)->Unit(benchmark::kMicrosecond);
