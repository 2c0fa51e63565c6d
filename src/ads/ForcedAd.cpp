#include "ads/ForcedAd.h"

#include "platform/engine/Engine.h"
#include "profile/User.h"
#include "shared/AdsService.h"
#include "shared/BuildSettings.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "store/catalogue/NoAdsPack.h"

namespace ForcedAd {

void ShowIfDue(User& user, int levelId, std::optional<std::int64_t>& lastShownAt) {
  // Buyers of coins, and owners of the no-ads pack, never get forced ads.
  if (user.GetFlag("was_purchase") == "yes" || user.GetFlag(NoAdsPack::kProfileFlag) == "yes") return;
  const int count = user.ChangeIntFlag("level_no_ads", 1);
  const int threshold = user.GetMaxAvailableLevel() <= kEveryStartUpTo ? 0 : kStartsApartLater;
  const std::int64_t now = engine::Engine::Get().Clock().NowMilliseconds();
  const std::int64_t minGap = std::int64_t{BuildSettings::Load().m_forcedAdMinIntervalSeconds} * 1000;
  // A clock set back counts as time enough.
  const bool longEnough = !lastShownAt || now - *lastShownAt >= minGap || now < *lastShownAt;
  IAdsService* ads = Root<IAdsService>();
  if (levelId >= kFirstLevel && count >= threshold && longEnough && ads && ads->IsAdAvailable(true)) {
    ads->StartShowAd(true);
    user.SetFlag("level_no_ads", "0");
    lastShownAt = now;
  }
}

}  // namespace ForcedAd
