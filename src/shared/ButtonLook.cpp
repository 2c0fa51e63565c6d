/*
 * Gives buttons their press animation, neutral tints and label text. The functions are independent
 * of each other and check their arguments first, returning without any change when a needed object
 * is missing. The only state kept between calls is the table of resting scales in Globals, keyed
 * by object id, which PlayPressAnim fills on an object's first press.
 */
#include "shared/ButtonLook.h"

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/GameAudio.h"
#include "shared/Globals.h"

namespace ButtonLook {

void PlayPressAnim(engine::SceneObject* buttonObj) {
  if (!CommonFunctions::myassert(buttonObj && !buttonObj->IsDestroyed(), "PlayButtonPressAnim: no button object"))
    return;
  GameAudio::PlaySound("button_click");

  // A button can name a child to be scaled in its place; without one the whole button moves.
  engine::SceneObject* animated = buttonObj->FindChild("obj_for_button_anim");
  if (!animated) animated = buttonObj;

  // Always return to the scale of the first press, so quick repeated presses never shrink
  // the button step by step.
  const auto stored = Globals::gButtonInitialScale.try_emplace(animated->Id(), animated->localScale).first;
  // try_emplace leaves an existing entry alone: a second press that catches the button at 0.95
  // still reads the stored 1.0, shrinks to 0.9 and returns to 1.0.
  const engine::Vec3 rest = stored->second;

  auto& tweens = engine::Engine::Get().Tweens();
  // The button may be destroyed during the 0.1 s shrink, so the callback holds a reference it can
  // test instead of a raw pointer.
  const engine::ObjectRef target(animated);
  tweens.Scale(animated, {rest.x * 0.9f, rest.y * 0.9f, 1.0f}, 0.1f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([target, rest]() {
        engine::SceneObject* object = target.Get();
        if (!object) return;
        engine::Engine::Get().Tweens().Scale(object, {rest.x, rest.y, 1.0f}, 0.1f).SetEase(engine::Ease::Linear);
      });
}

void DisableOverDownColors(engine::Button* button) {
  if (!CommonFunctions::myassert(button != nullptr, "DisableButtonOverDownColors: no button")) return;
  // The press animation is the feedback; hovering or pressing must not recolour the button.
  button->colors.highlightedColor = engine::Color::White();
  button->colors.pressedColor = engine::Color::White();
  button->colors.selectedColor = engine::Color::White();
  button->colors.disabledColor = engine::Color::White();
}

void SetText(engine::SceneObject* buttonObj, const std::string& text, int fontSize) {
  if (!CommonFunctions::myassert(buttonObj != nullptr, "SetButtonText: no button object")) return;
  engine::SceneObject* label = buttonObj->FindChild("text_label");
  if (!CommonFunctions::myassert(label != nullptr, "SetButtonText: no text_label on " + buttonObj->Name())) return;
  auto* textElement = label->GetComponent<engine::Text>();
  if (!CommonFunctions::myassert(textElement != nullptr,
                                 "SetButtonText: text_label of " + buttonObj->Name() + " has no text"))
    return;
  // Zero or a negative size keeps the label's current font size.
  if (fontSize > 0) textElement->fontSize = fontSize;
  textElement->text = text;
  // This also brings back a label that an earlier empty text had hidden.
  label->SetActive(!text.empty());
}

}  // namespace ButtonLook
