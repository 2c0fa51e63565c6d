#pragma once
// The real game scene run headless from launch, on the start screen, one fixed frame
// (0.01 s) at a time, with the pointer fed through the real input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "boards/Cell.h"
#include "boards/FoxPerson.h"
#include "boards/MapBoard.h"
#include "gameplay/GameBoard.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Components.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

// Preferences holding a saved profile with these flags (say {"max_level", "10"}), for a
// launch that continues from it.
inline std::shared_ptr<engine::IPreferences> SavedProfile(const std::map<std::string, std::string>& flags) {
  auto preferences = std::make_shared<engine::MemoryPreferences>();
  TestEngineOptions options;
  options.preferences = preferences;
  TestEngine writer(options);
  User user;
  user.Load();
  for (const auto& [name, value] : flags) user.SetFlag(name, value);
  user.Save(false);
  return preferences;
}

inline void ExpectVecNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline TestEngineOptions LaunchFrom(const std::map<std::string, std::string>& flags) {
  TestEngineOptions options;
  options.preferences = SavedProfile(flags);
  return options;
}

class StartScreenScene {
 public:
  static constexpr float kDt = 0.01f;

  // Loads the scene and runs the first frame (every start step and one per-frame step).
  explicit StartScreenScene(TestEngineOptions options = {}) : test(std::move(options)) {
    RegisterGameBehaviours();
    EXPECT_TRUE(test.Get().Templates().LoadScene("scenes/game"));
    Frame();
    app = Globals::gGameApp;
    map = app->m_mapBoard.Get();
    level = app->m_gameBoard.Get();
    user = app->m_user.get();
  }

  void Frame(const std::function<void(engine::Input&)>& feed = {}) {
    engine::Input& input = test.Get().GetInput();
    input.BeginFrame();
    if (feed) feed(input);
    test.Get().Step(kDt);
    ++frames;
  }
  void RunFor(float seconds) {
    for (int i = static_cast<int>(seconds / kDt + 0.5f); i > 0; --i) Frame();
  }
  // Runs frames until the count since launch reaches n.
  void RunToFrame(int n) {
    while (frames < n) Frame();
  }

  // Runs frames until the condition holds or the time is up; true when it holds.
  bool RunUntil(const std::function<bool()>& condition, float seconds) {
    for (int i = static_cast<int>(seconds / kDt); i > 0 && !condition(); --i) Frame();
    return condition();
  }

  engine::Vec2 ScreenOf(const engine::SceneObject* object) {
    const engine::Screen& screen = test.Get().GetScreen();
    const engine::Vec3 p =
        test.Get().MainCamera().WorldToScreen(object->WorldPosition(), screen.Width(), screen.Height());
    return {p.x, p.y};
  }
  // The back key (Escape), one frame.
  void PressBack() {
    Frame([](engine::Input& in) { in.KeyPressed(engine::Key::Escape); });
  }
  // From the settled start screen into the level the play button leads to, its letters in place.
  void EnterLevel() {
    Click(Find("button_play"));
    ASSERT_TRUE(RunUntil([&] { return level->m_boardActive; }, 1.2f));
    RunFor(2.0f);
  }

  // A press and a release on the object's centre, one frame each.
  void Click(const engine::SceneObject* object) {
    const engine::Vec2 p = ScreenOf(object);
    Frame([p](engine::Input& in) { in.PointerDown(p); });
    Frame([p](engine::Input& in) { in.PointerUp(p); });
  }

  // Presses on the first letter of the word on the level's ring, moves over the others and
  // releases, one frame each.
  void Spell(const std::string& word) {
    std::vector<Cell*> cells;
    for (const std::string& letter : utf8::Letters(word))
      for (const auto& ref : level->m_cells)
        if (Cell* cell = ref.Get();
            cell && cell->m_char == letter && std::find(cells.begin(), cells.end(), cell) == cells.end()) {
          cells.push_back(cell);
          break;
        }
    ASSERT_EQ(cells.size(), utf8::Length(word)) << word;
    const engine::Vec2 first = ScreenOf(cells.front()->Owner());
    Frame([first](engine::Input& in) { in.PointerDown(first); });
    for (std::size_t i = 1; i < cells.size(); ++i) {
      const engine::Vec2 p = ScreenOf(cells[i]->Owner());
      Frame([p](engine::Input& in) { in.PointerMove(p); });
    }
    const engine::Vec2 last = ScreenOf(cells.back()->Owner());
    Frame([last](engine::Input& in) { in.PointerUp(last); });
  }

  engine::SceneObject* Find(const std::string& name) { return test.Scene().Find(name); }
  engine::SceneObject* Bubble() { return Find("person")->FindPath("character_root/character_bubble"); }
  std::string BubbleText() { return Bubble()->FindChild("text_label")->GetComponent<engine::Text>()->text; }
  std::string PlayButtonText() {
    return Find("button_play")->FindChild("text_label")->GetComponent<engine::Text>()->text;
  }
  engine::SceneObject* FoxObject() { return Find("person")->FindPath("character_root/ferret"); }
  FoxPerson& Fox() { return *FoxObject()->GetComponent<FoxPerson>(); }
  engine::Animator& FoxAnimator() { return *FoxObject()->GetComponent<engine::Animator>(); }
  float FadeAlpha() { return app->m_dialogsFadeObjImage->color.a; }
  bool FadeShown() { return app->m_dialogsFadeObjImage->Owner()->ActiveSelf(); }
  std::string Text(int id) { return app->GetGameText(id); }

  TestEngine test;
  GameApp* app = nullptr;
  MapBoard* map = nullptr;
  GameBoard* level = nullptr;
  User* user = nullptr;
  int frames = 0;
};
