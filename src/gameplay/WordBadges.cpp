#include "gameplay/WordBadges.h"

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

namespace WordBadges {

namespace {

// Where the bonus badge sits, from the chest button's centre, in the chest's own units.
constexpr Vec3 kBesideChest{165, 10, 0};
constexpr float kPopOvershoot = 1.12f;

// A fresh badge from its template under the anchor's parent, at the anchor's place plus an
// offset (in the anchor's scale), showing the text. An older one of the same name goes first.
SceneObject* MakeBadge(const char* path, SceneObject* anchor, Vec3 offset, const std::string& text) {
  if (!anchor || !anchor->Parent()) return nullptr;
  SceneObject* parent = anchor->Parent();
  engine::Scene& scene = Engine::Get().GetScene();
  SceneObject* badge = Engine::Get().Templates().Instantiate(path, parent);
  if (!CommonFunctions::myassert(badge != nullptr, std::string("WordBadges: no template at ") + path)) return nullptr;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    SceneObject* older = parent->Child(i);
    if (older != badge && older->Name() == badge->Name()) {
      scene.Destroy(older);
      break;
    }
  }
  const Vec3 scale = anchor->localScale;
  badge->localPosition = anchor->localPosition + Vec3{offset.x * scale.x, offset.y * scale.y, 0};
  badge->SetActive(true);
  SceneObject* label = badge->FindChild("text");
  engine::Text* labelText = label ? label->GetComponent<engine::Text>() : nullptr;
  if (CommonFunctions::myassert(labelText != nullptr, std::string("WordBadges: ") + path + " has no text label"))
    labelText->text = text;
  return badge;
}

// Pops the badge in from nothing to the scale, a little past it and back.
void PopTo(SceneObject* badge, Vec3 scale) {
  auto& tweens = Engine::Get().Tweens();
  badge->localScale = {0, 0, 1};
  engine::TweenSequence pop;
  pop.Then(tweens.Scale(badge, {scale.x * kPopOvershoot, scale.y * kPopOvershoot, 1}, kPopTime * 0.6f))
      .SetEase(engine::Ease::OutSine);
  pop.Then(tweens.Scale(badge, {scale.x, scale.y, 1}, kPopTime * 0.4f)).SetEase(engine::Ease::InOutSine);
}

// Fades the badge out from `start` seconds on and destroys it at the end.
void FadeAway(SceneObject* badge, float start) {
  auto& tweens = Engine::Get().Tweens();
  if (auto* group = badge->GetComponent<engine::CanvasGroup>())
    tweens.CanvasGroupAlpha(group, 0, kFadeTime).SetDelay(start);
  tweens.DelayedCall(badge, start + kFadeTime, engine::DestroyWhenCalled(badge));
}

}  // namespace

SceneObject* ShowBonusMark(SceneObject* chestButton, const std::string& text) {
  SceneObject* badge = MakeBadge(kBonusMarkTemplate, chestButton, kBesideChest, text);
  if (!badge) return nullptr;
  PopTo(badge, chestButton->localScale);
  FadeAway(badge, kBonusMarkFadeStart);
  return badge;
}

namespace {

// The largest share, at most 1, of its size at which the praise clears every letter both
// where it pops up and where it floats to; the smallest share tried when none does.
float PraiseShareClearingLetters(const SceneObject& ring, const SceneObject& badge,
                                 const std::vector<engine::RectF>& letters) {
  constexpr float kSmallest = 0.35f, kStep = 0.05f;
  const Vec3 centre = ring.WorldPosition();
  const Vec3 scale = ring.LossyScale();
  const float rise = kPraiseRise * scale.y;
  for (float share = 1; share > kSmallest; share -= kStep) {
    const float halfW = 0.5f * badge.rectSize.x * scale.x * share, halfH = 0.5f * badge.rectSize.y * scale.y * share;
    const engine::RectF path{centre.x - halfW, centre.y - halfH, centre.x + halfW, centre.y + rise + halfH};
    bool clear = true;
    for (const engine::RectF& r : letters) {
      if (r.xMin < path.xMax && path.xMin < r.xMax && r.yMin < path.yMax && path.yMin < r.yMax) {
        clear = false;
        break;
      }
    }
    if (clear) return share;
  }
  return kSmallest;
}

}  // namespace

SceneObject* ShowPraise(SceneObject* ring, const std::string& text, const std::vector<engine::RectF>& letters) {
  SceneObject* badge = MakeBadge(kPraiseTemplate, ring, {0, 0, 0}, text);
  if (!badge) return nullptr;
  // The ring's scale, or the share of it that keeps the letters in sight.
  const float share = PraiseShareClearingLetters(*ring, *badge, letters);
  PopTo(badge, {ring->localScale.x * share, ring->localScale.y * share, 1});
  const Vec3 at = badge->localPosition;
  Engine::Get()
      .Tweens()
      .MoveLocal(badge, {at.x, at.y + kPraiseRise * ring->localScale.y, at.z}, kPraiseFadeStart + kFadeTime)
      .SetEase(engine::Ease::OutSine);
  FadeAway(badge, kPraiseFadeStart);
  return badge;
}

}  // namespace WordBadges
