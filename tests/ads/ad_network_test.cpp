// The ad network adapter over a scripted SDK, one tick per frame: every state of both ad
// kinds and the retry, the closing reports, shows requested together, a late reward, the
// impression record and the consent switch.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/YandexAdsAdsNetwork.h"
#include "platform/ads/ScriptedAdsSdk.h"
#include "support/CapturedLog.h"

namespace {

using engine::AdKind;

// Gives the index of the first log entry containing the fragment, or the entry count when there is
// none. That is past any real index, so an expected earlier line that is missing fails an
// EXPECT_LT.
std::size_t FirstLine(const engine::MemoryLogSink& log, const std::string& fragment) {
  for (std::size_t i = 0; i < log.entries.size(); ++i)
    if (log.entries[i].line.find(fragment) != std::string::npos) return i;
  return log.entries.size();
}

// Test bench that owns the scripted SDK, the adapter under test and the records its callbacks
// write. The hooks and callbacks capture this, so an Adapter has to stay where it was constructed.
struct Adapter {
  Adapter(std::string interstitialId = "int-1", std::string rewardedId = "rew-1")
      : network(sdk, std::move(interstitialId), std::move(rewardedId), Hooks()) {}
  YandexAdsAdsNetwork::Hooks Hooks() {
    YandexAdsAdsNetwork::Hooks hooks;
    // Reads the member at call time, so a test can set consent after the adapter has been built.
    hooks.readConsent = [this] { return consent; };
    hooks.onImpression = [this](const std::string& raw) { impressions.push_back(raw); };
    return hooks;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) network.OnUpdate();
  }
  // The returned callback appends one entry per call, such as "rew true", so the vector shows
  // order and repeats as well as values.
  std::function<void(bool)> Record(const std::string& name) {
    return [this, name](bool reward) { reports.push_back(name + (reward ? " true" : " false")); };
  }
  // Loads both kinds and ticks once so the adapter takes them in.
  void LoadBoth() {
    // The handle is kept so that a test can still fire events on the ad after the adapter has
    // destroyed it.
    interstitial = sdk.FinishLoad(AdKind::Interstitial);
    rewarded = sdk.FinishLoad(AdKind::Rewarded);
    Ticks(1);
  }

  CapturedLog log;
  engine::ScriptedAdsSdk sdk;
  int consent = 0;
  std::vector<std::string> impressions;
  std::vector<std::string> reports;
  // Members are initialised in declaration order: the SDK and the fields the hooks use must stay
  // above this one, because the adapter already requests loads while it is constructed.
  YandexAdsAdsNetwork network;
  std::shared_ptr<engine::ScriptedAd> interstitial;
  std::shared_ptr<engine::ScriptedAd> rewarded;
};

TEST(AdNetwork, StartsLoadingBothKindsAndIsReadyOnceLoaded) {
  Adapter a;
  EXPECT_EQ(a.sdk.Loads(AdKind::Interstitial), 1);
  EXPECT_EQ(a.sdk.Loads(AdKind::Rewarded), 1);
  EXPECT_EQ(a.sdk.requests[0].adUnitId, "int-1");
  EXPECT_FALSE(a.network.IsInterstitialAdReady());
  a.LoadBoth();
  EXPECT_TRUE(a.network.IsInterstitialAdReady());
  EXPECT_TRUE(a.network.IsRewardedAdReady());
}

TEST(AdNetwork, AnEmptyAdUnitSwitchesThatKindOff) {
  Adapter a("", "rew-1");
  EXPECT_EQ(a.sdk.Loads(AdKind::Interstitial), 0);
  // 400 ticks outlast the 301-tick wait after a failed load, so a kind merely waiting to retry is
  // ruled out.
  a.Ticks(400);
  EXPECT_FALSE(a.network.IsInterstitialAdReady());
  a.network.ShowInterstitialAd(a.Record("int"));
  EXPECT_TRUE(a.log.lines.Contains("Assert!"));
}

TEST(AdNetwork, AFailedLoadIsRetriedOnThe301stTickEveryTime) {
  Adapter a;
  // In the first round the count is still 1 after 300 ticks and becomes 2 on the next. Three
  // rounds show that the wait neither grows nor runs out.
  for (int failure = 1; failure <= 3; ++failure) {
    a.sdk.FinishLoad(AdKind::Rewarded, false);
    a.Ticks(300);
    EXPECT_EQ(a.sdk.Loads(AdKind::Rewarded), failure);
    a.Ticks(1);
    EXPECT_EQ(a.sdk.Loads(AdKind::Rewarded), failure + 1);
    EXPECT_FALSE(a.network.IsRewardedAdReady());
  }
  a.sdk.FinishLoad(AdKind::Rewarded);
  a.Ticks(1);
  EXPECT_TRUE(a.network.IsRewardedAdReady());
}

TEST(AdNetwork, RewardedAdShownThenClosedWithOrWithoutItsReward) {
  struct Case {
    bool rewarded;
    const char* report;
  };
  for (const Case c : {Case{true, "rew true"}, Case{false, "rew false"}}) {
    Adapter a;
    a.LoadBoth();
    a.network.ShowRewardedAd(a.Record("rew"));
    EXPECT_EQ(a.rewarded->showCalls, 0);  // pending until the tick
    // A pending request leaves the ad ready; only the tick that really shows it ends that.
    EXPECT_TRUE(a.network.IsRewardedAdReady());
    a.Ticks(1);
    EXPECT_EQ(a.rewarded->showCalls, 1);
    EXPECT_FALSE(a.network.IsRewardedAdReady());
    a.rewarded->Shown();
    if (c.rewarded) a.rewarded->Reward();
    a.rewarded->Dismiss();
    // Taken before the ticks, because the report, the destruction and the new load are all
    // expected within them.
    const int loadsBefore = a.sdk.Loads(AdKind::Rewarded);
    // Without a reward the adapter waits a little for one that comes after the dismissal.
    a.Ticks(c.rewarded ? 1 : YandexAdsAdsNetwork::kLateRewardTicks + 1);
    EXPECT_EQ(a.reports, std::vector<std::string>{c.report});
    EXPECT_TRUE(a.rewarded->destroyed);
    EXPECT_EQ(a.sdk.Loads(AdKind::Rewarded), loadsBefore + 1);
    // Further ticks would expose a second report for the same show.
    a.Ticks(100);
    EXPECT_EQ(a.reports.size(), 1u);
  }
}

TEST(AdNetwork, ARewardArrivingJustAfterTheDismissalStillPaysOnce) {
  Adapter a;
  a.LoadBoth();
  a.network.ShowRewardedAd(a.Record("rew"));
  a.Ticks(1);
  a.rewarded->Shown();
  a.rewarded->Dismiss();
  // Relies on 10 ticks being shorter than the late reward wait; otherwise "rew false" would
  // already have been reported.
  a.Ticks(10);
  EXPECT_TRUE(a.reports.empty());
  a.rewarded->Reward();
  a.Ticks(1);
  EXPECT_EQ(a.reports, std::vector<std::string>{"rew true"});
  a.rewarded->Reward();  // from an ad that is gone
  a.Ticks(100);
  EXPECT_EQ(a.reports.size(), 1u);
}

TEST(AdNetwork, BothKindsRequestedInOneFrameEachReportToItsOwnCallback) {
  Adapter a;
  a.LoadBoth();
  a.network.ShowRewardedAd(a.Record("rew"));
  a.network.ShowInterstitialAd(a.Record("int"));
  a.Ticks(1);
  EXPECT_EQ(a.interstitial->showCalls, 1);
  EXPECT_EQ(a.rewarded->showCalls, 1);
  // The interstitial starts first although the rewarded ad was requested first: the order within a
  // tick does not follow the order of the calls.
  EXPECT_LT(FirstLine(a.log.lines, "Start show interstitial Ad"), FirstLine(a.log.lines, "Start show reward Ad"));
  // The interstitial closes first: it must not pay the rewarded ad's reward.
  a.interstitial->Shown();
  a.interstitial->Dismiss();
  a.Ticks(1);
  // An interstitial has no reward event, so its dismissal alone reports true.
  EXPECT_EQ(a.reports, std::vector<std::string>{"int true"});
  a.rewarded->Shown();
  a.rewarded->Reward();
  a.rewarded->Dismiss();
  a.Ticks(1);
  EXPECT_EQ(a.reports, (std::vector<std::string>{"int true", "rew true"}));
}

TEST(AdNetwork, AFailedShowReportsNothingAndLoadsAgainAtOnce) {
  Adapter a;
  a.LoadBoth();
  a.network.ShowInterstitialAd(a.Record("int"));
  a.Ticks(1);
  const int loads = a.sdk.Loads(AdKind::Interstitial);
  a.interstitial->FailToShow("no view");
  // One tick is enough here, unlike a failed load, which waits 301 ticks before the next request.
  a.Ticks(1);
  EXPECT_TRUE(a.interstitial->destroyed);
  EXPECT_EQ(a.sdk.Loads(AdKind::Interstitial), loads + 1);
  a.interstitial->Dismiss();  // a destroyed ad's late event
  a.Ticks(10);
  EXPECT_TRUE(a.reports.empty());
  EXPECT_EQ(a.interstitial->showCallsAfterDestroy, 0);
}

TEST(AdNetwork, AShowRequestWhoseAdStoppedBeingReadyIsDropped) {
  Adapter a;
  a.LoadBoth();
  a.network.ShowRewardedAd(a.Record("rew"));
  a.rewarded->Shown();  // the SDK showed it by itself: no longer ready
  a.Ticks(1);
  // The request is checked again on the tick: it was accepted while the ad was ready, but Show is
  // not called once that has changed.
  EXPECT_EQ(a.rewarded->showCalls, 0);
}

TEST(AdNetwork, EveryImpressionBetweenTwoTicksReachesTheProfileOnce) {
  Adapter a;
  a.LoadBoth();
  a.network.ShowInterstitialAd(a.Record("int"));
  a.Ticks(1);
  a.interstitial->Impression(R"({"revenueUSD":"0.1"})");
  // Two records before one tick: an adapter that kept just the latest would lose 0.1.
  a.interstitial->Impression(R"({"revenueUSD":"0.2"})");
  a.Ticks(1);
  // The second tick shows that delivered records are not handed over again.
  a.Ticks(1);
  EXPECT_EQ(a.impressions, (std::vector<std::string>{R"({"revenueUSD":"0.1"})", R"({"revenueUSD":"0.2"})"}));
}

TEST(AdNetwork, ConsentGoesToTheSdkEveryCallAndOnlyAgreementCounts) {
  struct Case {
    int stored;
    std::optional<bool> sdk;
  };
  // Only 2 gives true; 0, 1 and 3 give an explicit false, while 7 leaves the SDK's value unset.
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}, Case{7, std::nullopt}}) {
    Adapter a;
    a.consent = c.stored;
    a.network.OnUserConsentComplete();
    a.network.OnUserConsentComplete();
    EXPECT_EQ(a.sdk.userConsent, c.sdk) << c.stored;
    // Two identical calls count as two, so the adapter must not skip an unchanged value; for 7 the
    // SDK is not called at all.
    EXPECT_EQ(a.sdk.consentCalls, c.sdk ? 2 : 0);
  }
}

}  // namespace
