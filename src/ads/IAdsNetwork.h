#pragma once
// One ad network adapter as the ad manager sees it.
#include <cstdint>
#include <functional>

#include "ads/TypeAdsNetwork.h"

class IAdsNetwork {
 public:
  virtual ~IAdsNetwork() = default;
  virtual TypeAdsNetwork GetTypeAdsNetwork() const = 0;
  virtual void SetTypeAdsNetwork(TypeAdsNetwork type) = 0;
  // Higher first.
  virtual std::int32_t GetPriority() const = 0;
  virtual void SetPriority(std::int32_t priority) = 0;
  // Per-frame tick, on the main thread.
  virtual void OnUpdate() = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual bool IsRewardedAdReady() = 0;
  // onClosedAd runs once, when the ad has been closed: with true for an interstitial, and
  // for a rewarded ad whether it was watched to its reward.
  virtual void ShowInterstitialAd(std::function<void(bool)> onClosedAd) = 0;
  virtual void ShowRewardedAd(std::function<void(bool)> onClosedAd) = 0;
  // The player's consent is settled; may come every frame.
  virtual void OnUserConsentComplete() = 0;
};
