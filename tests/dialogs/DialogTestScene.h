#pragma once
// The game scene headless with the dialog host ready: a fixed frame time of 0.01 s, the
// player's profile and the level screen's touch layers in place.
#include <string>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "dialogs/Dialog.h"
#include "gameplay/GameBoard.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"
#include "platform/ui/EventSystem.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

class DialogTestScene {
 public:
  static constexpr float kDt = 0.01f;

  explicit DialogTestScene(TestEngineOptions options = {}) : test(std::move(options)) {
    RegisterGameBehaviours();
    test.Get().Templates().LoadScene("scenes/game");
    test.Frames(1, kDt);
    app = Globals::gGameApp;
    // The start screen begins dark and fades in; dialogs are tested on the settled screen.
    RunFor(1.0f);
  }

  void RunFor(float seconds) { test.RunFor(seconds, kDt); }
  void Frames(int n) { test.Frames(n, kDt); }

  // Clicks a button of a dialog the way the event system does: it becomes the selected
  // object, then its listeners run.
  void Click(Dialog* dialog, const std::string& childPath) {
    engine::SceneObject* button = dialog ? dialog->Owner()->FindPath(childPath) : nullptr;
    ASSERT_NE(button, nullptr) << childPath;
    test.Get().Events().SetSelectedObject(button);
    button->GetComponent<engine::Button>()->Click();
  }
  // A click and the delay after which the dialog acts on it.
  void ClickAndWait(Dialog* dialog, const std::string& childPath) {
    Click(dialog, childPath);
    RunFor(Globals::gHandleDelayedButtonPressTime + 2 * kDt);
  }

  engine::Image* FadeImage() const { return app->m_dialogsFadeObjImage.Get(); }
  float FadeAlpha() const { return FadeImage()->color.a; }
  bool FadeShown() const { return FadeImage()->Owner()->ActiveInHierarchy(); }
  bool HudTakesTouches() const {
    for (const engine::ObjectRef& layer : app->m_gameBoard->m_layersToBlockRaycast)
      if (auto* group = layer->GetComponent<engine::CanvasGroup>(); group && !group->blocksRaycasts) return false;
    return true;
  }

  TestEngine test;
  GameApp* app = nullptr;
};
