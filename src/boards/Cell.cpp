/*
 * Shows the state of a letter cell by swapping two background children and by tweening the scale
 * of the cell's own object. The children are found by name and kept, and each entry point that
 * needs them binds them first. The selection pulse and the pop after a correct word drive the same
 * scale, so starting one cancels the handles of the other. The pop finishes by calling
 * SetSelected, which is what finally takes the highlight off.
 */
#include "boards/Cell.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/text/Utf8.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "shared/Globals.h"

namespace {
constexpr float kWideLetterWidth = 130;
constexpr int kWideLetterFontReduction = 15;

// At a HUD scale of 0.8, a factor of 1.1 gives 0.88 in x and y; z stays 1.
engine::Vec3 ScaledRest(float factor) {
  const float s = Globals::gNeedHudScale * factor;
  return {s, s, 1};
}
}  // namespace

Cell::Cell() = default;

engine::Vec3 Cell::RestScale() { return ScaledRest(1); }

void Cell::BindChildren() {
  // Looks again as long as either child is unbound, so repeated calls are cheap once both are
  // found.
  if (m_back && m_backSelected) return;
  m_back = Owner()->FindChild("back");
  m_backSelected = Owner()->FindChild("back_selected");
}

// Bound and reset on wake rather than at the first frame: a cell is often given its letter and
// selection in the frame it was created, and a later reset would undo that selection.
void Cell::Awake() {
  BindChildren();
  if (m_backSelected) m_backSelected->SetActive(false);
}

void Cell::Start() { BindChildren(); }

void Cell::SetChar(const std::string& charVal) {
  m_char = charVal;
  engine::SceneObject* textObject = Owner()->FindChild("text");
  engine::Text* text = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  // The text is set before it is measured, as the width that counts is that of the upper-case
  // letter on display.
  text->text = utf8::ToUpper(charVal);
  if (text->PreferredWidth() > kWideLetterWidth) {
    text->fontSize -= kWideLetterFontReduction;
    // The best-fit limit comes down with the font size, so that fitting cannot enlarge the letter
    // again.
    text->bestFitMaxSize = text->fontSize;
  }
}

void Cell::SetSelected(bool selected) {
  BindChildren();
  if (selected) {
    // A pop left running would end in SetSelected(false) and undo this new selection.
    m_clearSelectionAfterCorrectWordTween1.Cancel();
    m_clearSelectionAfterCorrectWordTween1 = {};
    m_clearSelectionAfterCorrectWordTween2.Cancel();
    m_clearSelectionAfterCorrectWordTween2 = {};

    engine::TweenTimer& tweens = engine::Engine::Get().Tweens();
    m_setSelectionScaleTween1 = tweens.Scale(Owner(), ScaledRest(1.1f), 0.15f);
    m_setSelectionScaleTween1.OnComplete([this] { m_setSelectionScaleTween1 = {}; });
    // Delayed by exactly the length of the first half, so the shrink starts where the swell ends
    // and the pulse takes 0.3 s in all.
    m_setSelectionScaleTween2 = tweens.Scale(Owner(), ScaledRest(1), 0.15f);
    m_setSelectionScaleTween2.SetDelay(0.15f).OnComplete([this] { m_setSelectionScaleTween2 = {}; });
  }
  // Deselecting swaps the backgrounds but lets a running pulse finish, since it ends at the rest
  // scale anyway.
  if (m_backSelected) m_backSelected->SetActive(selected);
  if (m_back) m_back->SetActive(!selected);
}

void Cell::ClearSelectionAfterCorrectWord() {
  m_setSelectionScaleTween1.Cancel();
  m_setSelectionScaleTween1 = {};
  m_setSelectionScaleTween2.Cancel();
  m_setSelectionScaleTween2 = {};

  engine::TweenTimer& tweens = engine::Engine::Get().Tweens();
  m_clearSelectionAfterCorrectWordTween1 = tweens.Scale(Owner(), ScaledRest(kCorrectWordSwell), 0.2f);
  m_clearSelectionAfterCorrectWordTween1.SetEase(engine::Ease::OutSine).OnComplete([this] {
    m_clearSelectionAfterCorrectWordTween1 = {};
    // The second half is created only once the first has completed, under its own handle, so that
    // SetSelected can stop whichever half is running.
    m_clearSelectionAfterCorrectWordTween2 = engine::Engine::Get().Tweens().Scale(Owner(), ScaledRest(1), 0.2f);
    m_clearSelectionAfterCorrectWordTween2.SetEase(engine::Ease::InSine).OnComplete([this] {
      m_clearSelectionAfterCorrectWordTween2 = {};
      // The selected background stays on through both halves and goes only here, 0.4 s after the
      // start.
      SetSelected(false);
    });
  });
}
