// Rewarded ads through the root's ad glue on the real scene, the SDK played by the test: the
// store's free coins with the ad reward dialog and the store again, an ad closed early, the
// win dialog's double reward, and a win dialog that is already leaving.
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdRewardDialog.h"
#include "dialogs/DialogTestScene.h"
#include "dialogs/WinDialog.h"
#include "platform/ads/ScriptedAdsSdk.h"
#include "store/StoreDialog.h"

namespace {

using engine::AdKind;

struct AdScene {
  AdScene() {
    rewarded = sdk().FinishLoad(AdKind::Rewarded);
    scene.Frames(1);
  }
  engine::ScriptedAdsSdk& sdk() { return scene.test.ScriptedAds(); }
  // The SDK shows the ad the game asked for and the player watches it (or not).
  void Watch(bool toTheEnd) {
    scene.Frames(1);
    ASSERT_EQ(rewarded->showCalls, 1);
    rewarded->Shown();
    if (toTheEnd) rewarded->Reward();
    rewarded->Dismiss();
    scene.RunFor(toTheEnd ? 0.02f : 0.6f);
  }
  DialogTestScene scene;
  std::shared_ptr<engine::ScriptedAd> rewarded;
};

TEST(AdReward, TheStoresFreeCoinsOpenTheRewardDialogAndThenTheStoreAgain) {
  AdScene s;
  User& user = *s.scene.app->m_user;
  auto* store = dynamic_cast<StoreDialog*>(s.scene.app->CreateStoreDialog());
  s.scene.RunFor(0.7f);
  s.scene.ClickAndWait(store, "back_1/buy_button");
  s.Watch(true);
  EXPECT_TRUE(store->IsOnClose());
  auto* reward = dynamic_cast<AdRewardDialog*>(s.scene.app->GetDialog(AD_REWARD_DIALOG));
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(reward->m_needStoreAfterClose);
  s.scene.RunFor(1.0f);
  const int coins = user.m_coins;
  EXPECT_EQ(coins, 150);  // paid only when the dialog is closed
  // The close button acts on the next frame; the coin flies for 1 s, the store comes back 1.1 s
  // after the close.
  s.scene.ClickAndWait(reward, "back/button_close");
  s.scene.RunFor(0.9f);
  EXPECT_EQ(user.m_coins, coins + Globals::gCoinsAdReward);
  EXPECT_EQ(s.scene.app->GetDialog(STORE_DIALOG), nullptr);
  s.scene.RunFor(0.2f);
  Dialog* again = s.scene.app->GetDialog(STORE_DIALOG);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsOnClose());
}

TEST(AdReward, ARewardedAdClosedEarlyChangesNothing) {
  AdScene s;
  auto* store = dynamic_cast<StoreDialog*>(s.scene.app->CreateStoreDialog());
  s.scene.RunFor(0.7f);
  s.scene.ClickAndWait(store, "back_1/buy_button");
  s.Watch(false);
  EXPECT_FALSE(store->IsOnClose());
  EXPECT_EQ(s.scene.app->GetDialog(AD_REWARD_DIALOG), nullptr);
  EXPECT_EQ(s.sdk().Loads(AdKind::Rewarded), 2);  // the next one is on its way
}

TEST(AdReward, AWatchedAdDoublesTheWinDialogsReward) {
  AdScene s;
  WinDialog* win = s.scene.app->CreateWinDialog(7);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->m_showAdButton->ActiveSelf());
  EXPECT_EQ(win->m_coinsRewardCount, 24);
  s.scene.ClickAndWait(win, "back/button_show_ad");
  s.Watch(true);
  EXPECT_EQ(win->m_coinsRewardCount, 48);
  EXPECT_FALSE(win->m_showAdButton->ActiveSelf());
  EXPECT_EQ(s.scene.app->GetDialog(AD_REWARD_DIALOG), nullptr);
}

TEST(AdReward, NoRewardedAdReadyMeansNoDoubleButton) {
  DialogTestScene scene;
  WinDialog* win = scene.app->CreateWinDialog(0);
  EXPECT_FALSE(win->m_showAdButton->ActiveSelf());
}

TEST(AdReward, ARewardForAWinDialogAlreadyLeavingGoesToTheRewardDialog) {
  AdScene s;
  WinDialog* win = s.scene.app->CreateWinDialog(0);
  win->Close();
  s.scene.app->AddUserRewardAfterAdWasShown();
  EXPECT_EQ(win->m_coinsRewardCount, Globals::gLevelCompleteReward);
  auto* reward = dynamic_cast<AdRewardDialog*>(s.scene.app->GetDialog(AD_REWARD_DIALOG));
  ASSERT_NE(reward, nullptr);
  EXPECT_FALSE(reward->m_needStoreAfterClose);
}

}  // namespace
