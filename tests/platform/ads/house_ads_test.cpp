// The desktop house-ads network in a running scene: loading with its delay and fill rate, the
// card of an interstitial that can be closed after its wait, the rewarded card that pays only
// when watched to the end, failed shows, and the card's store button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/desktop/HouseAdsSdk.h"
#include "platform/ui/Components.h"
#include "support/TestEngine.h"

namespace {

using engine::AdKind;

// A house-ads network wired to a test engine. test stands before sdk because the sdk's constructor
// takes test.OpenedUrls(), and members are built in the order they are declared. The callbacks set
// in Load capture this, so the object has to stay where it is while its loader or ad can still
// report.
struct HouseAds {
  explicit HouseAds(engine::HouseAdsSettings settings = {})
      : sdk(settings, {{"Pindrel", "sprites/dialogs/game_pindrel", "https://play.google.com/store/apps/details?id=p"}},
            test.OpenedUrls(), 7) {}

  // Loads one ad of the kind; the events it sends are written into the journal.
  std::shared_ptr<engine::IAd> Load(AdKind kind) {
    loader = sdk.CreateLoader(kind);
    loader->SetEvents({[this](std::shared_ptr<engine::IAd> ad) { loaded = std::move(ad); },
                       [this](const std::string& message) { journal.push_back("failed to load: " + message); }});
    loader->Load("unit");
    // 105 steps of 0.01 s, just past the default load delay of 1 s, so the answer has come by now.
    // After a failed load, loaded is still null and the journal tells why.
    Run(1.05f);
    if (!loaded) return nullptr;
    engine::AdEvents events;
    events.onShown = [this] { journal.push_back("shown"); };
    events.onFailedToShow = [this](const std::string& m) { journal.push_back("failed to show: " + m); };
    events.onClicked = [this] { journal.push_back("clicked"); };
    events.onImpression = [this](const std::string&) { journal.push_back("impression"); };
    events.onDismissed = [this] { journal.push_back("dismissed"); };
    events.onRewarded = [this](const std::string&, int) { journal.push_back("rewarded"); };
    loaded->SetEvents(std::move(events));
    return loaded;
  }
  // Adding 0.5 before the cast rounds to the nearest step, so a quotient that comes out as 94.99
  // still gives 95 steps. The sdk has no clock of its own here: without Advance neither the load
  // delay nor the card's countdown would move, and Frames runs the scene beside it.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / 0.01f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      sdk.Advance(0.01f);
      test.Frames(1);
    }
  }
  engine::SceneObject* Card() { return test.Scene().Find("house_ad_card"); }
  // Needs a card on screen, since Card() is null without one.
  engine::SceneObject* Close() { return Card()->FindPath("card/close_button"); }
  void Press(engine::SceneObject* button) { button->GetComponent<engine::Button>()->Click(); }

  TestEngine test;
  engine::HouseAdsSdk sdk;
  std::unique_ptr<engine::IAdLoader> loader;
  std::shared_ptr<engine::IAd> loaded;
  std::vector<std::string> journal;
};

// Sets up the loader by hand because Load would run past the delay in one go. The 1 s delay is
// pinned between 95 steps, with no ad yet, and 105 steps, with the ad there.
TEST(HouseAds, ALoadAnswersAfterItsDelay) {
  HouseAds ads;
  ads.loader = ads.sdk.CreateLoader(AdKind::Interstitial);
  ads.loader->SetEvents({[&](std::shared_ptr<engine::IAd> ad) { ads.loaded = std::move(ad); }, nullptr});
  ads.loader->Load("unit");
  ads.Run(0.95f);
  EXPECT_EQ(ads.loaded, nullptr);
  ads.Run(0.1f);
  EXPECT_NE(ads.loaded, nullptr);
}

TEST(HouseAds, AFillRateOfZeroBringsNoAd) {
  engine::HouseAdsSettings settings;
  settings.fillRate = 0;
  HouseAds ads(settings);
  EXPECT_EQ(ads.Load(AdKind::Rewarded), nullptr);
  EXPECT_EQ(ads.journal, std::vector<std::string>{"failed to load: no fill"});
}

TEST(HouseAds, AnInterstitialCanBeClosedAfterItsWait) {
  HouseAds ads;
  auto ad = ads.Load(AdKind::Interstitial);
  ASSERT_NE(ad, nullptr);
  ad->Show();
  ads.Run(0.02f);
  ASSERT_NE(ads.Card(), nullptr);
  EXPECT_EQ(ads.journal, (std::vector<std::string>{"shown", "impression"}));
  // With the 0.02 s above this makes 1.92 s, when the close button is still hidden. The next 0.15
  // s bring it to 2.07 s and the button is active, so the wait ends between the two.
  ads.Run(1.9f);
  EXPECT_FALSE(ads.Close()->ActiveSelf());
  ads.Run(0.15f);
  ASSERT_TRUE(ads.Close()->ActiveSelf());
  ads.Press(ads.Close());
  ads.Run(0.02f);
  EXPECT_EQ(ads.Card(), nullptr);
  EXPECT_EQ(ads.journal.back(), "dismissed");
}

// Both runs press the close button, which works before the end as well. At 4.5 s the countdown
// still reads 1 and closing gives up the reward; at 5.1 s the reward is reported, ahead of the
// dismissal.
TEST(HouseAds, ARewardedCardPaysOnlyWhenWatchedToTheEnd) {
  for (const bool toTheEnd : {false, true}) {
    HouseAds ads;
    auto ad = ads.Load(AdKind::Rewarded);
    ad->Show();
    ads.Run(toTheEnd ? 5.1f : 4.5f);
    const auto* countdown = ads.Card()->FindPath("card/countdown")->GetComponent<engine::Text>();
    EXPECT_EQ(countdown->text, toTheEnd ? "Reward earned" : "Reward in 1");
    ads.Press(ads.Close());
    ads.Run(0.02f);
    const std::vector<std::string> watched{"shown", "impression", "rewarded", "dismissed"};
    const std::vector<std::string> skipped{"shown", "impression", "dismissed"};
    EXPECT_EQ(ads.journal, toTheEnd ? watched : skipped);
  }
}

// The back key follows the close button's rules: an interstitial ignores it at 1.0 s and obeys at
// 2.1 s, while a rewarded card closes as early as 0.5 s, without the reward.
TEST(HouseAds, TheBackKeyClosesACardOnceItMayBeClosed) {
  struct Case {
    AdKind kind;
    float shownFor;
    bool closes;
    std::vector<std::string> journal;
  };
  const std::vector<std::string> rewarded{"shown", "impression", "rewarded", "dismissed"};
  const Case cases[] = {
      {AdKind::Interstitial, 1.0f, false, {"shown", "impression"}},
      {AdKind::Interstitial, 2.1f, true, {"shown", "impression", "dismissed"}},
      {AdKind::Rewarded, 0.5f, true, {"shown", "impression", "dismissed"}},
      {AdKind::Rewarded, 5.1f, true, rewarded},
  };
  for (const Case& c : cases) {
    HouseAds ads;
    auto ad = ads.Load(c.kind);
    ad->Show();
    ads.Run(c.shownFor);
    ASSERT_NE(ads.Card(), nullptr);
    // The press sits between two BeginFrame calls with a single Advance, so it belongs to one step
    // of the sdk and does not carry over into the Run below.
    ads.test.Get().GetInput().BeginFrame();
    ads.test.Get().GetInput().KeyPressed(engine::Key::Escape);
    ads.sdk.Advance(0.01f);
    ads.test.Get().GetInput().BeginFrame();
    ads.Run(0.02f);
    const std::string label = std::string(c.kind == AdKind::Rewarded ? "rewarded" : "interstitial") + " after " +
                              std::to_string(c.shownFor) + " s";
    EXPECT_EQ(ads.Card() == nullptr, c.closes) << label;
    EXPECT_EQ(ads.journal, c.journal) << label;
  }
}

TEST(HouseAds, TheCardSpeaksTheGamesLanguage) {
  HouseAds ads;
  engine::PlatformTextTable& texts = ads.test.Get().PlatformTexts();
  texts.Set(engine::platform_text::kWatchToTheEnd, "Досмотрите до конца");
  texts.Set(engine::platform_text::kPlayFree, "Играть бесплатно");
  // The sdk puts the seconds in place of {0}. The text for an earned reward is left unset on
  // purpose, for the fallback checked at the end.
  texts.Set(engine::platform_text::kRewardIn, "Награда через {0}");
  auto ad = ads.Load(AdKind::Rewarded);
  ad->Show();
  ads.Run(0.5f);
  const auto text = [&](const char* path) { return ads.Card()->FindPath(path)->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("card/kind"), "Досмотрите до конца");
  EXPECT_EQ(text("card/install_button/label"), "Играть бесплатно");
  EXPECT_EQ(text("card/countdown"), "Награда через 5");
  ads.Run(4.7f);
  EXPECT_EQ(text("card/countdown"), "Reward earned") << "a text the game did not give stays English";
}

TEST(HouseAds, AShowThatFailsIsReportedAndADestroyedAdDoesNothing) {
  engine::HouseAdsSettings settings;
  settings.showFailureRate = 1;
  HouseAds ads(settings);
  auto ad = ads.Load(AdKind::Interstitial);
  ad->Show();
  ads.Run(0.02f);
  EXPECT_EQ(ads.journal, std::vector<std::string>{"failed to show: the house ad could not be shown"});
  // Default settings here, so a show would succeed; after Destroy it brings neither a card nor an
  // event, not even a failure.
  HouseAds other;
  auto destroyed = other.Load(AdKind::Interstitial);
  destroyed->Destroy();
  destroyed->Show();
  other.Run(0.5f);
  EXPECT_EQ(other.Card(), nullptr);
  EXPECT_TRUE(other.journal.empty());
}

TEST(HouseAds, TheCardsButtonOpensTheGamesStorePage) {
  HouseAds ads;
  auto ad = ads.Load(AdKind::Interstitial);
  ad->Show();
  ads.Run(0.02f);
  ads.Press(ads.Card()->FindPath("card/install_button"));
  // The address lands in the test engine's list of opened URLs instead of a browser.
  EXPECT_EQ(ads.test.OpenedUrls().m_opened,
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=p"});
  EXPECT_EQ(ads.journal.back(), "clicked");
}

TEST(HouseAds, SettingsRejectBadValues) {
  engine::HouseAdsSettings settings;
  EXPECT_FALSE(settings.ReadFrom("<nope/>"));
  // A wrong root element makes ReadFrom return false, but bad values inside the right one do not:
  // the fill rate of 1.5 ends as 1, the unreadable delay stays at 1 s, and the good duration
  // beside them is still taken.
  EXPECT_TRUE(settings.ReadFrom(R"(<house_ads fill_rate="1.5" load_delay="abc" rewarded_duration="3"/>)"));
  EXPECT_FLOAT_EQ(settings.fillRate, 1.0f);
  EXPECT_FLOAT_EQ(settings.loadDelay, 1.0f);
  EXPECT_FLOAT_EQ(settings.rewardedDuration, 3.0f);
}

}  // namespace
