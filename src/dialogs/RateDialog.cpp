#include "dialogs/RateDialog.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/BuildSettings.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;

namespace {

// After a star, the dialog stays long enough for the stars up to it to fill, then closes.
constexpr float kCloseDelay = 1.0f;
constexpr float kCloseDelayPerStar = 0.25f;
// Four or five stars: the rating page opens once the dialog has slid away.
constexpr float kRatePageAfterClose = 0.6f;
constexpr int kStarsThatOpenTheRatePage = 4;
// Each star swells to this scale and back, one after another.
constexpr float kStarSwellScale = 1.2f;
constexpr float kStarSwellTime = 0.2f;
constexpr float kStarStagger = 0.15f;

}  // namespace

void RateDialog::Awake() { m_dialogType = RATE_DIALOG; }

void RateDialog::Init() {
  m_closeButton = WireButton("back/button_close");
  m_starButtons.clear();
  for (int i = 1; i <= kStarsCount; ++i) {
    SceneObject* star = WireButton("back/button_star_" + std::to_string(i));
    if (!star) continue;
    if (SceneObject* filled = star->FindChild("active_star")) filled->SetActive(false);
    m_starButtons.emplace_back(star);
  }
  SetChildText("back/header", GameText(TextIds::kRateHeader));
  SetChildText("back/text", GameText(TextIds::kRateRequest));
}

void RateDialog::HandleDelayedButtonPress(SceneObject* gameObj) {
  if (!gameObj) return;
  if (gameObj == m_closeButton.Get()) {
    Close();
    return;
  }
  for (std::size_t index = 0; index < m_starButtons.size(); ++index) {
    if (m_starButtons[index].Get() != gameObj) continue;
    const int i = static_cast<int>(index);
    if (User* user = RootProfile()) user->SetFlag("was_rate", "yes");
    MakeStarButtonsEffect(i);
    auto& tweens = Engine::Get().Tweens();
    const float closeDelay = static_cast<float>(i) * kCloseDelayPerStar + kCloseDelay;
    const engine::Ref<RateDialog> me(this);
    tweens.DelayedCall(Owner(), closeDelay, [me] {
      if (RateDialog* dialog = me.Get()) dialog->Close();
    });
    // Not bound to the dialog: the page opens even when the dialog is already gone. Once:
    // a second press of a high star replays the stars but opens no second page.
    if (i + 1 >= kStarsThatOpenTheRatePage && !m_rateUrlScheduled) {
      m_rateUrlScheduled = true;
      tweens.DelayedCall(closeDelay + kRatePageAfterClose, [] { OpenRateUrl(); });
    }
    return;
  }
}

void RateDialog::MakeStarButtonsEffect(int id) {
  auto& tweens = Engine::Get().Tweens();
  for (int k = 0; k <= id && k < static_cast<int>(m_starButtons.size()); ++k) {
    SceneObject* star = m_starButtons[static_cast<std::size_t>(k)].Get();
    if (!star) continue;
    const float delay = static_cast<float>(k) * kStarStagger;
    const engine::ObjectRef starRef(star);
    tweens.Scale(star, {kStarSwellScale, kStarSwellScale, 1}, kStarSwellTime)
        .SetDelay(delay)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([starRef] {
          SceneObject* s = starRef.Get();
          if (SceneObject* filled = s ? s->FindChild("active_star") : nullptr) filled->SetActive(true);
        });
    tweens.Scale(star, {1, 1, 1}, kStarSwellTime).SetDelay(delay + kStarSwellTime).SetEase(engine::Ease::InSine);
  }
}

void RateDialog::OpenRateUrl() {
  const std::string url = BuildSettings::Load().RateUrl(Globals::gAmazonBuild);
  if (url.empty()) return;
  Engine::Get().UrlOpener().Open(url);
}
