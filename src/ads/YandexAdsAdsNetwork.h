#pragma once
// The ad network adapter: keeps one interstitial and one rewarded ad loaded through the
// platform's ads SDK, retries failed loads after a pause, shows an ad on request and turns
// the SDK's events into one closing report per ad (with or without its reward).
//
// SDK events may come from another thread: they only append to the adapter's own inbox.
// Everything else (the ready flags, destroying and reloading ads, the reports to the game,
// the impression record) happens in OnUpdate on the main thread, which first applies the
// inbox. An event of an ad that has been replaced or destroyed is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/IAdsNetwork.h"
#include "platform/ads/AdsSdk.h"

class YandexAdsAdsNetwork final : public IAdsNetwork {
 public:
  // What the adapter needs of the game, given by whoever creates it.
  struct Hooks {
    // The stored consent answer: 0 not asked, 1 asked, 2 agreed, 3 rejected.
    std::function<int()> readConsent;
    // An impression record with its revenue, for the player's profile.
    std::function<void(const std::string& rawData)> onImpression;
  };
  // Ticks to wait before a failed load is retried.
  static constexpr int kRetryTicks = 300;
  // Ticks a closed rewarded ad waits for a reward the SDK reports after the dismissal.
  static constexpr int kLateRewardTicks = 50;

  YandexAdsAdsNetwork(engine::IAdsSdk& sdk, std::string interstitialId, std::string rewardedId, Hooks hooks);
  ~YandexAdsAdsNetwork() override;

  TypeAdsNetwork GetTypeAdsNetwork() const override { return _typeAdsNetwork; }
  void SetTypeAdsNetwork(TypeAdsNetwork type) override { _typeAdsNetwork = type; }
  std::int32_t GetPriority() const override { return _priority; }
  void SetPriority(std::int32_t priority) override { _priority = priority; }
  void OnUpdate() override;
  bool IsInterstitialAdReady() override;
  bool IsRewardedAdReady() override;
  void ShowInterstitialAd(std::function<void(bool)> onClosedAd) override;
  void ShowRewardedAd(std::function<void(bool)> onClosedAd) override;
  void OnUserConsentComplete() override;

  std::string _rewardedId;
  std::string _interstitialId;
  int _countUpdatesToLoadInterstitialAd = 0;
  int _countUpdatesToLoadRewardedAd = 0;
  int _countUpdatesToLateReward = 0;
  bool _wasAdRewardedComplete = false;
  bool _rewardedAdReady = false;
  bool _interstitialAdReady = false;
  bool _wasClosedRewardedAd = false;
  bool _wasClosedInterstitialAd = false;
  bool _needShowRewardedAd = false;
  bool _needShowInterstitialAd = false;
  bool _needToWaitToLoadInterstitialAd = false;
  bool _needToWaitToLoadRewardedAd = false;
  // The impression records not yet handed to the profile, oldest first.
  std::vector<std::string> m_viewedRawData;

  static void Log(const std::string& message);
  static void Assert(const std::string& message);

 private:
  enum class EventType { Loaded, FailedToLoad, Shown, FailedToShow, Clicked, Impression, Dismissed, Rewarded };
  struct SdkEvent {
    EventType type;
    engine::AdKind kind;
    std::shared_ptr<engine::IAd> loaded;  // Loaded only
    const engine::IAd* from = nullptr;    // the ad that sent it (identity only, never used)
    std::string text;
    int amount = 0;
  };
  // Shared with the SDK's callbacks, which may outlive the adapter.
  struct Inbox {
    std::mutex mutex;
    std::vector<SdkEvent> events;
    void Post(SdkEvent event);
  };
  struct Slot {
    std::unique_ptr<engine::IAdLoader> loader;
    std::shared_ptr<engine::IAd> ad;
    bool destroyed = true;
    std::function<void(bool)> onClosedAd;
  };

  Slot& SlotOf(engine::AdKind kind) { return kind == engine::AdKind::Interstitial ? _interstitial : _rewarded; }
  void Subscribe(engine::AdKind kind, engine::IAdLoader& loader);
  void ApplyEvents();
  void Apply(const SdkEvent& event);
  void DestroyAd(engine::AdKind kind);
  void LoadInterstitialAd(bool delay);
  void LoadRewardedAd(bool delay);
  void CheckNeedShowAd();
  void CheckNeedGiveReward();

  engine::IAdsSdk& m_sdk;
  Hooks m_hooks;
  std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
  Slot _interstitial;
  Slot _rewarded;
  TypeAdsNetwork _typeAdsNetwork = TypeAdsNetwork::Yandex;
  std::int32_t _priority = 0;
  int m_lastConsentStatus = -1;
};
