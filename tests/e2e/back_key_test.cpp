// The back key (Escape, the phone's back button) on the real scene: on the level screen it
// leaves for the start screen with the level's progress stored, so that play resumes it; in a
// dialog it presses the close button, if the dialog has one; on the start screen it quits
// after a second press within two seconds, the profile saved; and while a screen or a dialog is
// on its way it does nothing.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdRewardDialog.h"
#include "app/BackKey.h"
#include "boards/Cell.h"
#include "boards/StartScreenScene.h"
#include "consent/UserConsentController.h"
#include "dialogs/Dialog.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/MoreGamesDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/WaitDialog.h"
#include "platform/backend/InputScript.h"
#include "platform/sdl/HeadlessBackend.h"
#include "platform/text/Utf8.h"

namespace {

class BackKeyGame : public StartScreenScene {
 public:
  using StartScreenScene::StartScreenScene;

  // The flag as stored, read back by a profile of its own.
  std::string StoredFlag(const std::string& name) {
    User stored;
    stored.Load();
    return stored.GetFlag(name);
  }
  bool Quit() { return test.Get().QuitRequested(); }
};

TEST(BackKey, LeavesTheLevelWithItsProgressStoredAndPlayResumesIt) {
  BackKeyGame game;
  game.RunFor(0.6f);
  game.EnterLevel();
  game.Spell("кот");
  game.RunFor(1.0f);
  const std::string progress = game.level->GetSerializationStr();
  ASSERT_EQ(progress.rfind("1;", 0), 0u) << progress;

  game.PressBack();
  EXPECT_FALSE(game.level->m_boardActive);
  EXPECT_TRUE(game.map->m_boardActive);
  // Stored and saved at once, exactly the record a focus loss writes.
  EXPECT_EQ(game.StoredFlag("active_level"), progress);
  EXPECT_TRUE(game.test.LogLines().Contains("back key: level 1 left for the start screen"));
  // A second press while the start screen comes back does not quit.
  game.Frame();
  game.PressBack();
  EXPECT_FALSE(game.Quit());

  game.RunFor(2.5f);
  EXPECT_TRUE(game.level->m_cells.empty());
  EXPECT_EQ(game.Find("crossword"), nullptr);
  EXPECT_TRUE(game.Find("button_play")->ActiveInHierarchy());

  game.EnterLevel();
  EXPECT_EQ(game.level->m_levelId, 1);
  EXPECT_EQ(game.level->m_collectedWords, std::vector<std::string>{"кот"});
  EXPECT_TRUE((*game.level->m_activeUserCrosswordWords)[0]->m_opened);
  EXPECT_EQ(game.StoredFlag("active_level"), "");
}

TEST(BackKey, DoesNothingWhileAScreenIsOnItsWay) {
  BackKeyGame game;
  game.RunFor(0.6f);
  // Play pressed: the start screen is leaving.
  game.Click(game.Find("button_play"));
  game.RunFor(0.3f);
  game.PressBack();
  EXPECT_FALSE(game.Quit());
  ASSERT_TRUE(game.RunUntil([&] { return game.level->m_boardActive; }, 1.2f));
  // The letters are still flying in.
  game.PressBack();
  EXPECT_TRUE(game.level->m_boardActive);
  game.RunFor(2.0f);
  // The level is won: the win sequence runs, then the win dialog, which has no close button.
  game.Spell("кот");
  game.RunFor(0.1f);
  game.Spell("ток");
  game.RunFor(0.5f);
  game.PressBack();
  EXPECT_TRUE(game.level->m_boardActive);
  ASSERT_TRUE(game.RunUntil([&] { return game.app->GetDialog(WIN_DIALOG) != nullptr; }, 5.0f));
  game.RunFor(0.5f);
  game.PressBack();
  game.RunFor(0.3f);
  EXPECT_FALSE(game.app->GetDialog(WIN_DIALOG)->IsOnClose());
  EXPECT_FALSE(game.Quit());
  EXPECT_EQ(game.StoredFlag("active_level"), "");
}

struct DialogCase {
  const char* name;
  std::function<Dialog*(GameApp&)> open;
  bool closes;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class BackKeyInDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(BackKeyInDialog, PressesTheCloseButtonIfThereIsOne) {
  const DialogCase& c = GetParam();
  BackKeyGame game;
  game.RunFor(0.6f);
  const int coins = game.user->m_coins;
  Dialog* dialog = c.open(*game.app);
  ASSERT_NE(dialog, nullptr);
  game.RunFor(0.7f);  // slid in
  game.PressBack();
  game.RunFor(0.2f);
  EXPECT_EQ(dialog->IsOnClose(), c.closes);
  EXPECT_FALSE(game.Quit());
  EXPECT_TRUE(game.map->m_boardActive);
  game.RunFor(1.5f);
  EXPECT_EQ(game.app->GetDialogsCount(), c.closes ? 0 : 1);
  // The ad reward's close button collects the coins; the others pay nothing.
  const bool pays = std::string(c.name) == "ad_reward";
  EXPECT_EQ(game.user->m_coins, coins + (pays ? Globals::gCoinsAdReward : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, BackKeyInDialog,
    ::testing::Values(DialogCase{"options", [](GameApp& a) -> Dialog* { return a.CreateOptionsDialog(); }, true},
                      DialogCase{"store", [](GameApp& a) { return a.CreateStoreDialog(); }, true},
                      DialogCase{"rate", [](GameApp& a) -> Dialog* { return a.CreateRateDialog(); }, true},
                      DialogCase{"more_games", [](GameApp& a) -> Dialog* { return a.CreateMoreGamesDialog(); }, true},
                      DialogCase{"info", [](GameApp& a) -> Dialog* { return a.CreateInfoDialog(204, 203); }, true},
                      DialogCase{"ad_reward", [](GameApp& a) -> Dialog* { return a.CreateAdRewardDialog(false); },
                                 true},
                      DialogCase{"wait", [](GameApp& a) -> Dialog* { return a.StartWaitDialog(); }, false}),
    [](const ::testing::TestParamInfo<DialogCase>& test) { return std::string(test.param.name); });

TEST(BackKey, ClosesOnlyTheDialogInFront) {
  BackKeyGame game;
  game.RunFor(0.6f);
  Dialog* store = game.app->CreateStoreDialog();
  game.RunFor(0.7f);
  Dialog* info = game.app->CreateInfoDialog(204, 203);
  game.RunFor(0.7f);
  game.PressBack();
  game.RunFor(0.2f);
  EXPECT_TRUE(info->IsOnClose());
  EXPECT_FALSE(store->IsOnClose());
  // While the info dialog slides out the key waits; then it closes the store.
  game.PressBack();
  game.RunFor(0.2f);
  EXPECT_FALSE(store->IsOnClose());
  game.RunFor(0.6f);
  game.PressBack();
  game.RunFor(0.2f);
  EXPECT_TRUE(store->IsOnClose());
}

TEST(BackKey, QuitsFromTheStartScreenWithTheProfileSaved) {
  BackKeyGame game;
  game.RunFor(1.0f);
  game.user->SetFlag("more_games_starts", "3");  // a change the deferred save has not written yet
  game.PressBack();
  game.RunFor(0.5f);
  game.PressBack();
  EXPECT_TRUE(game.Quit());
  EXPECT_EQ(game.StoredFlag("more_games_starts"), "3");
  EXPECT_TRUE(game.test.LogLines().Contains("back key: quitting from the start screen"));
}

TEST(BackKey, AScriptedBackPressEndsTheHeadlessLoop) {
  BackKeyGame game;
  engine::RunOptions options;
  options.frames = 500;
  engine::HeadlessBackend backend(game.test.Get(), options);
  backend.AddScript(engine::ParseInputScript("100 key back\n150 key back\n"));
  EXPECT_EQ(backend.Run(), 0);
  EXPECT_EQ(backend.FramesRun(), 151);
}

TEST(BackKey, LeavesAnAdCardToThePlatform) {
  BackKeyGame game;
  game.RunFor(1.0f);
  engine::SceneObject* card = game.test.Get().Templates().Instantiate("prefabs/platform/house_ad_card");
  ASSERT_NE(card, nullptr);
  game.PressBack();
  EXPECT_FALSE(game.Quit());
  game.test.Scene().Destroy(card);
  game.Frame();
  game.PressBack();
  game.Frame();
  game.PressBack();
  EXPECT_TRUE(game.Quit());
}

TEST(BackKey, OnTheStartScreenTheFirstPressAsksForASecondWithinTwoSeconds) {
  struct Case {
    const char* language;
    float secondAfter;  // seconds between the two presses
    bool quits;
  };
  for (const Case c : {Case{"ru", 0.3f, true}, Case{"en", 1.9f, true}, Case{"ru", 2.1f, false}}) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.secondAfter));
    TestEngineOptions options;
    options.language = c.language;
    BackKeyGame game(options);
    game.RunFor(1.0f);
    game.PressBack();
    EXPECT_FALSE(game.Quit()) << "one press quit at once";
    engine::SceneObject* notice = game.Find(BackKey::kNoticeName);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveInHierarchy());
    EXPECT_EQ(notice->FindChild("text")->GetComponent<engine::Text>()->text, game.Text(BackKey::kPressAgainTextId));
    EXPECT_NE(game.Text(BackKey::kPressAgainTextId), "");
    game.RunFor(c.secondAfter);
    EXPECT_EQ(notice->ActiveInHierarchy(), c.quits) << "the notice outlived its wait, or left before it";
    game.PressBack();
    EXPECT_EQ(game.Quit(), c.quits);
    if (!c.quits) {
      EXPECT_TRUE(notice->ActiveInHierarchy()) << "a late second press asks again";
    }
  }
}

TEST(BackKey, WaitsForTheConsentAnswer) {
  TestEngineOptions options;
  options.country = "DE";  // a listed country: the consent question opens at launch
  BackKeyGame game(options);
  game.RunFor(1.0f);
  ASSERT_NE(UserConsentController::Instance, nullptr);
  ASSERT_TRUE(UserConsentController::Instance->IsAwaitingConsent());
  game.PressBack();
  game.RunFor(0.5f);
  EXPECT_FALSE(game.Quit());
  EXPECT_TRUE(UserConsentController::Instance->IsAwaitingConsent());
}

}  // namespace
