// The daily puzzle's level, made ahead on the idle start screen: the main thread reads the
// sources (ReadResources), a worker then makes the maker of them (MakerFromResources holds
// both) and the day's level, one generation after the shipped levels (Make, argument: the
// weekday, Monday 0, whose curve level sets the size). Per language: 0 English, 1 Russian.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "daily/CalendarDate.h"
#include "daily/DailyLevelMaker.h"
#include "platform/engine/Engine.h"
#include "platform/services/FileResources.h"
#include "platform/services/SeededRandom.h"
#include "shared/Globals.h"

namespace {

const char* Language(std::int64_t index) { return index == 0 ? "en" : "ru"; }

std::unique_ptr<engine::Engine> MakeEngine(const char* language) {
  engine::EngineServices services;
  services.resources = std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR);
  services.random = std::make_unique<engine::SeededRandom>(1);
  auto made = std::make_unique<engine::Engine>(std::move(services));
  Globals::ResetForTests();
  Globals::gLangPostfix = language;
  return made;
}

void BM_DailyReadResources(benchmark::State& state) {
  const auto engine = MakeEngine(Language(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DailyLevelMaker::ReadResources());
  Globals::ResetForTests();
}
BENCHMARK(BM_DailyReadResources)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What one frame of the idle start screen reads: its first part (the dictionaries, argument
// 0) or a later one (100 shipped levels, argument 1); English.
void BM_DailyReadResourcesPart(benchmark::State& state) {
  const auto engine = MakeEngine("en");
  for (auto _ : state) {
    state.PauseTiming();
    DailyLevelMaker::Sources sources;
    if (state.range(0) == 1) DailyLevelMaker::ReadResourcesPart(sources, 0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(DailyLevelMaker::ReadResourcesPart(sources, 100));
  }
  Globals::ResetForTests();
}
BENCHMARK(BM_DailyReadResourcesPart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DailyMakerFromResources(benchmark::State& state) {
  const auto engine = MakeEngine(Language(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(DailyLevelMaker::FromResources());
  Globals::ResetForTests();
}
BENCHMARK(BM_DailyMakerFromResources)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DailyMake(benchmark::State& state) {
  const auto engine = MakeEngine(Language(state.range(0)));
  const std::unique_ptr<DailyLevelMaker> maker = DailyLevelMaker::FromResources();
  // 4 January 2027 is a Monday.
  const CalendarDate day = CalendarDate::FromKey(20270104)->AddDays(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(maker->Make(day, 1));
  Globals::ResetForTests();
}
BENCHMARK(BM_DailyMake)->ArgsProduct({{0, 1}, {0, 6}})->Unit(benchmark::kMillisecond);

}  // namespace
