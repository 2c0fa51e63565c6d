// The forced interstitial as a player meets it: leaving a level for the start screen and
// pressing play again, or launching the game again with the level unfinished, continues that
// level, which is no new level start and brings no card; and two cards are never closer than
// the build's minimum time.
#include <memory>
#include <string>

#include "boards/StartScreenScene.h"
#include "platform/ads/ScriptedAdsSdk.h"
#include "shared/BuildSettings.h"
#include "support/GameBoardTestAccess.h"

namespace {

using engine::AdKind;

class AdGame : public StartScreenScene {
 public:
  using StartScreenScene::StartScreenScene;

  // The SDK answers the open interstitial load: an ad is ready.
  std::shared_ptr<engine::ScriptedAd> AdReady() {
    auto ad = test.ScriptedAds().FinishLoad(AdKind::Interstitial);
    Frame();  // the adapter takes the loaded ad in its tick
    return ad;
  }
  // The player watches the shown card and closes it.
  void WatchAndClose(engine::ScriptedAd& ad) {
    ad.Shown();
    Frame();
    ad.Dismiss();
    RunFor(0.2f);
  }
};

TEST(ForcedAdReturn, ComingBackToTheUnfinishedLevelBringsNoCard) {
  const TestEngineOptions options = LaunchFrom({{"max_level", "4"}});
  {
    AdGame game(options);
    game.RunFor(0.6f);
    const auto first = game.AdReady();
    ASSERT_NE(first, nullptr);
    game.EnterLevel();
    ASSERT_EQ(game.level->LevelId(), 4);
    EXPECT_EQ(first->showCalls, 1) << "a level start from level 3 on shows the card";
    game.WatchAndClose(*first);
    const auto second = game.AdReady();
    ASSERT_NE(second, nullptr);

    game.Spell(utf8::ToLower((*game.level->ActiveCrossword())[0]->m_word));
    game.RunFor(1.0f);
    game.PressBack();
    ASSERT_TRUE(game.map->m_boardActive);
    game.RunFor(2.5f);
    // Long past the minimum time between cards: only the return itself keeps the card away.
    game.test.Clock().Advance(10 * 60 * 1000);
    const std::string counter = game.user->GetFlag("level_no_ads");
    game.EnterLevel();
    ASSERT_EQ(game.level->LevelId(), 4);
    ASSERT_FALSE(game.level->CollectedWords().empty()) << "the level was not resumed";
    EXPECT_EQ(second->showCalls, 0) << "a card at the return to the same level";
    EXPECT_EQ(game.user->GetFlag("level_no_ads"), counter) << "the return counted as a level start";
    game.Frame([](engine::Input&) {});
    game.test.Get().GetScene().NotifyFocus(false);  // the player leaves the game mid-level
  }
  // Launched again: play continues the stored level, without a card.
  AdGame again(options);
  again.RunFor(0.6f);
  const auto ad = again.AdReady();
  ASSERT_NE(ad, nullptr);
  again.EnterLevel();
  ASSERT_EQ(again.level->LevelId(), 4);
  ASSERT_FALSE(again.level->CollectedWords().empty()) << "the level was not resumed";
  EXPECT_EQ(ad->showCalls, 0) << "a card at the relaunch into the unfinished level";
}

TEST(ForcedAdReturn, TwoCardsAreNeverCloserThanTheBuildsMinimumTime) {
  struct Case {
    int secondsLater;
    bool shown;
  };
  ASSERT_EQ(BuildSettings().m_forcedAdMinIntervalSeconds, 60);
  for (const Case c : {Case{30, false}, Case{59, false}, Case{60, true}, Case{600, true}}) {
    SCOPED_TRACE(c.secondsLater);
    AdGame game(LaunchFrom({{"max_level", "10"}}));
    game.RunFor(0.6f);
    const auto first = game.AdReady();
    GameBoardTestAccess::SetLevelId(*game.level, 3);
    game.level->StarForceAdIfNeed();
    game.Frame();
    ASSERT_EQ(first->showCalls, 1);
    game.WatchAndClose(*first);
    const auto second = game.AdReady();
    ASSERT_NE(second, nullptr);
    game.test.Clock().Advance(std::int64_t{c.secondsLater} * 1000);
    GameBoardTestAccess::SetLevelId(*game.level, 4);
    game.level->StarForceAdIfNeed();
    game.Frame();
    EXPECT_EQ(second->showCalls == 1, c.shown);
    // A start without a card still counts towards the next one.
    EXPECT_EQ(game.user->GetFlag("level_no_ads"), c.shown ? "0" : "1");
  }
}

}  // namespace
