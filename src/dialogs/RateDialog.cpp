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
    const float closeDelay = static_cast<float>(i) * 0.25f + 1.0f;
    const engine::Ref<RateDialog> me(this);
    tweens.DelayedCall(Owner(), closeDelay, [me] {
      if (RateDialog* dialog = me.Get()) dialog->Close();
    });
    // Not bound to the dialog: the page opens even when the dialog is already gone. Once:
    // a second press of a high star replays the stars but opens no second page.
    if (i + 1 > 3 && !m_rateUrlScheduled) {
      m_rateUrlScheduled = true;
      tweens.DelayedCall(closeDelay + 0.6f, [] { OpenRateUrl(); });
    }
    return;
  }
}

void RateDialog::MakeStarButtonsEffect(int id) {
  auto& tweens = Engine::Get().Tweens();
  for (int k = 0; k <= id && k < static_cast<int>(m_starButtons.size()); ++k) {
    SceneObject* star = m_starButtons[static_cast<std::size_t>(k)].Get();
    if (!star) continue;
    const float delay = static_cast<float>(k) * 0.15f;
    const engine::ObjectRef starRef(star);
    tweens.Scale(star, {1.2f, 1.2f, 1}, 0.2f).SetDelay(delay).SetEase(engine::Ease::OutSine).OnComplete([starRef] {
      SceneObject* s = starRef.Get();
      if (SceneObject* filled = s ? s->FindChild("active_star") : nullptr) filled->SetActive(true);
    });
    tweens.Scale(star, {1, 1, 1}, 0.2f).SetDelay(delay + 0.2f).SetEase(engine::Ease::InSine);
  }
}

void RateDialog::OpenRateUrl() {
  const std::string url = BuildSettings::Load().RateUrl(Globals::gAmazonBuild);
  if (url.empty()) return;
  Engine::Get().UrlOpener().Open(url);
}
