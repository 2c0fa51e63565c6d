/*
 * Gathers small helpers used across the game: grouping and shuffling the letters of a text,
 * stepping and curving movement, button feedback and labels, particle control and purchase lookup.
 * They keep no state of their own. What outlives a call sits in Globals: the resting scale of each
 * pressed button and the table of purchases. Bad input is mostly reported through myassert, which
 * only logs, so each helper then returns early or carries on with a fallback.
 */
#include "words/CommonFunctions.h"

#include <cmath>

#include "app/Globals.h"
#include "audio/SoundsManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "words/Utf8.h"

// Logs and carries on, in every build: execution continues after a failed check, so a caller that
// cannot go on must return by itself.
void CommonFunctions::myassert(bool assert, const std::string& txt) {
  if (!assert) engine::Log(txt);
}

std::string CommonFunctions::SeparateDigits(const std::string& inStr) {
  // Counted in letters, so any text groups alike and a multi-byte letter is never split.
  const std::vector<std::string> letters = utf8::Letters(inStr);
  std::string result;
  result.reserve(inStr.size() + letters.size() / 3);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // The number of letters still to come decides the gap, so groups are counted from the right:
    // "1234567" gets a space before "2" and before "5", giving "1 234 567". The test on i keeps a
    // text of six letters from starting with a space.
    if (i > 0 && (letters.size() - i) % 3 == 0) result += ' ';
    result += letters[i];
  }
  return result;
}

std::string CommonFunctions::RandomShuffleWordsInWord(const std::string& word) {
  std::string result;
  result.reserve(word.size());
  // Whole letters are shuffled, not bytes, so a two-byte Cyrillic letter stays intact.
  for (const std::string& letter : ShuffleList(utf8::Letters(word))) result += letter;
  return result;
}

float CommonFunctions::MoveFloat(float from, float to, float frameDelta) {
  // Landing exactly on the target stops the value from swinging around it. From 0 to 1 in steps of
  // 0.4 it gives 0.4, 0.8 and then 1, as the 0.2 left is less than a step. frameDelta must be
  // positive, or the value moves away.
  if (std::fabs(to - from) < frameDelta) return to;
  return to > from ? from + frameDelta : from - frameDelta;
}

std::array<engine::Vec3, 4> CommonFunctions::BuildFlyCurve(engine::Vec3 startPoint, engine::Vec3 endPoint,
                                                           float curveAngle, float curveProcentsFromLength,
                                                           float centerPointDivider) {
  const float distance = engine::Vec3::Distance(startPoint, endPoint);
  // Coinciding points have no direction, and dividing by their distance would spoil the whole
  // curve.
  const engine::Vec3 direction = distance > 0.00001f ? (endPoint - startPoint) / distance : engine::Vec3{};
  const engine::Vec3 side = engine::RotateZ(direction, curveAngle);
  engine::Vec3 along;
  if (centerPointDivider != 0) {
    along = direction * (distance / centerPointDivider);
  } else {
    myassert(false, "BuildFlyCurve: centerPointDivider is 0");
  }
  // The bend is a fraction of the distance, not a percentage. For points 100 apart, a divider of 2
  // and a bend of 0.2, the middle lies 50 along the line and 20 off it in the rotated direction.
  // It fills both inner places of the four-point result.
  const engine::Vec3 mid = startPoint + along + side * (distance * curveProcentsFromLength);
  return {startPoint, mid, mid, endPoint};
}

void CommonFunctions::PlayButtonPressAnim(engine::SceneObject* buttonObj) {
  if (!buttonObj || buttonObj->IsDestroyed()) {
    myassert(false, "PlayButtonPressAnim: no button object");
    return;
  }
  if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound("button_click", 0, false);

  engine::SceneObject* animated = buttonObj->FindChild("obj_for_button_anim");
  if (!animated) animated = buttonObj;

  // Always return to the scale of the first press, so quick repeated presses never shrink
  // the button step by step.
  const auto stored = Globals::gButtonInitialScale.try_emplace(animated->Id(), animated->localScale).first;
  const engine::Vec3 rest = stored->second;

  auto& tweens = engine::Engine::Get().Tweens();
  // The second tween starts only after the first ends, and the object may be destroyed by then.
  // The callback therefore holds a reference it can test, and a copy of the scale.
  const engine::ObjectRef target(animated);
  tweens.Scale(animated, {rest.x * 0.9f, rest.y * 0.9f, 1.0f}, 0.1f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([target, rest]() {
        engine::SceneObject* object = target.Get();
        if (!object) return;
        engine::Engine::Get().Tweens().Scale(object, {rest.x, rest.y, 1.0f}, 0.1f).SetEase(engine::Ease::Linear);
      });
}

void CommonFunctions::DisableButtonOverDownColors(engine::Button* button) {
  if (!button) {
    myassert(false, "DisableButtonOverDownColors: no button");
    return;
  }
  // The press animation is the feedback; hovering or pressing must not recolour the button.
  button->colors.highlightedColor = engine::Color::White();
  button->colors.pressedColor = engine::Color::White();
  button->colors.selectedColor = engine::Color::White();
  // The disabled state turns white as well, so a button that should look disabled must show it
  // some other way.
  button->colors.disabledColor = engine::Color::White();
}

void CommonFunctions::SetButtonText(engine::SceneObject* buttonObj, const std::string& text, int fontSize) {
  if (!buttonObj) {
    myassert(false, "SetButtonText: no button object");
    return;
  }
  engine::SceneObject* label = buttonObj->FindChild("text_label");
  if (!label) {
    myassert(false, "SetButtonText: no text_label on " + buttonObj->Name());
    return;
  }
  auto* textElement = label->GetComponent<engine::Text>();
  if (!textElement) {
    myassert(false, "SetButtonText: text_label of " + buttonObj->Name() + " has no text");
    return;
  }
  // A size of zero or less keeps the font size the label already has.
  if (fontSize > 0) textElement->fontSize = fontSize;
  textElement->text = text;
  // An empty text hides the label object, and a later non-empty one shows it again.
  label->SetActive(!text.empty());
}

void CommonFunctions::StopParticleSystems(engine::ParticleSystem* ps, float setLifeTime, bool simulateOnLifeTime) {
  if (!ps) return;
  ps->Stop(false);
  // The cap only shortens lives: with 0.5, a particle with 2 seconds left drops to 0.5 and one
  // with 0.3 keeps it. Zero or less leaves the lifetimes as they are.
  if (setLifeTime > 0) {
    for (engine::Particle& particle : ps->Particles())
      if (particle.remainingLifetime > setLifeTime) particle.remainingLifetime = setLifeTime;
  }
  // Running on by twice the cap makes the capped particles vanish at once.
  if (simulateOnLifeTime) ps->Simulate(2.0f * std::fmax(setLifeTime, 0.0f), true, false);
}

void CommonFunctions::StopAllParticleSystems(engine::SceneObject* obj, float setLifeTime, bool simulateOnLifeTime) {
  if (!obj) return;
  for (engine::ParticleSystem* ps : obj->GetComponentsInChildren<engine::ParticleSystem>())
    StopParticleSystems(ps, setLifeTime, simulateOnLifeTime);
}

void CommonFunctions::PlayAllParticleSystems(engine::SceneObject* obj) {
  if (!obj) return;
  // Descendants only: the object's own system is left alone.
  for (const auto& child : obj->Children()) {
    for (engine::ParticleSystem* ps : child->GetComponentsInChildren<engine::ParticleSystem>()) {
      ps->Simulate(0, true, true);
      ps->Play(false);
    }
  }
}

RealPurchase* CommonFunctions::GetRealPurchaseBySKU(const std::string& skuName) {
  // The result points at the entry in the shared table, not at a copy, so changes made through it
  // are seen everywhere. An unknown name gives null, which callers must check.
  for (RealPurchase& pack : Globals::gRealPurchases)
    if (pack.m_sku == skuName) return &pack;
  myassert(false, "");
  return nullptr;
}

std::string CommonFunctions::RealPurchaseSku(int packNumber) {
  // The number is not checked against the table, so the name built here may match no entry.
  return Globals::gRealPurchaseSkuPrefix + std::to_string(packNumber);
}
