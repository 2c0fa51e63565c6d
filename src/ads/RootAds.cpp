/*
 * Builds the ad manager over a single Yandex adapter and passes readiness, show requests, consent
 * and ticks on to it. Until Create has run, the queries answer false and the other calls do
 * nothing.
 */
#include "ads/RootAds.h"

#include <string>
#include <utility>
#include <vector>

#include "ads/AdvertisingManager.h"
#include "ads/YandexAdsAdsNetwork.h"
#include "consent/UserConsentController.h"
#include "platform/engine/Engine.h"
#include "profile/User.h"
#include "shared/BuildSettings.h"

RootAds::RootAds() = default;
// Defined here because the header only forward-declares AdvertisingManager, and unique_ptr needs
// the complete type to delete it.
RootAds::~RootAds() = default;

void RootAds::Create(const BuildSettings& settings, std::function<User*()> profile) {
  YandexAdsAdsNetwork::Hooks hooks;
  hooks.readConsent = [] { return UserConsentController::ReadStoredConsent(); };
  // The profile is asked for at each impression, so one that appears after Create is still found.
  hooks.onImpression = [profile = std::move(profile)](const std::string& rawData) {
    if (User* user = profile ? profile() : nullptr) user->TryParseAdRealRewardedData(rawData);
  };
  std::vector<std::unique_ptr<IAdsNetwork>> networks;
  networks.push_back(std::make_unique<YandexAdsAdsNetwork>(engine::Engine::Get().Ads(), settings.m_interstitialAdUnitId,
                                                           settings.m_rewardedAdUnitId, std::move(hooks)));
  m_manager = std::make_unique<AdvertisingManager>(std::move(networks));
}

bool RootAds::IsAdAvailable(bool interstitial) const {
  if (!m_manager) return false;
  return interstitial ? m_manager->IsInterstitialAdReady() : m_manager->IsRewardedAdReady();
}

void RootAds::StartShowAd(bool interstitial, std::function<void()> onRewarded) {
  // With no ad ready, onRewarded is dropped without being called.
  if (!IsAdAvailable(interstitial)) return;
  // An interstitial pays nothing, so its onRewarded is ignored.
  if (interstitial)
    m_manager->ShowInterstitialAd(nullptr, nullptr);
  else
    m_manager->ShowRewardedAd(std::move(onRewarded), nullptr);
}

void RootAds::OnUserConsentComplete() {
  if (m_manager) m_manager->OnUserConsentComplete();
}

void RootAds::OnUpdate() {
  if (m_manager) m_manager->OnUpdate();
}
