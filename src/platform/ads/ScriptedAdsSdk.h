#pragma once
// An ads SDK that does only what it is told: every load waits until the test (or nobody)
// answers it, and the test plays the SDK's part for each shown ad. The engine's stand-in when
// no SDK is given: its ads never load.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace engine {

class ScriptedAdsSdk;

class ScriptedAd final : public IAd {
 public:
  explicit ScriptedAd(AdKind kind) : m_kind(kind) {}
  AdKind Kind() const override { return m_kind; }
  void SetEvents(AdEvents events) override { m_events = std::move(events); }
  void Show() override;
  void Destroy() override { destroyed = true; }

  // The SDK's events, as the test plays them; a destroyed ad sends none.
  void Shown();
  void FailToShow(const std::string& message);
  void Click();
  void Impression(const std::string& rawData);
  void Reward(const std::string& type = "coins", int amount = 1);
  void Dismiss();

  int showCalls = 0;
  // Show was called on a destroyed ad (the receiver broke its promise).
  int showCallsAfterDestroy = 0;
  bool destroyed = false;

 private:
  AdKind m_kind;
  AdEvents m_events;
};

class ScriptedAdsSdk final : public IAdsSdk {
 public:
  std::unique_ptr<IAdLoader> CreateLoader(AdKind kind) override;
  void SetUserConsent(bool consent) override {
    userConsent = consent;
    ++consentCalls;
  }
  void Advance(float) override {}

  struct LoadRequest {
    AdKind kind;
    std::string adUnitId;
    bool answered = false;
  };
  // Answers the oldest open load of that kind: loaded (the new ad) or failed. nullptr when
  // the load failed or no load was open.
  std::shared_ptr<ScriptedAd> FinishLoad(AdKind kind, bool success = true);
  int OpenLoads(AdKind kind) const;
  int Loads(AdKind kind) const;
  std::shared_ptr<ScriptedAd> LastAd(AdKind kind) const;

  std::vector<LoadRequest> requests;
  std::optional<bool> userConsent;
  int consentCalls = 0;

 private:
  friend class ScriptedAdLoader;
  struct LoaderState {
    AdKind kind;
    AdLoaderEvents events;
  };
  std::vector<std::shared_ptr<LoaderState>> m_loaders;
  std::vector<std::shared_ptr<LoaderState>> m_requestLoaders;  // beside `requests`
  std::vector<std::shared_ptr<ScriptedAd>> m_ads;
};

}  // namespace engine
