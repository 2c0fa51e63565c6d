#pragma once
// Advertising as the screens and dialogs use it; the root answers through its ad manager.
class IAdsService {
 public:
  virtual ~IAdsService() = default;
  // Whether an interstitial (true) or a rewarded (false) ad can be shown now.
  virtual bool IsAdAvailable(bool interstitial) const = 0;
  // Shows one when ready; a rewarded one pays its reward through the root.
  virtual void StartShowAd(bool interstitial) = 0;
  // The player's consent is settled: the ad manager passes it on (every frame of the start screen).
  virtual void OnUserConsentComplete() = 0;
};
