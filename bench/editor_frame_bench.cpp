// The crossword editor's frames during a build of six words of the seven-letter word палатка
// (720 orders; no seven-letter word has six seven-letter anagrams, so its six longest words
// stand for "six seven-letter words"), at 1080 x 1920: the logic and tweens of each frame
// (headless), and whole frames, logic and drawing by SDL's software renderer, while the
// layouts pile up, build after build; each with the heaviest frame reported as a counter (of
// all builds, and of the first, which draws at sizes not drawn before). The budget of the
// 100 fps target is 10 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "editor/screen/CEditor.h"
#include "editor/screen/EditorBehaviours.h"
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

// The editor as the designer has it when the build button is pressed: палатка typed and its six
// longest words picked (none when pickWords is false).
Editor MakeEditor(bool pickWords = true) {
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
  if (pickWords && editor.screen) editor.PickSixWords();
  return editor;
}

// Frames run (and drawn) after the picks, before the build button is pressed: the presses'
// animations end, as they do while the designer picks the words one after another.
constexpr int kFramesBeforeBuild = 30;

// The heaviest frames of a run: of all its builds, of its first build (the one that opens
// fonts and rasterises sprites at the sizes the layouts and the progress line need) and of the
// builds after it (each taking the layouts of the one before away).
struct Heaviest {
  double all = 0, firstBuild = 0, laterBuilds = 0;
  int builds = 0;
  std::vector<double> frames;
  void Note(double seconds) {
    frames.push_back(seconds);
    all = std::max(all, seconds);
    double& part = builds <= 1 ? firstBuild : laterBuilds;
    part = std::max(part, seconds);
  }
  void Report(benchmark::State& state, const Editor& editor) const {
    state.counters["heaviest_ms"] = all * 1000.0;
    state.counters["first_build_heaviest_ms"] = firstBuild * 1000.0;
    state.counters["later_builds_heaviest_ms"] = laterBuilds * 1000.0;
    // Every build has one or two heavy frames (a few in a hundred): the 99th percentile is the
    // heavy frame of a typical build, untouched by the odd frame another process delays.
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    if (!sorted.empty()) state.counters["p99_ms"] = sorted[sorted.size() * 99 / 100] * 1000.0;
    state.counters["builds"] = builds;
    state.counters["layouts"] = static_cast<double>(editor.screen->m_session.Layouts().size());
  }
};

// Every frame of the build, from the one whose click starts it (which takes the drawn layouts
// of the build before away) to the one that draws its last layout; a new build starts when one
// is over. The logic and tweens of each frame, without drawing.
void BM_EditorBuildLogicFrame(benchmark::State& state) {
  Editor editor = MakeEditor();
  if (!editor.screen || editor.screen->m_session.m_wordsToUse.size() != 6) {
    state.SkipWithError("the six words could not be picked");
    return;
  }
  for (int i = 0; i < kFramesBeforeBuild; ++i) Frame(*editor.game);
  Heaviest heaviest;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (editor.BuildOver()) {
      editor.StartBuild();
      ++heaviest.builds;
    }
    Frame(*editor.game);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    heaviest.Note(seconds);
    state.SetIterationTime(seconds);
  }
  heaviest.Report(state, editor);
}
BENCHMARK(BM_EditorBuildLogicFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same frames whole: the logic and tweens of the frame and then its drawing by SDL's
// software renderer (composing the static layer as the editor's window does), timed together.
// The frames before the build are drawn too, as the window draws them.
void BM_EditorBuildRenderedFrame(benchmark::State& state) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  Editor editor = MakeEditor();
  if (!editor.screen || editor.screen->m_session.m_wordsToUse.size() != 6) {
    state.SkipWithError("the six words could not be picked");
    return;
  }
  engine::OffscreenRender render(kWidth, kHeight, editor.game->Resources(), engine::FindFonts());
  render.Draw(*editor.game);
  for (int i = 0; i < kFramesBeforeBuild; ++i) {
    Frame(*editor.game);
    render.Draw(*editor.game);
  }
  Heaviest heaviest;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (editor.BuildOver()) {
      editor.StartBuild();
      ++heaviest.builds;
    }
    Frame(*editor.game);
    render.Draw(*editor.game);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    heaviest.Note(seconds);
    state.SetIterationTime(seconds);
  }
  heaviest.Report(state, editor);
  state.counters["layers_composed"] = static_cast<double>(render.GetRenderer()->LayersComposed());
  state.counters["layers_mended"] = static_cast<double>(render.GetRenderer()->LayersRepaired());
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
