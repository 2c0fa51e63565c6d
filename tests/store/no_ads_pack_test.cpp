// The no-ads pack on the real scene with a local store behind it: bought once from the store's
// last row and shown as owned from then on (after a relaunch too), no forced interstitial for
// its owner while rewarded ads stay on offer, and restoring purchases from the settings, which
// delivers the pack again and never pays coins.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/DialogTestScene.h"
#include "dialogs/OptionsDialog.h"
#include "platform/ads/ScriptedAdsSdk.h"
#include "platform/services/MemoryPreferences.h"
#include "shared/TextIds.h"
#include "store/Purchaser.h"
#include "store/StoreDialog.h"
#include "store/StoreServices.h"
#include "store/catalogue/NoAdsPack.h"

namespace {

constexpr const char* kNoAds = "com.orvelcraft.wordstorenoads";

std::string TextAt(Dialog* dialog, const std::string& path) {
  const engine::SceneObject* object = dialog ? dialog->Owner()->FindPath(path) : nullptr;
  return object ? object->GetComponent<engine::Text>()->text : "(none)";
}

// A game on its own profile and store files, which a relaunch keeps.
struct Device {
  TempDir dir;
  std::shared_ptr<engine::MemoryPreferences> prefs = std::make_shared<engine::MemoryPreferences>();
  StoreSetup Files() const {
    return {.pendingFile = (dir.Path() / "pending.txt").string(), .ownedFile = (dir.Path() / "owned.txt").string()};
  }
};

struct Game {
  explicit Game(Device& device, StoreSetup setup) : panel(std::make_shared<StorePanel>()) {
    TestEngineOptions options = WithStore(panel, setup);
    options.preferences = device.prefs;
    scene = std::make_unique<DialogTestScene>(options);
  }
  explicit Game(Device& device) : Game(device, device.Files()) {}
  StoreDialog* OpenStore() {
    auto* store = dynamic_cast<StoreDialog*>(scene->app->CreateStoreDialog());
    scene->RunFor(0.7f);
    return store;
  }
  User& Profile() { return *scene->app->m_user; }
  bool Owns() { return Profile().GetFlag(NoAdsPack::kProfileFlag) == "yes"; }
  // The header and text of the open information dialog, "" when there is none.
  std::string Info() {
    Dialog* info = scene->app->GetDialog(INFO_DIALOG);
    if (!info || info->IsOnClose()) return "";
    return TextAt(info, "back/header_text") + ": " + TextAt(info, "back/text");
  }
  std::string Expected(int header, int text) {
    return scene->app->GetGameText(header) + ": " + scene->app->GetGameText(text);
  }
  void Restore() {
    auto* options = scene->app->CreateOptionsDialog();
    scene->RunFor(0.7f);
    ASSERT_EQ(TextAt(options, "back/button_restore/text_label"), scene->app->GetGameText(TextIds::kRestorePurchases));
    scene->ClickAndWait(options, "back/button_restore");
    scene->RunFor(0.5f);  // the store answers
  }

  std::shared_ptr<StorePanel> panel;
  std::unique_ptr<DialogTestScene> scene;
};

engine::Button* NoAdsButton(StoreDialog* store) {
  return store->Owner()->FindPath("back_no_ads/buy_button")->GetComponent<engine::Button>();
}

TEST(NoAdsPack, IsBoughtOncePaysNoCoinsAndShowsAsOwnedInTheOpenStore) {
  Device device;
  Game game(device);
  StoreDialog* store = game.OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(TextAt(store, "back_no_ads/header_text"), game.scene->app->GetGameText(TextIds::kNoAdsPack));
  EXPECT_EQ(TextAt(store, "back_no_ads/buy_button/text_label"), "2,99 €");
  const int coins = game.Profile().m_coins;
  game.scene->ClickAndWait(store, "back_no_ads/buy_button");
  ASSERT_EQ(game.panel->asked, std::vector<std::string>{kNoAds});
  game.panel->Buy();
  game.scene->RunFor(0.3f);
  EXPECT_TRUE(game.Owns());
  EXPECT_EQ(game.Profile().m_coins, coins);
  EXPECT_EQ(game.Profile().GetFlag("was_purchase"), "");
  EXPECT_EQ(game.Profile().GetFlag(Purchaser::kCreditedFlag), "");
  // The store stays open and shows the pack as the player's; its button takes no more presses.
  EXPECT_FALSE(store->IsOnClose());
  EXPECT_EQ(TextAt(store, "back_no_ads/buy_button/text_label"), game.scene->app->GetGameText(TextIds::kNoAdsPackOwned));
  EXPECT_FALSE(NoAdsButton(store)->interactable);
  store->HandleDelayedButtonPress(store->m_noAdsButton.Get());
  game.scene->app->BuyNoAdsPack();
  game.scene->RunFor(0.3f);
  EXPECT_EQ(game.panel->asked.size(), 1u);
  // Saved at once, and the store let the purchase go.
  EXPECT_NE(device.prefs->GetString("save_xml").find(NoAdsPack::kProfileFlag), std::string::npos);
  auto& local = dynamic_cast<engine::LocalStore&>(game.scene->test.Get().Purchases());
  ASSERT_EQ(local.Owned().size(), 1u);
  EXPECT_TRUE(local.Owned()[0].acknowledged);
}

TEST(NoAdsPack, OwnedStaysOwnedAfterARelaunchOnABrokenStoreRecord) {
  Device device;
  {
    Game game(device);
    game.scene->app->BuyNoAdsPack();
    game.panel->Buy();
    game.scene->RunFor(0.5f);
    ASSERT_TRUE(game.Owns());
  }
  // A broken line and a cut-off one in the store's file of owned purchases.
  std::string owned = device.dir.Read("owned.txt");
  device.dir.Write("owned.txt", "garbage \x01 here\n" + owned + "owned com.orvelcraft.wordstorenoa");
  Game again(device);
  EXPECT_TRUE(again.Owns());
  StoreDialog* store = again.OpenStore();
  EXPECT_EQ(TextAt(store, "back_no_ads/buy_button/text_label"),
            again.scene->app->GetGameText(TextIds::kNoAdsPackOwned));
  EXPECT_FALSE(NoAdsButton(store)->interactable);
  again.scene->app->BuyNoAdsPack();
  EXPECT_TRUE(again.panel->asked.empty());
}

TEST(NoAdsPack, OwnersGetNoForcedAdButRewardedAdsStayOnOffer) {
  Device device;
  Game game(device);
  game.Profile().SetFlag(NoAdsPack::kProfileFlag, "yes");
  engine::ScriptedAdsSdk& sdk = game.scene->test.ScriptedAds();
  const auto interstitial = sdk.FinishLoad(engine::AdKind::Interstitial);
  const auto rewarded = sdk.FinishLoad(engine::AdKind::Rewarded);
  game.scene->Frames(1);
  GameBoard* board = game.scene->app->m_gameBoard.Get();
  game.Profile().SetFlag("max_level", "10");
  game.Profile().SetFlag("level_no_ads", "5");
  board->m_levelId = 5;
  board->StarForceAdIfNeed();
  game.scene->Frames(1);
  EXPECT_EQ(interstitial->showCalls, 0);
  EXPECT_EQ(game.Profile().GetFlag("level_no_ads"), "5");
  // The store still offers coins for a rewarded ad, and the ad plays when asked for.
  StoreDialog* store = game.OpenStore();
  EXPECT_FALSE(store->m_adBackHided);
  game.scene->ClickAndWait(store, "back_1/buy_button");
  game.scene->Frames(1);
  EXPECT_EQ(rewarded->showCalls, 1);
}

TEST(NoAdsPack, RestoreDeliversThePackOnceAndNeverCoins) {
  Device device;
  int coins = 0;
  {
    // Bought with a coin pack, then the profile is lost (a new device, a cleared game).
    Game game(device);
    game.scene->app->BuyConsumable("com.orvelcraft.wordstoreoffer1");
    game.panel->Buy();
    game.scene->RunFor(0.5f);
    game.scene->app->BuyNoAdsPack();
    game.panel->Buy();
    game.scene->RunFor(0.5f);
    ASSERT_TRUE(game.Owns());
  }
  device.prefs = std::make_shared<engine::MemoryPreferences>();
  Game fresh(device);
  coins = fresh.Profile().m_coins;
  EXPECT_FALSE(fresh.Owns());  // nothing comes back by itself: both purchases were confirmed
  fresh.Restore();
  EXPECT_TRUE(fresh.Owns());
  EXPECT_EQ(fresh.Profile().m_coins, coins);
  EXPECT_EQ(fresh.Info(), fresh.Expected(TextIds::kRestorePurchases, TextIds::kPurchasesRestored));
  EXPECT_TRUE(fresh.scene->test.LogLines().Contains("no forced ads from now on"));
  // Again: the pack is granted once, nothing else changes.
  fresh.scene->app->GetDialog(INFO_DIALOG)->Close();
  fresh.scene->RunFor(0.7f);
  fresh.Restore();
  EXPECT_TRUE(fresh.Owns());
  EXPECT_EQ(fresh.Profile().m_coins, coins);
  EXPECT_TRUE(fresh.scene->test.LogLines().Contains("the no-ads pack was granted before"));
}

TEST(NoAdsPack, RestoreTellsWhenThereIsNothingOrNoStore) {
  const struct {
    bool connectFails;
    int header, text;
  } cases[] = {
      {false, TextIds::kRestorePurchases, TextIds::kNothingToRestore},
      {true, TextIds::kNoConnectionHeader, TextIds::kNoStoreConnection},
  };
  for (const auto& c : cases) {
    Device device;
    StoreSetup setup = device.Files();
    setup.connectFails = c.connectFails;
    Game game(device, setup);
    game.Restore();
    EXPECT_FALSE(game.Owns());
    EXPECT_EQ(game.Info(), game.Expected(c.header, c.text)) << "store offline: " << c.connectFails;
    EXPECT_TRUE(game.scene->app->GetDialog(WAIT_DIALOG) == nullptr ||
                game.scene->app->GetDialog(WAIT_DIALOG)->IsOnClose());
  }
}

TEST(NoAdsPack, APackTheStoreKnowsAsOwnedIsRestoredInsteadOfSoldAgain) {
  Device device;
  {
    Game game(device);
    game.scene->app->BuyNoAdsPack();
    game.panel->Buy();
    game.scene->RunFor(0.5f);
  }
  device.prefs = std::make_shared<engine::MemoryPreferences>();
  Game fresh(device);
  StoreDialog* store = fresh.OpenStore();
  fresh.scene->ClickAndWait(store, "back_no_ads/buy_button");
  fresh.scene->RunFor(0.5f);
  EXPECT_TRUE(fresh.panel->asked.empty());  // no second payment asked for
  EXPECT_TRUE(fresh.Owns());
  EXPECT_EQ(TextAt(store, "back_no_ads/buy_button/text_label"),
            fresh.scene->app->GetGameText(TextIds::kNoAdsPackOwned));
}

}  // namespace
