/*
 * Keeps one text label above the grid and reuses it from level to level. Show creates it if
 * needed, places it, hands the text to Update and fades it in; Update touches the label just when
 * the text differs from the remembered one; Hide fades it out and deactivates it. Each fade is
 * preceded by cancelling the line's running tweens, so two fades never pull at the same alpha.
 */
#include "gameplay/LevelInfoLine.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "shared/Globals.h"

using engine::SceneObject;

namespace {

engine::Text* TextOf(SceneObject* line) {
  SceneObject* label = line ? line->FindChild("text") : nullptr;
  return label ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

std::string LevelInfoLine::Text(const std::string& levelWord, int levelId, int openWords, int words) {
  return TitleText(levelWord + " " + std::to_string(levelId), openWords, words);
}

std::string LevelInfoLine::TitleText(const std::string& title, int openWords, int words) {
  return title + "  \u00b7  " + std::to_string(openWords) + "/" + std::to_string(words);
}

void LevelInfoLine::Show(SceneObject* back, const std::string& text) {
  engine::Engine& engine = engine::Engine::Get();
  SceneObject* line = m_line.Get();
  // The parent matters just for creation: while the line exists, `back` is ignored.
  if (!line && back) {
    line = engine.GetScene().CreateObject(kObjectName, back);
    auto& group = line->AddComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    SceneObject* label = engine.GetScene().CreateObject("text", line);
    label->SetRectSize({600, 56});
    auto& element = label->AddComponent<engine::Text>();
    element.face = engine::TextFace::Display;
    element.color = {0.24f, 0.17f, 0.18f, 0.85f};
    element.fontSize = 38;
    element.bestFit = true;
    element.bestFitMinSize = 18;
    element.bestFitMaxSize = 38;
    m_line = line;
  }
  if (!line) return;
  // Anchored to the top edge: the scaled distance to it of the design canvas.
  const float s = Globals::gNeedHudScale;
  const float h = static_cast<float>(Globals::gGameHeight / 2 - Globals::gSafeAreaDelta);
  // With s = 1, the game height equal to the default one and a safe-area delta of 0, y comes out
  // as kDesignY, 752.
  line->localScale = {s, s, 1};
  line->localPosition = {0, h - s * (static_cast<float>(Globals::gDefaultGameHeight / 2) - kDesignY), 0};
  line->SetActive(true);
  // Forgetting the last text makes Update write again; otherwise a newly created label would stay
  // blank when its text equals the previous one.
  m_text.clear();
  Update(text);
  if (auto* group = line->GetComponent<engine::CanvasGroup>()) {
    // A fade out still running would switch the line off at its end, just after it was shown.
    engine.Tweens().CancelAll(line);
    group->alpha = 0;
    engine.Tweens().CanvasGroupAlpha(group, 1, kFadeTime);
  }
}

void LevelInfoLine::Update(const std::string& text) {
  if (text == m_text) return;
  m_text = text;
  if (engine::Text* element = TextOf(m_line.Get())) element->text = text;
}

void LevelInfoLine::Hide(bool smooth) {
  SceneObject* line = m_line.Get();
  if (!line || !line->ActiveSelf()) return;
  engine::Engine& engine = engine::Engine::Get();
  engine.Tweens().CancelAll(line);
  auto* group = line->GetComponent<engine::CanvasGroup>();
  if (!smooth || !group) {
    line->SetActive(false);
    return;
  }
  // The callback runs after the fade, when the line may be gone, so it holds a reference to check
  // instead of a raw pointer.
  const engine::ObjectRef target = line;
  engine.Tweens().CanvasGroupAlpha(group, 0, kFadeTime).OnComplete([target] {
    if (SceneObject* gone = target.Get()) gone->SetActive(false);
  });
}
