// The ad manager over adapters the test scripts: the choice by priority, the two callbacks in
// their order, shows without a ready ad, and the network lookup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertisingManager.h"
#include "support/CapturedLog.h"

namespace {

struct FakeNetwork final : IAdsNetwork {
  FakeNetwork(std::string networkName, int networkPriority, std::vector<std::string>& eventJournal)
      : name(std::move(networkName)), priority(networkPriority), journal(eventJournal) {}
  TypeAdsNetwork GetTypeAdsNetwork() const override { return type; }
  void SetTypeAdsNetwork(TypeAdsNetwork t) override { type = t; }
  std::int32_t GetPriority() const override { return priority; }
  void SetPriority(std::int32_t p) override { priority = p; }
  void OnUpdate() override { journal.push_back(name + " tick"); }
  bool IsInterstitialAdReady() override { return interstitialReady; }
  bool IsRewardedAdReady() override { return rewardedReady; }
  void ShowInterstitialAd(std::function<void(bool)> onClosedAd) override {
    journal.push_back(name + " shows interstitial");
    closeInterstitial = std::move(onClosedAd);
  }
  void ShowRewardedAd(std::function<void(bool)> onClosedAd) override {
    journal.push_back(name + " shows rewarded");
    closeRewarded = std::move(onClosedAd);
  }
  void OnUserConsentComplete() override { journal.push_back(name + " consent"); }

  std::string name;
  int priority;
  // Refers to the journal inside Manager, which the fakes share, so one list gives the order of
  // calls across adapters.
  std::vector<std::string>& journal;
  TypeAdsNetwork type = TypeAdsNetwork::Yandex;
  bool interstitialReady = false;
  bool rewardedReady = false;
  std::function<void(bool)> closeInterstitial;
  std::function<void(bool)> closeRewarded;
};

struct Manager {
  explicit Manager(std::vector<std::pair<std::string, int>> networks) {
    std::vector<std::unique_ptr<IAdsNetwork>> list;
    for (const auto& [name, priority] : networks) {
      auto network = std::make_unique<FakeNetwork>(name, priority, journal);
      // The raw pointer is taken before the move, since `network` is null afterwards. `fakes` owns
      // nothing and keeps the order of the constructor's list, so fakes[0] is the first network
      // named, however the manager orders its adapters.
      fakes.push_back(network.get());
      list.push_back(std::move(network));
    }
    manager = std::make_unique<AdvertisingManager>(std::move(list));
  }
  // The returned callback captures `this`, so the Manager must stay where it is for as long as a
  // callback may run.
  std::function<void()> Note(const std::string& what) {
    return [this, what] { journal.push_back(what); };
  }
  // Declared before `manager` so that it is destroyed after it: the fakes hold a reference to this
  // vector.
  std::vector<std::string> journal;
  std::vector<FakeNetwork*> fakes;
  std::unique_ptr<AdvertisingManager> manager;
};

TEST(AdvertisingManager, AdaptersGoByPriorityAndEqualOnesKeepTheirOrder) {
  Manager m({{"low", 0}, {"high", 5}, {"first zero", 0}});
  m.manager->OnUpdate();
  m.manager->OnUserConsentComplete();
  EXPECT_EQ(m.journal, (std::vector<std::string>{"high tick", "low tick", "first zero tick", "high consent",
                                                 "low consent", "first zero consent"}));
  m.journal.clear();
  // Both ready adapters have priority 0, and "high" (5) is not ready. The choice falls to "low",
  // listed before "first zero", and only that one shows.
  m.fakes[0]->rewardedReady = m.fakes[2]->rewardedReady = true;
  EXPECT_TRUE(m.manager->IsRewardedAdReady());
  EXPECT_FALSE(m.manager->IsInterstitialAdReady());
  m.manager->ShowRewardedAd(nullptr, nullptr);
  EXPECT_EQ(m.journal, std::vector<std::string>{"low shows rewarded"});
}

TEST(AdvertisingManager, TheClosingCallbackRunsFirstAndTheRewardOnlyWhenEarned) {
  Manager m({{"net", 0}});
  FakeNetwork& net = *m.fakes[0];
  net.rewardedReady = true;
  // The reward callback is the first argument and the closing one the second, the reverse of the
  // order in which they run.
  m.manager->ShowRewardedAd(m.Note("reward"), m.Note("closed"));
  net.closeRewarded(true);
  net.closeRewarded(true);  // a second report finds the callbacks cleared
  m.manager->ShowRewardedAd(m.Note("reward 2"), m.Note("closed 2"));
  net.closeRewarded(false);
  EXPECT_EQ(m.journal,
            (std::vector<std::string>{"net shows rewarded", "closed", "reward", "net shows rewarded", "closed 2"}));
}

TEST(AdvertisingManager, NothingReadyMeansNothingStoredAndNothingCalled) {
  Manager m({{"net", 0}});
  FakeNetwork& net = *m.fakes[0];
  net.rewardedReady = true;
  m.manager->ShowRewardedAd(m.Note("reward"), nullptr);
  net.rewardedReady = false;
  m.manager->ShowRewardedAd(m.Note("other reward"), nullptr);  // not ready: the first ones stay
  // The refused show never reached the fake, so this is still the callback of the first show, and
  // it must pay "reward", not "other reward".
  net.closeRewarded(true);
  EXPECT_EQ(m.journal, (std::vector<std::string>{"net shows rewarded", "reward"}));
}

TEST(AdvertisingManager, AnInterstitialClosingNeverPaysTheRewardedAdsReward) {
  Manager m({{"net", 0}});
  FakeNetwork& net = *m.fakes[0];
  net.rewardedReady = net.interstitialReady = true;
  m.manager->ShowRewardedAd(m.Note("reward"), nullptr);
  m.manager->ShowInterstitialAd(m.Note("interstitial done"), nullptr);
  // Both ads are open at once here. The interstitial's result must reach its own callback,
  // although it reports true just as an earned reward does.
  net.closeInterstitial(true);
  EXPECT_EQ(m.journal.back(), "interstitial done");
  net.closeRewarded(false);
  // A late true after the false report must not pay either, so the count is taken over the whole
  // journal at the end.
  net.closeRewarded(true);
  EXPECT_EQ(std::count(m.journal.begin(), m.journal.end(), "reward"), 0);
}

TEST(AdvertisingManager, LookupByNetworkType) {
  CapturedLog log;
  Manager m({{"net", 0}});
  // The fake's type is Yandex by default, so the lookup must return that very object; no adapter
  // here has type None.
  EXPECT_EQ(m.manager->GetAdsNetworkByType(TypeAdsNetwork::Yandex), m.fakes[0]);
  EXPECT_EQ(m.manager->GetAdsNetworkByType(TypeAdsNetwork::None), nullptr);
  EXPECT_TRUE(log.lines.Contains("<color=red>[AdvertisingManager]</color>=no search None network"));
}

}  // namespace
