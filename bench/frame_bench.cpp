// One frame of the game at 1080 x 1920: the logic and tweens of a frame (headless), and one
// frame drawn by SDL's software renderer; on the start screen, and on the level screen while
// a traced word flies into the grid. The budget of the 100 fps target is 10 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "boards/Cell.h"
#include "gameplay/GameBoard.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"
#include "platform/render/TtfTextMeasurer.h"
#include "platform/services/FileResources.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/Utf8.h"
#include "shared/Globals.h"

namespace {

constexpr float kDt = 0.01f;
constexpr int kWidth = 1080, kHeight = 1920;

// One frame as the headless loop runs it: a pending resolution, this frame's input, the step.
void Frame(engine::Engine& game, void (*feed)(engine::Input&, engine::Vec2) = nullptr, engine::Vec2 at = {}) {
  engine::Screen& screen = game.GetScreen();
  if (screen.ResolutionPending()) screen.ApplyResolution({0, 0, screen.DeviceWidth(), screen.DeviceHeight()});
  game.GetInput().BeginFrame();
  if (feed) feed(game.GetInput(), at);
  game.Step(kDt);
}
void Frames(engine::Engine& game, int n) {
  for (int i = 0; i < n; ++i) Frame(game);
}

std::unique_ptr<engine::Engine> MakeGame() {
  engine::EngineServices services;
  services.resources = std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR);
  services.textMeasurer = std::make_unique<engine::TtfTextMeasurer>(engine::FindFonts());
  auto game = std::make_unique<engine::Engine>(std::move(services));
  game->GetScreen().SetDevice(kWidth, kHeight);
  RegisterGameBehaviours();
  game->Templates().LoadScene("scenes/game");
  Frames(*game, 200);  // past the entrance animations
  return game;
}

// The level screen with a word in flight: the level is entered directly, its cells and grid
// have arrived, and the pointer has traced a closed crossword word and let go.
class WordFlight {
 public:
  // Frames after the release during which the word is still flying (0.5 s at 0.01 s).
  static constexpr int kFlightFrames = 45;

  WordFlight(engine::Engine& game, int level) : m_game(game), m_level(level) {}

  // Traces the next word and releases it; the level is entered again when only its last
  // word is closed (tracing that would win it). False when no flight could start.
  bool Start() {
    GameBoard* board = Globals::gGameApp ? Globals::gGameApp->m_gameBoard.Get() : nullptr;
    if (!board) return false;
    std::string word = NextWord(*board);
    if (word.empty()) {
      board->PlayLevelDirectly(m_level);
      Frames(m_game, 300);  // the cells fly in, the grid drops in, the HUD slides in
      word = NextWord(*board);
    }
    const std::vector<engine::Vec2> stroke = Stroke(*board, word);
    if (stroke.empty()) return false;
    Frame(
        m_game, [](engine::Input& in, engine::Vec2 p) { in.PointerDown(p); }, stroke[0]);
    for (std::size_t i = 1; i < stroke.size(); ++i)
      Frame(
          m_game, [](engine::Input& in, engine::Vec2 p) { in.PointerMove(p); }, stroke[i]);
    Frame(
        m_game, [](engine::Input& in, engine::Vec2 p) { in.PointerUp(p); }, stroke.back());
    m_framesFlown = 0;
    return board->CollectedWords().size() == m_collectedBefore + 1;
  }
  // A frame of the game has run; true when the flight is over and a new one is due.
  bool Flown() { return ++m_framesFlown >= kFlightFrames; }

 private:
  // A closed crossword word that is not the last closed one, or "".
  std::string NextWord(const GameBoard& board) {
    if (!board.ActiveCrossword() || !board.SymbolCellsShown() || board.m_gameplayFinished) return "";
    std::vector<std::string> closed;
    for (const auto& word : *board.ActiveCrossword())
      if (!word->m_opened) closed.push_back(word->m_word);
    if (closed.size() < 2) return "";
    m_collectedBefore = board.CollectedWords().size();
    return closed.front();
  }
  // Screen positions of the cells that spell the word, as the autoplay bot drags over them.
  std::vector<engine::Vec2> Stroke(const GameBoard& board, const std::string& word) const {
    std::vector<const Cell*> used;
    std::vector<engine::Vec2> stroke;
    const engine::Screen& screen = m_game.GetScreen();
    for (const std::string& letter : utf8::Letters(word)) {
      const Cell* found = nullptr;
      for (const auto& ref : board.m_cells)
        if (const Cell* cell = ref.Get();
            cell && cell->m_char == letter && std::find(used.begin(), used.end(), cell) == used.end()) {
          found = cell;
          break;
        }
      if (!found) return {};
      used.push_back(found);
      const engine::Vec3 p =
          m_game.MainCamera().WorldToScreen(found->Owner()->WorldPosition(), screen.Width(), screen.Height());
      stroke.emplace_back(p.x, p.y);
    }
    return stroke;
  }

  engine::Engine& m_game;
  int m_level;
  std::size_t m_collectedBefore = 0;
  int m_framesFlown = 0;
};

void BM_LogicFrame(benchmark::State& state) {
  auto game = MakeGame();
  for (auto _ : state) Frame(*game);
}
BENCHMARK(BM_LogicFrame)->Unit(benchmark::kMillisecond);

void BM_SoftwareRenderedFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  auto game = MakeGame();
  engine::OffscreenRender render(kWidth, kHeight, game->Resources(), engine::FindFonts());
  render.Draw(*game);  // the first frame rasterises the sprites
  for (auto _ : state) render.Draw(*game);
}
BENCHMARK(BM_SoftwareRenderedFrame)->Unit(benchmark::kMillisecond);

// The level screen, argument: the level. Each measured frame has a word in flight.
void BM_WordFlightLogicFrame(benchmark::State& state) {
  auto game = MakeGame();
  WordFlight flight(*game, static_cast<int>(state.range(0)));
  if (!flight.Start()) {
    state.SkipWithError("no word flight could start");
    return;
  }
  for (auto _ : state) {
    Frame(*game);
    if (flight.Flown()) {
      state.PauseTiming();
      const bool started = flight.Start();
      state.ResumeTiming();
      if (!started) {
        state.SkipWithError("no word flight could start");
        break;
      }
    }
  }
}
BENCHMARK(BM_WordFlightLogicFrame)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_WordFlightRenderedFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  auto game = MakeGame();
  engine::OffscreenRender render(kWidth, kHeight, game->Resources(), engine::FindFonts());
  WordFlight flight(*game, static_cast<int>(state.range(0)));
  if (!flight.Start()) {
    state.SkipWithError("no word flight could start");
    return;
  }
  render.Draw(*game);  // the first frame rasterises the sprites
  for (auto _ : state) {
    render.Draw(*game);
    // The flight moves on one frame between two drawings.
    state.PauseTiming();
    Frame(*game);
    const bool started = !flight.Flown() || flight.Start();
    state.ResumeTiming();
    if (!started) {
      state.SkipWithError("no word flight could start");
      break;
    }
  }
}
BENCHMARK(BM_WordFlightRenderedFrame)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
