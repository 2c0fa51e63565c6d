// The forced interstitial at a level start, through the root's ad glue and the ad manager,
// the SDK played by the test.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/LevelScreenFixture.h"
#include "platform/ads/ScriptedAdsSdk.h"

namespace {

// The counter holds level starts since the last ad. With max level 50, a start at level 20 with
// counter 1 shows nothing and stores 2; with counter 2 it shows the ad and stores 0. A start
// without a loaded ad still counts up, and a buyer's counter stays as it was.
TEST(ForcedAd, ShownOnItsScheduleAndNeverToABuyer) {
  struct Case {
    int maxLevel;
    int levelId;
    bool bought;
    const char* counterBefore;
    bool adReady;
    bool shown;
    const char* counterAfter;
  };
  const Case cases[] = {
      {10, 2, false, "0", true, false, "1"},  {10, 3, false, "5", true, true, "0"},
      {10, 3, false, "0", false, false, "1"}, {50, 20, false, "1", true, false, "2"},
      {50, 20, false, "2", true, true, "0"},  {50, 20, true, "7", true, false, "7"},
      {10, 5, true, "0", true, false, "0"},
  };
  for (const Case& c : cases) {
    LevelScreen screen(0);
    engine::ScriptedAdsSdk& sdk = screen.test.ScriptedAds();
    // Loaded before the level start is simulated, since the ad has to be ready by then; null
    // stands for a row without one.
    const auto ad = c.adReady ? sdk.FinishLoad(engine::AdKind::Interstitial) : nullptr;
    screen.Frame();
    User& user = *screen.user;
    user.SetFlag("max_level", std::to_string(c.maxLevel));
    user.SetFlag("level_no_ads", c.counterBefore);
    if (c.bought) user.SetFlag("was_purchase", "yes");
    GameBoardTestAccess::SetLevelId(*screen.board, c.levelId);
    screen.board->StarForceAdIfNeed();
    screen.Frame();
    const std::string label = "max " + std::to_string(c.maxLevel) + ", level " + std::to_string(c.levelId) +
                              (c.bought ? ", bought" : "") + ", counter " + c.counterBefore;
    // A null ad counts as not shown, and a second show call would fail too.
    EXPECT_EQ(ad && ad->showCalls == 1, c.shown) << label;
    EXPECT_EQ(user.GetFlag("level_no_ads"), c.counterAfter) << label;
  }
}

}  // namespace
