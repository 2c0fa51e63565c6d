#pragma once
// The desktop build's ad network, our own: full-screen cards for the maker's other games,
// drawn in the running scene above everything else. Loading takes a short delay; fill rate
// and show failures are settings, so a tester can make ads fail. An interstitial card can be
// closed after a short wait; a rewarded card counts down and pays only when watched to the end.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace engine {

class IUrlOpener;

struct HouseAdsSettings {
  float loadDelay = 1.0f;               // seconds from a load request to its answer
  float fillRate = 1.0f;                // share of loads that bring an ad, 0 to 1
  float showFailureRate = 0.0f;         // share of shows that fail, 0 to 1
  float interstitialCloseAfter = 2.0f;  // seconds before an interstitial can be closed
  float rewardedDuration = 5.0f;        // seconds a rewarded card must be watched

  // Reads <house_ads> XML; bad values are logged and keep the defaults.
  bool ReadFrom(const std::string& xmlText);
};

struct HouseAdCard {
  std::string title;   // shown on the card
  std::string sprite;  // resource path of its picture
  std::string url;     // the store page opened by the card's button
};

class HouseAdsSdk final : public IAdsSdk {
 public:
  HouseAdsSdk(HouseAdsSettings settings, std::vector<HouseAdCard> cards, IUrlOpener& urlOpener, unsigned seed);
  ~HouseAdsSdk() override;

  std::unique_ptr<IAdLoader> CreateLoader(AdKind kind) override;
  void SetUserConsent(bool consent) override { m_userConsent = consent; }
  void Advance(float deltaTime) override;

  bool UserConsent() const { return m_userConsent; }

  struct State;  // shared with the loaders and ads it hands out

 private:
  std::shared_ptr<State> m_state;
  bool m_userConsent = false;
};

}  // namespace engine
