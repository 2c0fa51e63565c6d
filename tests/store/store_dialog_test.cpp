// The store on the real scene with a local store behind it: its five rows with and without a
// rewarded ad, the prices of the store, buying a pack behind the wait dialog, and a purchase
// paid once however often it is delivered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/DialogTestScene.h"
#include "shared/CommonFunctions.h"
#include "shared/TextIds.h"
#include "store/Purchaser.h"
#include "store/StoreDialog.h"
#include "store/StoreServices.h"

namespace {

// Runs purchases through the app on a DialogTestScene and checks both ends: the player's coins and
// flags, and what the local store still holds as pending. A StorePanel shared by test and store
// plays the player: a purchase request adds a product id to asked and leaves a callback, which Buy
// or Cancel answers. The result arrives only as the scene runs on, so a RunFor follows each
// answer. Tests of a restart build several scenes in turn over one preferences object and one
// pending file, since those carry the state across.
std::string ButtonText(Dialog* dialog, const std::string& row) {
  const engine::SceneObject* label = dialog->Owner()->FindPath(row + "/buy_button/text_label");
  // A missing label reads as "(none)", so a wrong path fails the comparison with a readable text
  // instead of following a null pointer.
  return label ? label->GetComponent<engine::Text>()->text : "(none)";
}

std::string TextAt(Dialog* dialog, const std::string& path) {
  const engine::SceneObject* object = dialog->Owner()->FindPath(path);
  return object ? object->GetComponent<engine::Text>()->text : "(none)";
}

struct StoreScene {
  // WithStore copies the panel pointer into the store's factory, so panel must be set before
  // scene. Members are initialised in the order they are declared, which makes the order at the
  // end of this struct matter.
  explicit StoreScene(StoreSetup setup = {}) : panel(std::make_shared<StorePanel>()), scene(WithStore(panel, setup)) {}
  StoreDialog* Open() {
    auto* store = dynamic_cast<StoreDialog*>(scene.app->CreateStoreDialog());
    // Gives the dialog time to open before a test reads or presses anything.
    scene.RunFor(0.7f);
    return store;
  }
  User& Profile() { return *scene.app->m_user; }

  std::shared_ptr<StorePanel> panel;
  DialogTestScene scene;
};

TEST(StoreDialog, WithoutARewardedAdTheFirstRowGoesAndThePacksMoveUp) {
  StoreScene s;
  StoreDialog* store = s.Open();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->m_adBackHided);
  EXPECT_FALSE(store->Owner()->FindChild("back_1")->ActiveSelf());
  // Rows lie 220 apart below 400, and without the ad row each one shifts up by kAdRowHeight: row 2
  // stands at 180 plus that height.
  for (int row = 2; row <= 5; ++row)
    EXPECT_FLOAT_EQ(store->Owner()->FindChild("back_" + std::to_string(row))->localPosition.y,
                    400 - (row - 1) * 220 + StoreDialog::kAdRowHeight);
  EXPECT_EQ(store->m_buyButtons.size(), 5u);  // the indices stay: button 1 is still pack 1
  EXPECT_EQ(TextAt(store, "header/text"), s.scene.app->GetGameText(10));
  EXPECT_EQ(TextAt(store, "back_2/header_text"), s.scene.app->GetGameText(12));
  EXPECT_EQ(TextAt(store, "back_5/coins_count_back/coins_count_text"), CommonFunctions::SeparateDigits("15000"));
  // The local store's own price text, not the fallback "1.99": with no connect delay it is there
  // by the time the dialog has opened.
  EXPECT_EQ(ButtonText(store, "back_2"), "1,99 €");
  EXPECT_EQ(ButtonText(store, "back_5"), "19,99 €");
}

TEST(StoreDialog, WithARewardedAdReadyTheFirstRowOffersIt) {
  StoreScene s;
  // The ad has to be loaded before the store opens; the frame after it lets the app take notice.
  s.scene.test.ScriptedAds().FinishLoad(engine::AdKind::Rewarded);
  s.scene.Frames(1);
  StoreDialog* store = s.Open();
  EXPECT_FALSE(store->m_adBackHided);
  EXPECT_TRUE(store->Owner()->FindChild("back_1")->ActiveSelf());
  EXPECT_EQ(ButtonText(store, "back_1"), s.scene.app->GetGameText(16));
  EXPECT_EQ(TextAt(store, "back_1/coins_count_back/coins_count_text"), "10");
  // Row 2 keeps its full place at 180, with no shift, because the ad row above it is shown.
  EXPECT_FLOAT_EQ(store->Owner()->FindChild("back_2")->localPosition.y, 400 - 220);
}

TEST(StoreDialog, ThePricesOfTheStoreReplaceTheFallbackWhileTheStoreIsOpen) {
  // The delay is longer than the opening, so the rows are first seen with their fallback prices.
  StoreScene s({.connectDelay = 2.0f});
  StoreDialog* store = s.Open();
  EXPECT_EQ(ButtonText(store, "back_2"), "1.99");
  EXPECT_EQ(ButtonText(store, "back_4"), "9.99");
  s.scene.RunFor(0.5f);
  // The same dialog is read again without reopening it: the labels change in place.
  EXPECT_EQ(ButtonText(store, "back_2"), "1,99 €");
  EXPECT_EQ(ButtonText(store, "back_4"), "9,99 €");
  EXPECT_EQ(Globals::gRealPurchases[2].m_isoCurrencyCode, "EUR");
}

TEST(StoreDialog, BuyingPackThreeCreditsItsCoinsAndClosesTheStore) {
  StoreScene s;
  StoreDialog* store = s.Open();
  const int coins = s.Profile().m_coins;
  // Row 1 is the ad, so pack 3 is sold from row 4.
  s.scene.ClickAndWait(store, "back_4/buy_button");
  ASSERT_EQ(s.panel->asked, std::vector<std::string>{"com.orvelcraft.wordstoreoffer3"});
  ASSERT_NE(s.scene.app->GetDialog(WAIT_DIALOG), nullptr);
  s.panel->Buy();
  // Buy only answers the panel. The store delivers 0.2 s later (deliveryDelay in StorePrices), so
  // a shorter run would find no coins yet.
  s.scene.RunFor(0.3f);
  EXPECT_EQ(s.Profile().m_coins, coins + 5000);
  EXPECT_EQ(s.Profile().GetFlag("was_purchase"), "yes");
  EXPECT_TRUE(store->IsOnClose());
  EXPECT_TRUE(s.scene.app->GetDialog(WAIT_DIALOG)->IsOnClose());
  // On disk before the store was told, and the store let it go.
  EXPECT_NE(s.scene.test.Preferences().GetString("save_xml").find("was_purchase"), std::string::npos);
  // Pending belongs to the local store, hence the cast. An empty list means the purchase was
  // confirmed.
  EXPECT_TRUE(dynamic_cast<engine::LocalStore&>(s.scene.test.Get().Purchases()).Pending().empty());
}

TEST(StoreDialog, PressesWhileAPurchaseRunsStartNoSecondOne) {
  StoreScene s;
  StoreDialog* store = s.Open();
  // Click does not wait, unlike ClickAndWait, so the next press falls within the delay of this
  // one.
  s.scene.Click(store, "back_2/buy_button");
  s.scene.Click(store, "back_3/buy_button");  // within the press delay: ignored
  s.scene.RunFor(0.2f);
  s.scene.ClickAndWait(store, "back_3/buy_button");  // the wait dialog is up
  EXPECT_EQ(s.panel->asked, std::vector<std::string>{"com.orvelcraft.wordstoreoffer1"});
  s.panel->Cancel();
  s.scene.RunFor(0.8f);
  EXPECT_FALSE(store->IsOnClose());  // a cancelled purchase leaves the store open
  // A dialog that is gone and one that is still closing both count as closed.
  EXPECT_TRUE(s.scene.app->GetDialog(WAIT_DIALOG) == nullptr || s.scene.app->GetDialog(WAIT_DIALOG)->IsOnClose());
  EXPECT_EQ(s.Profile().GetFlag("was_purchase"), "");
  // A cancelled purchase must not leave the store blocked: this press has to reach the panel as
  // the second request.
  s.scene.ClickAndWait(store, "back_3/buy_button");
  EXPECT_EQ(s.panel->asked.size(), 2u);
}

TEST(StoreDialog, WithoutAStoreConnectionABuyShowsTheNoConnectionMessage) {
  StoreScene s({.connectFails = true});
  StoreDialog* store = s.Open();
  EXPECT_EQ(ButtonText(store, "back_2"), "1.99");
  s.scene.ClickAndWait(store, "back_2/buy_button");
  // The purchase is turned down before the player is asked to pay.
  EXPECT_TRUE(s.panel->asked.empty());
  Dialog* info = s.scene.app->GetDialog(INFO_DIALOG);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(TextAt(info, "back/header_text"), s.scene.app->GetGameText(204));
  EXPECT_EQ(TextAt(info, "back/text"), s.scene.app->GetGameText(203));
}

TEST(Purchases, APurchaseDeliveredTwiceInOneRunIsPaidOnce) {
  StoreScene s;
  Purchaser* purchaser = s.scene.app->m_purchaser.Get();
  ASSERT_NE(purchaser, nullptr);
  const int coins = s.Profile().m_coins;
  // The transaction id decides, not the product: tx-7 pays 1000 once although it comes twice,
  // while tx-8 pays another 1000 for the same pack.
  purchaser->ProcessPurchase("com.orvelcraft.wordstoreoffer1", "tx-7");
  purchaser->ProcessPurchase("com.orvelcraft.wordstoreoffer1", "tx-7");
  EXPECT_EQ(s.Profile().m_coins, coins + 1000);
  purchaser->ProcessPurchase("com.orvelcraft.wordstoreoffer1", "tx-8");
  EXPECT_EQ(s.Profile().m_coins, coins + 2000);
  purchaser->ProcessPurchase("com.orvelcraft.unknown", "tx-9");  // nothing to credit
  EXPECT_EQ(s.Profile().m_coins, coins + 2000);
}

TEST(Purchases, WhileSavingFailsThePurchaseStaysWithTheStore) {
  // Kept by the test as well, so that saving can be made to fail and work again while the scene
  // runs.
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  auto panel = std::make_shared<StorePanel>();
  TestEngineOptions options = WithStore(panel);
  options.preferences = prefs;
  DialogTestScene scene(options);
  const int coins = scene.app->m_user->m_coins;
  prefs->SetSaveProblem("the disk is full");
  scene.app->BuyConsumable("com.orvelcraft.wordstoreoffer1");
  panel->Buy();
  scene.RunFor(0.5f);
  auto& store = dynamic_cast<engine::LocalStore&>(scene.test.Get().Purchases());
  EXPECT_EQ(scene.app->m_user->m_coins, coins + 1000);  // the player has them in this run
  EXPECT_EQ(store.Pending().size(), 1u);                // and the store delivers them again
  // Once saving works again the purchase is confirmed in the same run.
  prefs->SetSaveProblem("");
  // Nothing is bought or answered here: running on is enough for the held purchase to be saved and
  // confirmed. The coins checked below show that this does not credit it a second time.
  scene.RunFor(0.1f);
  EXPECT_TRUE(store.Pending().empty());
  EXPECT_EQ(scene.app->m_user->m_coins, coins + 1000);
}

TEST(Purchases, APaymentTheStoreCannotWriteDownIsRefusedAndThePlayerIsTold) {
  TempDir dir;
  dir.Write("not_a_folder", "x");
  // The purchases file would go below a plain file: no one can write it, not even root.
  StoreScene s({.pendingFile = (dir.Path() / "not_a_folder" / "pending.txt").string()});
  StoreDialog* store = s.Open();
  const int coins = s.Profile().m_coins;
  s.scene.ClickAndWait(store, "back_2/buy_button");
  // The player agrees to pay, but the store cannot record it, so no coins and no was_purchase flag
  // may follow.
  s.panel->Buy();
  s.scene.RunFor(0.6f);
  EXPECT_EQ(s.Profile().m_coins, coins);
  EXPECT_EQ(s.Profile().GetFlag("was_purchase"), "");
  Dialog* info = s.scene.app->GetDialog(INFO_DIALOG);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(TextAt(info, "back/header_text"), s.scene.app->GetGameText(TextIds::kPurchaseNotRecordedHeader));
  EXPECT_EQ(TextAt(info, "back/text"), s.scene.app->GetGameText(TextIds::kPurchaseNotRecorded));
  // If both texts were missing, the comparison above would still hold, so the message must also
  // have content.
  EXPECT_FALSE(TextAt(info, "back/text").empty());
  EXPECT_TRUE(s.scene.app->GetDialog(WAIT_DIALOG) == nullptr || s.scene.app->GetDialog(WAIT_DIALOG)->IsOnClose());
}

// A tester's store that forgets every confirmation delivers all its purchases at each start:
// the profile must remember every one of them, however many.
TEST(Purchases, EveryPurchaseTheStoreMayDeliverAgainStaysPaidOnce) {
  TempDir dir;
  std::string journal;
  constexpr int kPaid = 150;
  // One line per purchase: the word paid, a transaction id and the product. The ids t0 to t149
  // differ, so each is due its own 1000 coins.
  for (int i = 0; i < kPaid; ++i) journal += "paid t" + std::to_string(i) + " com.orvelcraft.wordstoreoffer1\n";
  dir.Write("pending.txt", journal);
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  const StoreSetup forgetful{.ignoreConfirmations = true, .pendingFile = (dir.Path() / "pending.txt").string()};
  int credited = 0;
  for (int start = 0; start < 3; ++start) {
    auto panel = std::make_shared<StorePanel>();
    TestEngineOptions options = WithStore(panel, forgetful);
    options.preferences = prefs;
    DialogTestScene scene(options);
    // The first start sets the amount to compare with, so the check below has force from the
    // second start on.
    if (start == 0) credited = scene.app->m_user->m_coins;
    EXPECT_EQ(scene.app->m_user->m_coins, credited) << "start " << start;
    if (start == 0) {
      // At least 150 * 1000 = 150000; the starting balance comes on top.
      EXPECT_GE(credited, kPaid * 1000);
    }
  }
  // A store that keeps its confirmations: the ids it can no longer deliver are let go.
  for (int start = 0; start < 2; ++start) {
    auto panel = std::make_shared<StorePanel>();
    // The same file, but confirmations now count, so delivered purchases leave it.
    TestEngineOptions options = WithStore(panel, {.pendingFile = forgetful.pendingFile});
    options.preferences = prefs;
    DialogTestScene scene(options);
    EXPECT_EQ(scene.app->m_user->m_coins, credited) << "start " << start;
    // The first of these starts still gets the old purchases and needs the remembered ids to
    // refuse them. By the second they are confirmed and gone, so the list can be empty.
    if (start == 1) {
      EXPECT_EQ(scene.app->m_user->GetFlag(Purchaser::kCreditedFlag), "");
    }
  }
  EXPECT_EQ(dir.Read("pending.txt"), "");
}

TEST(Purchases, APurchaseTheStoreDeliversAgainAfterARestartIsNotPaidTwice) {
  TempDir dir;
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  // With confirmations ignored, the purchase stays in the file and comes back at the next start.
  StoreSetup setup{.ignoreConfirmations = true, .pendingFile = (dir.Path() / "pending.txt").string()};
  int coins = 0;
  {
    auto panel = std::make_shared<StorePanel>();
    TestEngineOptions options = WithStore(panel, setup);
    options.preferences = prefs;
    DialogTestScene scene(options);
    // Taken before the purchase; the second scene is measured against it too, as its profile comes
    // from the same preferences.
    coins = scene.app->m_user->m_coins;
    scene.app->m_purchaser->BuyConsumable("com.orvelcraft.wordstoreoffer2");
    panel->Buy();
    scene.RunFor(0.5f);
    EXPECT_EQ(scene.app->m_user->m_coins, coins + 2500);
  }
  auto panel = std::make_shared<StorePanel>();
  TestEngineOptions options = WithStore(panel, setup);
  options.preferences = prefs;
  // Building the scene is enough to bring the second delivery; no frames are run before the
  // checks.
  DialogTestScene again(options);
  EXPECT_TRUE(again.test.LogLines().Contains("was credited before, not again"));
  EXPECT_EQ(again.app->m_user->m_coins, coins + 2500);
}

}  // namespace
