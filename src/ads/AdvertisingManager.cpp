/*
 * Passes the game's ad calls on to a list of owned adapters, sorted so that the first one passing
 * a readiness check is also the preferred one. A show request parks the caller's two callbacks in
 * the pair kept for that ad kind and gives the adapter a small lambda; when the adapter reports
 * the closing, that pair is taken out and run. The lambdas hold a bare this, so the manager must
 * outlive any report.
 */
#include "ads/AdvertisingManager.h"

#include <algorithm>

#include "platform/core/Log.h"

// The switch has no default, so a compiler can warn about an enumerator left out; the last return
// serves values outside the enum.
const char* TypeAdsNetworkName(TypeAdsNetwork type) {
  switch (type) {
    case TypeAdsNetwork::None:
      return "None";
    case TypeAdsNetwork::Admob:
      return "Admob";
    case TypeAdsNetwork::Clever:
      return "Clever";
    case TypeAdsNetwork::Unused:
      return "3";
    case TypeAdsNetwork::Vungle:
      return "Vungle";
    case TypeAdsNetwork::Yabbi:
      return "Yabbi";
    case TypeAdsNetwork::Yandex:
      return "Yandex";
    case TypeAdsNetwork::Yodo:
      return "Yodo";
  }
  return "unknown";
}

AdvertisingManager::AdvertisingManager(std::vector<std::unique_ptr<IAdsNetwork>> adsNetworks)
    : _adsNetworks(std::move(adsNetworks)) {
  // Nulls go before the sort, because the comparator and the loops dereference entries unchecked.
  std::erase_if(_adsNetworks, [](const std::unique_ptr<IAdsNetwork>& network) { return !network; });
  SortingNetworks();
}

// Runs only from the constructor: a later SetPriority on an adapter does not move it.
void AdvertisingManager::SortingNetworks() {
  std::stable_sort(_adsNetworks.begin(), _adsNetworks.end(),
                   [](const auto& a, const auto& b) { return a->GetPriority() > b->GetPriority(); });
}

void AdvertisingManager::OnUpdate() { UpdateAdsNetworks(); }

void AdvertisingManager::UpdateAdsNetworks() {
  for (const auto& network : _adsNetworks) network->OnUpdate();
}

void AdvertisingManager::OnUserConsentComplete() {
  for (const auto& network : _adsNetworks) network->OnUserConsentComplete();
}

bool AdvertisingManager::IsInterstitialAdReady() {
  return std::any_of(_adsNetworks.begin(), _adsNetworks.end(),
                     [](const auto& network) { return network->IsInterstitialAdReady(); });
}

bool AdvertisingManager::IsRewardedAdReady() {
  return std::any_of(_adsNetworks.begin(), _adsNetworks.end(),
                     [](const auto& network) { return network->IsRewardedAdReady(); });
}

void AdvertisingManager::ShowInterstitialAd(std::function<void()> onComplete, std::function<void()> onClosedAd) {
  for (const auto& network : _adsNetworks) {
    if (!network->IsInterstitialAdReady()) continue;
    // Callbacks lists onClosedAd first, the reverse of the parameters; both have the same type, so
    // a swap would still compile.
    _interstitialCallbacks = {std::move(onClosedAd), std::move(onComplete)};
    network->ShowInterstitialAd(
        [this](bool needReward) { TryRewardAfterShownAds(_interstitialCallbacks, needReward); });
    return;
  }
}

void AdvertisingManager::ShowRewardedAd(std::function<void()> onComplete, std::function<void()> onClosedAd) {
  for (const auto& network : _adsNetworks) {
    if (!network->IsRewardedAdReady()) continue;
    _rewardedCallbacks = {std::move(onClosedAd), std::move(onComplete)};
    network->ShowRewardedAd([this](bool needReward) { TryRewardAfterShownAds(_rewardedCallbacks, needReward); });
    return;
  }
}

void AdvertisingManager::TryRewardAfterShownAds(Callbacks& callbacks, bool needReward) {
  // Taken out first: a callback may show the next ad, which stores new callbacks.
  Callbacks taken = std::move(callbacks);
  // A moved-from std::function has an unspecified state; the reset makes a repeated report find
  // nothing to call.
  callbacks = {};
  if (taken.onClosedAd) taken.onClosedAd();
  if (needReward && taken.onComplete) taken.onComplete();
}

IAdsNetwork* AdvertisingManager::GetAdsNetworkByType(TypeAdsNetwork typeAdsNetwork) {
  for (const auto& network : _adsNetworks)
    if (network->GetTypeAdsNetwork() == typeAdsNetwork) return network.get();
  Assert(std::string("no search ") + TypeAdsNetworkName(typeAdsNetwork) + " network");
  return nullptr;
}

void AdvertisingManager::Log(const std::string& message) {
  engine::Log("<color=green>[AdvertisingManager]</color>=" + message);
}

// Only logs a warning and returns, so callers must still handle the failed case.
void AdvertisingManager::Assert(const std::string& message) {
  engine::LogWarning("<color=red>[AdvertisingManager]</color>=" + message);
}
