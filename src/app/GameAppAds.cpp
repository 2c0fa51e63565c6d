// The root's glue between the ad manager and the game: readiness, showing, and the reward of a
// rewarded ad.
#include "ads/AdvertisingManager.h"
#include "app/GameApp.h"
#include "store/Purchaser.h"

bool GameApp::IsAdAvailable(bool interstitial) const {
  if (!m_advertisingManager) return false;
  return interstitial ? m_advertisingManager->IsInterstitialAdReady() : m_advertisingManager->IsRewardedAdReady();
}

void GameApp::OnUserConsentComplete() {
  if (m_advertisingManager) m_advertisingManager->OnUserConsentComplete();
}

void GameApp::BuyConsumable(const std::string& productId) {
  if (Purchaser* purchaser = m_purchaser.Get())
    purchaser->BuyConsumable(productId);
  else
    StartNoInternetDialogIfNeed();
}

void GameApp::StartShowAd(bool interstitial) {
  if (!IsAdAvailable(interstitial)) return;
  if (interstitial) {
    m_advertisingManager->ShowInterstitialAd(nullptr, nullptr);
    return;
  }
  const engine::Ref<GameApp> me(this);
  m_advertisingManager->ShowRewardedAd(
      [me] {
        if (GameApp* app = me.Get()) app->AddUserRewardAfterAdWasShown();
      },
      nullptr);
}
