#pragma once
// The root's advertising: the ad manager with its one adapter over the platform's ads SDK
// (the build's ad units), whether an ad is ready, and showing one. The root owns it for the
// whole run and decides what a rewarded ad pays.
#include <functional>
#include <memory>

class AdvertisingManager;
class BuildSettings;
class User;

class RootAds {
 public:
  RootAds();
  ~RootAds();

  // The adapter reads the stored consent answer and hands each impression to the profile that
  // profile() gives (nullptr: the impression is dropped).
  void Create(const BuildSettings& settings, std::function<User*()> profile);
  // nullptr before Create.
  AdvertisingManager* Manager() const { return m_manager.get(); }

  // Whether an interstitial (true) or a rewarded (false) ad is ready.
  bool IsAdAvailable(bool interstitial) const;
  // Shows one when ready; onRewarded runs once a rewarded ad has paid out.
  void StartShowAd(bool interstitial, std::function<void()> onRewarded);
  void OnUserConsentComplete();
  void OnUpdate();

 private:
  std::unique_ptr<AdvertisingManager> m_manager;
};
