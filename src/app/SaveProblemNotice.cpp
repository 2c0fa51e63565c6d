/*
 * Shows or hides a warning band according to the state of the preferences store. AddToScene builds
 * a holder with this component and a hidden child "line" that carries the text. Update polls the
 * store, turns its state into a text id (0 for no problem) and calls Show when the id differs from
 * the one last shown.
 */
#include "app/SaveProblemNotice.h"

#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Components.h"
#include "shared/Globals.h"

void SaveProblemNotice::AddToScene() {
  engine::Scene& scene = engine::Engine::Get().GetScene();
  engine::SceneObject* holder = scene.CreateObject(kObjectName);
  holder->AddComponent<SaveProblemNotice>();
  auto& canvas = holder->AddComponent<engine::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingLayerName = "DialogsLayer";

  // A dark band across the top of the game area with one short line of white text.
  const float width = static_cast<float>(Globals::gGameWidth);
  engine::SceneObject* line = scene.CreateObject("line", holder);
  line->SetRectSize({width, 70});
  // 35 is half the band's height of 70, so with a centred pivot its top edge lies at gCameraSize.
  line->localPosition = {0, static_cast<float>(Globals::gCameraSize) - 35, 0};
  auto& band = line->AddComponent<engine::Image>();
  band.color = {0.1f, 0.05f, 0.04f, 0.8f};
  band.raycastTarget = false;
  engine::SceneObject* label = scene.CreateObject("text", line);
  label->SetRectSize({width - 40, 60});
  auto& text = label->AddComponent<engine::Text>();
  text.color = engine::Color::White();
  text.wrap = true;
  text.bestFit = true;
  text.bestFitMinSize = 14;
  text.bestFitMaxSize = 26;
  text.fontSize = 26;
  line->SetActive(false);
}

void SaveProblemNotice::Update() {
  engine::IPreferences& prefs = engine::Engine::Get().Preferences();
  // Read-only matters only while saving fails, so a store that saves without trouble gives 0
  // whatever IsReadOnly says.
  const int wanted = !prefs.SaveFailing() ? 0 : prefs.IsReadOnly() ? kReadOnlyTextId : kCannotSaveTextId;
  if (wanted == m_shownTextId) return;
  if (wanted != 0)
    engine::LogWarning("The player is told that progress cannot be saved: " + prefs.SaveProblem());
  else
    engine::Log("Progress is saved again; the notice is hidden");
  Show(wanted);
}

void SaveProblemNotice::Show(int textId) {
  // Recorded before the early returns below; otherwise a missing line would make Update log the
  // same message every frame.
  m_shownTextId = textId;
  if (!m_line) {
    if (engine::SceneObject* line = Owner()->FindChild("line")) m_line = line;
  }
  engine::SceneObject* line = m_line.Get();
  if (!line) return;
  line->SetActive(textId != 0);
  if (textId == 0) return;
  engine::SceneObject* label = line->FindChild("text");
  engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  GameApp* app = Globals::gGameApp;
  if (text && app) text->text = app->GetGameText(textId);
}
