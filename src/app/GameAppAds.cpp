// The root's ads and purchases as the code below it asks for them: the ad side is the root's
// RootAds (ads/), the purchase side its Purchaser component (store/).
#include "ads/RootAds.h"
#include "app/GameApp.h"
#include "store/Purchaser.h"

bool GameApp::IsAdAvailable(bool interstitial) const { return m_ads.IsAdAvailable(interstitial); }

void GameApp::OnUserConsentComplete() { m_ads.OnUserConsentComplete(); }

void GameApp::BuyConsumable(const std::string& productId) {
  // A root without the purchaser component cannot sell, so the request ends in the information
  // dialog, which opens only while purchases are not set up.
  if (Purchaser* purchaser = m_purchaser.Get())
    purchaser->BuyConsumable(productId);
  else
    StartNoInternetDialogIfNeed();
}

void GameApp::BuyNoAdsPack() {
  if (Purchaser* purchaser = m_purchaser.Get())
    purchaser->BuyNoAdsPack();
  else
    StartNoInternetDialogIfNeed();
}

void GameApp::RestorePurchases() {
  if (Purchaser* purchaser = m_purchaser.Get())
    purchaser->RestorePurchases();
  else
    StartNoInternetDialogIfNeed();
}

void GameApp::StartShowAd(bool interstitial) {
  const engine::Ref<GameApp> me(this);
  m_ads.StartShowAd(interstitial, [me] {
    if (GameApp* app = me.Get()) app->AddUserRewardAfterAdWasShown();
  });
}
