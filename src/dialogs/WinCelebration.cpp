/*
 * Plays the pictures of a won level: confetti hung on the dialog, and coins that spring from the
 * chest, fly to the counter and vanish there. Each coin runs on chained tweens: the end of its
 * spring starts the flight, and the end of the flight pulses the counter and destroys the coin.
 * These callbacks run after BurstChestIntoCoins has returned, so they hold references and check
 * them again before use.
 */
#include "dialogs/WinCelebration.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "boards/BoardLayout.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/tween/TweenTimer.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

namespace WinCelebration {

namespace {

constexpr const char* kConfettiTemplate = "Prefabs/particles/win_confetti";
constexpr const char* kCoinTemplate = "Prefabs/win_coin";
constexpr float kPi = 3.14159265f;
// The fan of the burst: from 25° to 155°, coins alternating between two radii (dialog units).
constexpr float kFanFrom = 25, kFanTo = 155;
constexpr float kNearRadius = 170, kFarRadius = 250;
constexpr float kSpringTime = 0.35f;
constexpr float kSpringStagger = 0.03f;
constexpr float kFlightTime = 0.6f;
// The pulse of the counter when a coin lands.
constexpr float kPulseScale = 1.12f;
constexpr float kPulseTime = 0.08f;

// Both scales are absolute, built on gNeedHudScale and not on the counter's present size. Landings
// come 0.07 s apart while a pulse lasts 0.08 + 0.12 = 0.2 s, so pulses overlap, yet their target
// does not grow.
void PulseCounter(SceneObject* counter) {
  auto& tweens = Engine::Get().Tweens();
  const float s = Globals::gNeedHudScale;
  tweens.Scale(counter, {kPulseScale * s, kPulseScale * s, 1}, kPulseTime);
  tweens.Scale(counter, {s, s, 1}, kPulseTime * 1.5f).SetDelay(kPulseTime);
}

}  // namespace

SceneObject* StartConfetti(SceneObject* dialog) {
  if (!dialog) return nullptr;
  SceneObject* confetti = Engine::Get().Templates().Instantiate(kConfettiTemplate, dialog);
  if (!CommonFunctions::myassert(confetti != nullptr, "win dialog: no confetti template, the win goes without it"))
    return nullptr;
  // Just above the top edge, so the first strips show at once and the rest rain in.
  const float top = static_cast<float>(Globals::gGameHeight / 2) / Globals::gNeedDlgLayerScale;
  // Dividing by the layer scale turns screen units into the dialog's own: a height of 1920 at
  // scale 1.5 gives 960 / 1.5 = 640, which puts the confetti at 840.
  confetti->localPosition = {0, top + 200, 0};
  return confetti;
}

int BurstChestIntoCoins(SceneObject* chest, SceneObject* counter, SceneObject* layer) {
  if (!CommonFunctions::myassert(chest && counter && layer,
                                 "win dialog: no chest, coin counter or dialogs layer for the coin burst"))
    return 0;
  Engine& engine = Engine::Get();
  auto& tweens = engine.Tweens();
  const float k = Globals::gNeedDlgLayerScale;
  // The coins are children of the layer and spring by MoveLocal, so the start is needed in the
  // layer's coordinates.
  const Vec3 from = layer->InverseTransformPoint(chest->WorldPosition());
  const engine::ObjectRef counterRef(counter);
  int started = 0;
  for (int i = 0; i < kBurstCoins; ++i) {
    SceneObject* coin = engine.Templates().Instantiate(kCoinTemplate, layer);
    if (!CommonFunctions::myassert(coin != nullptr, "win dialog: no coin template for the coin burst")) break;
    ++started;
    coin->localPosition = from;
    coin->localScale = {0.4f * k, 0.4f * k, 1};
    // Runs from 0 to 1, which needs at least two coins; with eight, the angles lie 130 / 7, about
    // 18.6°, apart.
    const float t = static_cast<float>(i) / static_cast<float>(kBurstCoins - 1);
    const float angle = (kFanFrom + (kFanTo - kFanFrom) * t) * kPi / 180;
    const float radius = (i % 2 == 0 ? kNearRadius : kFarRadius) * k;
    const Vec3 spring{from.x + radius * std::cos(angle), from.y + radius * std::sin(angle), from.z};
    // The flight's delay counts from the end of the spring, so the spring's delay and time are
    // taken off the landing time. Coin 7 starts at 0.21 s, is out at 0.56, waits 0.28 and flies
    // 0.6, landing at 1.44 s, which is kLastCoinLands.
    const float springDelay = kSpringStagger * static_cast<float>(i);
    // The flights leave in turn, so the coins land one after another.
    const float flightDelay = std::max(
        0.0f, kFirstCoinLands - kFlightTime - kSpringTime - springDelay + kLandingStagger * static_cast<float>(i));
    tweens.Scale(coin, {k, k, 1}, kSpringTime).SetDelay(springDelay).SetEase(engine::Ease::OutBack);
    const engine::ObjectRef coinRef(coin);
    tweens.MoveLocal(coin, spring, kSpringTime)
        .SetDelay(springDelay)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([coinRef, counterRef, flightDelay, k] {
          SceneObject* flying = coinRef.Get();
          SceneObject* target = counterRef.Get();
          if (!flying) return;
          // With no counter there is no flight, and it is the flight's end that would have removed
          // the coin.
          if (!target) {
            Engine::Get().GetScene().Destroy(flying);
            return;
          }
          auto& timer = Engine::Get().Tweens();
          // Worked out once, from where coin and counter stand after the spring; a counter that
          // moves later is not followed.
          const auto path = CommonFunctions::BuildFlyCurve(flying->WorldPosition(), target->WorldPosition(),
                                                           BoardLayout::kFlightBendAngle, BoardLayout::kFlightBendShare,
                                                           BoardLayout::kFlightBendCentreDivider);
          timer.Scale(flying, {0.6f * k, 0.6f * k, 1}, kFlightTime).SetDelay(flightDelay);
          timer.MoveBezier(flying, path, kFlightTime)
              .SetDelay(flightDelay)
              .SetEase(engine::Ease::InSine)
              .OnComplete([coinRef, counterRef] {
                if (SceneObject* landed = counterRef.Get()) PulseCounter(landed);
                if (SceneObject* done = coinRef.Get()) Engine::Get().GetScene().Destroy(done);
              });
        });
  }
  return started;
}

}  // namespace WinCelebration
