// The crossword editor's frames during a build of six words of the seven-letter word палатка
// (720 orders; no seven-letter word has six seven-letter anagrams, so its six longest words
// stand for "six seven-letter words"), at 1080 x 1920: the logic and tweens of each frame (headless), and whole
// frames, logic and drawing by SDL's software renderer, while the layouts pile up; each with
// the heaviest frame reported as a counter. The budget of the 100 fps target is 10 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "editorscreen/CEditor.h"
#include "editorscreen/EditorBehaviours.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"
#include "platform/render/TtfTextMeasurer.h"
#include "platform/sdl/SystemLocale.h"
#include "platform/services/FileResources.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"

namespace {

constexpr float kDt = 0.01f;
constexpr int kWidth = 1080, kHeight = 1920;

void Frame(engine::Engine& game) {
  engine::Screen& screen = game.GetScreen();
  if (screen.ResolutionPending()) screen.ApplyResolution({0, 0, screen.DeviceWidth(), screen.DeviceHeight()});
  game.GetInput().BeginFrame();
  game.Step(kDt);
}

struct Editor {
  std::unique_ptr<engine::Engine> game;
  CEditor* screen = nullptr;

  // Presses a button of the screen the way its click listener does.
  void Press(engine::SceneObject* button) {
    game->Events().SetSelectedObject(button);
    screen->EditorButtonPress();
  }
  // Lists the words of палатка and picks the six longest: палатка, палата, плакат, палка,
  // патла, плата.
  void PickSixWords() {
    screen->InputField()->SetText("палатка");
    Press(screen->m_buildWordsButton.Get());
    for (std::size_t i = 0; i < 6 && i < screen->m_allWordsButtons.size(); ++i)
      Press(screen->m_allWordsButtons[i].Get());
  }
  void StartBuild() { Press(screen->m_buildCrosswordsButton.Get()); }
  bool BuildOver() const {
    return !screen->m_session.IsBuilding() &&
           screen->m_allCrosswordsVisualization.size() == screen->m_session.Layouts().size();
  }
};

Editor MakeEditor(bool startBuild = true) {
  engine::EngineServices services;
  services.resources = std::make_unique<engine::FileResources>(LUMBRIX_RESOURCES_DIR);
  services.textMeasurer = std::make_unique<engine::TtfTextMeasurer>(engine::FindFonts());
  services.locale = std::make_unique<engine::OverrideLocale>(std::make_unique<engine::SystemLocale>(), "ru", "RU");
  Editor editor;
  editor.game = std::make_unique<engine::Engine>(std::move(services));
  editor.game->GetScreen().SetDevice(kWidth, kHeight);
  RegisterEditorBehaviours();
  editor.game->Templates().LoadScene("scenes/editor");
  Frame(*editor.game);
  Frame(*editor.game);
  editor.screen = editor.game->GetScene().Find("EditorRoot")->GetComponent<CEditor>();
  if (!startBuild) return editor;
  editor.PickSixWords();
  editor.StartBuild();
  return editor;
}

// Every frame of the build, the first ones (which draw the layouts found) included; a new
// build starts when one is over, in a frame of its own (which destroys the drawn layouts).
void BM_EditorBuildLogicFrame(benchmark::State& state) {
  Editor editor = MakeEditor();
  if (!editor.screen || editor.screen->m_session.m_wordsToUse.size() != 6) {
    state.SkipWithError("the six words could not be picked");
    return;
  }
  double heaviest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (editor.BuildOver()) editor.StartBuild();
    Frame(*editor.game);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    heaviest = std::max(heaviest, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["heaviest_ms"] = heaviest * 1000.0;
  state.counters["layouts"] = static_cast<double>(editor.screen->m_session.Layouts().size());
}
BENCHMARK(BM_EditorBuildLogicFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whole frames of the build: the logic and tweens of the frame and then its drawing by SDL's
// software renderer, timed together, with the heaviest frame reported as a counter. The most
// layouts a build of these words draws are on the screen for most of it.
void BM_EditorBuildRenderedFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  Editor editor = MakeEditor();
  if (!editor.screen || editor.screen->m_session.m_wordsToUse.size() != 6) {
    state.SkipWithError("the six words could not be picked");
    return;
  }
  engine::OffscreenRender render(kWidth, kHeight, editor.game->Resources(), engine::FindFonts());
  render.Draw(*editor.game);  // the first frame rasterises the sprites
  double heaviest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (editor.BuildOver()) editor.StartBuild();
    Frame(*editor.game);
    render.Draw(*editor.game);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    heaviest = std::max(heaviest, seconds);
    state.SetIterationTime(seconds);
  }
  state.counters["heaviest_ms"] = heaviest * 1000.0;
  state.counters["layouts"] = static_cast<double>(editor.screen->m_session.Layouts().size());
}
BENCHMARK(BM_EditorBuildRenderedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// For comparison: the screen as it starts, before any word is listed.
void BM_EditorIdleRenderedFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  Editor editor = MakeEditor(false);
  engine::OffscreenRender render(kWidth, kHeight, editor.game->Resources(), engine::FindFonts());
  render.Draw(*editor.game);
  for (auto _ : state) render.Draw(*editor.game);
}
BENCHMARK(BM_EditorIdleRenderedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
