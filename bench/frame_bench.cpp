// One frame of the game at 1080 x 1920: the logic and tweens of a frame (headless), and one
// frame drawn by SDL's software renderer. The budget of the 100 fps target is 10 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>

#include "app/GameBehaviours.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"
#include "platform/render/TtfTextMeasurer.h"
#include "platform/services/FileResources.h"
#include "platform/templates/TemplateLibrary.h"

namespace {

std::unique_ptr<engine::Engine> MakeGame() {
  engine::EngineServices services;
  services.resources = std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR);
  services.textMeasurer = std::make_unique<engine::TtfTextMeasurer>(engine::FindFonts());
  auto game = std::make_unique<engine::Engine>(std::move(services));
  game->GetScreen().SetDevice(1080, 1920);
  RegisterGameBehaviours();
  game->Templates().LoadScene("scenes/game");
  for (int i = 0; i < 200; ++i) game->Step(0.01f);  // past the entrance animations
  return game;
}

void BM_LogicFrame(benchmark::State& state) {
  auto game = MakeGame();
  for (auto _ : state) game->Step(0.01f);
}
BENCHMARK(BM_LogicFrame)->Unit(benchmark::kMillisecond);

void BM_SoftwareRenderedFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  auto game = MakeGame();
  engine::OffscreenRender render(1080, 1920, game->Resources(), engine::FindFonts());
  render.Draw(*game);  // the first frame rasterises the sprites
  for (auto _ : state) render.Draw(*game);
}
BENCHMARK(BM_SoftwareRenderedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
