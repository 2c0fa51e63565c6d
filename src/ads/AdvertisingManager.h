#pragma once
// The game's one entry to advertising: adapters in descending priority, whether an ad of
// each kind can be shown, showing through the first adapter that has one ready, and the
// caller's two callbacks for the closing and the reward of the ad. Each ad kind keeps its own
// pair of callbacks, so the closing of an interstitial can never pay a rewarded ad's reward.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/IAdsNetwork.h"

class AdvertisingManager {
 public:
  // Sorts the adapters by priority, keeping the order of equal ones.
  explicit AdvertisingManager(std::vector<std::unique_ptr<IAdsNetwork>> adsNetworks);

  void OnUpdate();
  void OnUserConsentComplete();
  bool IsInterstitialAdReady();
  bool IsRewardedAdReady();
  // Nothing is stored or ever called when no adapter has an ad ready.
  void ShowInterstitialAd(std::function<void()> onComplete, std::function<void()> onClosedAd);
  void ShowRewardedAd(std::function<void()> onComplete, std::function<void()> onClosedAd);
  // The first adapter of that network, or nullptr (logged).
  IAdsNetwork* GetAdsNetworkByType(TypeAdsNetwork typeAdsNetwork);

  static void Log(const std::string& message);
  static void Assert(const std::string& message);

 private:
  struct Callbacks {
    std::function<void()> onClosedAd;
    std::function<void()> onComplete;
  };
  void SortingNetworks();
  void UpdateAdsNetworks();
  // The adapter's report that the ad of these callbacks was closed.
  static void TryRewardAfterShownAds(Callbacks& callbacks, bool needReward);

  std::vector<std::unique_ptr<IAdsNetwork>> _adsNetworks;
  Callbacks _interstitialCallbacks;
  Callbacks _rewardedCallbacks;
};
