// The application root: language choice, screen fitting, and what the game scene looks like
// after start-up.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "app/SaveProblemNotice.h"
#include "platform/services/MemoryPreferences.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"
#include "support/TestEngine.h"

namespace {

TEST(GameAppTest, RussianAndUkrainianDevicesGetRussian) {
  // Only "ru" and "uk" lead to Russian. Any other code in the table falls back to English,
  // Belarusian and an empty code included.
  const std::pair<const char*, const char*> cases[] = {
      {"ru", "ru"}, {"uk", "ru"}, {"en", "en"}, {"de", "en"}, {"be", "en"}, {"", "en"},
  };
  for (const auto& [device, postfix] : cases) EXPECT_EQ(GameApp::LanguagePostfixFor(device), postfix) << device;
}

TEST(GameAppTest, ScreenFittingOfTheKnownScreens) {
  struct Case {
    int screenW, screenH;
    int gameW, gameH, camera;
    float hudScale, boundsScale;
  };
  // Two fits are covered. A screen taller than 9:16 keeps height 1920 and narrows the width:
  // 1080x2400 gives 1080 * 1920 / 2400 = 864, and both scales are 864 / 1080 = 0.8. A wider one
  // keeps width 1080 and lowers the height: 1200x1920 gives 1080 * 1920 / 1200 = 1728, a hud scale
  // of 1728 / 1920 = 0.9 and a bounds scale that stays 1. The camera size is half the game height
  // in whole numbers, so 1441 gives 720.
  const Case cases[] = {
      {1080, 1920, 1080, 1920, 960, 1.0f, 1.0f},
      {720, 1280, 1080, 1920, 960, 1.0f, 1.0f},
      {1080, 2400, 864, 1920, 960, 0.8f, 0.8f},
      {1080, 2340, 886, 1920, 960, 886.0f / 1080, 886.0f / 1080},
      {1200, 1920, 1080, 1728, 864, 0.9f, 1.0f},
      {1536, 2048, 1080, 1441, 720, 1441.0f / 1920, 1.0f},
      {1080, 1921, 1079, 1920, 960, 1079.0f / 1080, 1079.0f / 1080},
      {450, 800, 1080, 1920, 960, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    TestEngineOptions options;
    options.screenWidth = c.screenW;
    options.screenHeight = c.screenH;
    // Each case gets its own engine, built with the screen size before InitScreenSize reads it.
    // The Globals outlive the engine, so each case has to overwrite what the one before left.
    TestEngine test(options);
    GameApp app;
    app.InitScreenSize();
    const std::string label = std::to_string(c.screenW) + "x" + std::to_string(c.screenH);
    EXPECT_EQ(Globals::gGameWidth, c.gameW) << label;
    EXPECT_EQ(Globals::gGameHeight, c.gameH) << label;
    EXPECT_EQ(Globals::gCameraSize, c.camera) << label;
    EXPECT_FLOAT_EQ(Globals::gNeedHudScale, c.hudScale) << label;
    EXPECT_FLOAT_EQ(Globals::gNeedDlgLayerScale, c.hudScale) << label;
    EXPECT_FLOAT_EQ(Globals::gNeedGameBoundsScaleX, c.boundsScale) << label;
    EXPECT_FLOAT_EQ(test.Get().MainCamera().orthographicSize, static_cast<float>(c.camera)) << label;
    // No frame runs in this test, so it is the requested resolution that is compared.
    EXPECT_EQ(test.Get().GetScreen().RequestedWidth(), c.gameW) << label;
    EXPECT_EQ(test.Get().GetScreen().RequestedHeight(), c.gameH) << label;
    EXPECT_FALSE(test.Get().GetScreen().autorotateToLandscapeLeft);
    EXPECT_TRUE(test.Get().GetScreen().autorotateToPortraitUpsideDown);
  }
}

// Runs the real game scene in a test engine. After Load the root has woken up but not started:
// steps that belong to the start need at least one frame more, which is why many tests call Frames
// first.
class GameSceneTest : public ::testing::Test {
 protected:
  // May be called again within a test to act as a restart: the old engine is destroyed before the
  // new one is built, and what should survive travels in `preferences`. The ASSERTs leave only
  // this function when they fail, not the test that called it.
  void Load(const char* language, std::shared_ptr<engine::IPreferences> preferences = nullptr) {
    test.reset();
    TestEngineOptions options;
    options.language = language;
    options.preferences = std::move(preferences);
    test = std::make_unique<TestEngine>(options);
    RegisterGameBehaviours();
    ASSERT_TRUE(test->Get().Templates().LoadScene("scenes/game"));
    app = test->Scene().Find("GameRoot")->GetComponent<GameApp>();
    ASSERT_NE(app, nullptr);
  }
  std::unique_ptr<TestEngine> test;
  // Owned by the scene. Each Load points it at the new root, and it dangles once `test` is reset.
  GameApp* app = nullptr;
};

TEST_F(GameSceneTest, WakeUpPreparesTheGameAndStartPublishesTheRoot) {
  Load("uk");
  EXPECT_EQ(Globals::gLangPostfix, "ru");
  EXPECT_EQ(test->Get().GetScreen().targetFrameRate, 100);
  EXPECT_EQ(app->GetGameText(TextIds::kLevel), "Уровень");
  EXPECT_TRUE(app->IsHaveGameText(TextIds::kSwipeTutorial));
  ASSERT_TRUE(app->m_dialogsFadeObjImage);
  EXPECT_FALSE(app->m_dialogsFadeObjImage->Owner()->ActiveSelf()) << "the dark layer starts switched off";
  ASSERT_EQ(Globals::gRealPurchases.size(), 4u);
  EXPECT_EQ(Globals::gRealPurchases[2].m_sku, "com.orvelcraft.wordstoreoffer3");
  EXPECT_EQ(Globals::gRealPurchases[2].m_count, 5000);
  EXPECT_EQ(Globals::gRealPurchases[3].m_priceStr, "19.99");
  EXPECT_EQ(Globals::gGameApp, nullptr) << "published only when the root starts";

  test->Frames(1);
  EXPECT_EQ(Globals::gGameApp, app);
  EXPECT_TRUE(test->Get().Gyroscope().IsEnabled());
  // Together with the frame above this makes 100, so the counter must have gone up in the very
  // first frame too.
  test->Frames(99);
  EXPECT_EQ(app->m_updateCnt, 100);
}

// Code below the root reaches it through one service at a time; none outlives the root.
TEST_F(GameSceneTest, EveryServiceIsTheRootWhileItRunsAndNoneAfter) {
  Load("en");
  // A function rather than a list, because the services are looked up anew at each of the three
  // moments compared: before the start, while running and after the end. The order must match
  // `expected`.
  const auto published = [] {
    return std::vector<const void*>{Root<IGameTexts>(),    Root<IProfileSource>(), Root<IScreens>(),
                                    Root<IBoardDialogs>(), Root<IDialogHost>(),    Root<IAdsService>(),
                                    Root<IPurchases>()};
  };
  for (const void* service : published()) EXPECT_EQ(service, nullptr) << "published only when the root starts";
  test->Frames(1);
  // Each interface is a separate base of GameApp and may lie at its own address. Casting to the
  // interface before it becomes a void pointer gives the address Root returns; the plain address
  // of `app` could differ.
  const std::vector<const void*> expected{static_cast<IGameTexts*>(app),  static_cast<IProfileSource*>(app),
                                          static_cast<IScreens*>(app),    static_cast<IBoardDialogs*>(app),
                                          static_cast<IDialogHost*>(app), static_cast<IAdsService*>(app),
                                          static_cast<IPurchases*>(app)};
  EXPECT_EQ(published(), expected);
  test.reset();
  for (const void* service : published()) EXPECT_EQ(service, nullptr) << "left pointing at a destroyed root";
}

TEST_F(GameSceneTest, WakeUpLoadsTheProfileAndTheDictionaryOfTheLanguage) {
  // Held by the test, so the stored profile outlives the first engine and the second Load reads
  // it.
  auto preferences = std::make_shared<engine::MemoryPreferences>();
  Load("ru", preferences);
  ASSERT_NE(app->m_user, nullptr);
  EXPECT_EQ(app->m_user->m_coins, 150);
  EXPECT_TRUE(CommonFunctions::IsWord("кот"));
  EXPECT_FALSE(CommonFunctions::IsWord("cat"));
  app->m_user->AddCoins(40);
  // AddCoins only marks the profile as needing a save; these frames let the profile's update write
  // it. The restart then finds 150 + 40 = 190.
  test->Frames(2);

  Load("en", preferences);  // a restart keeps the profile and switches the dictionary
  EXPECT_EQ(app->m_user->m_coins, 190);
  EXPECT_TRUE(CommonFunctions::IsWord("cat"));
  EXPECT_FALSE(CommonFunctions::IsWord("кот"));
}

TEST_F(GameSceneTest, AnalyticsCollectsOnceItsCheckSucceeds) {
  Load("ru");
  EXPECT_TRUE(test->Analytics().collectionEnabled);
  // No frame has run, so the check has to succeed and the pointer has to be set by the time Load
  // returns.
  EXPECT_EQ(app->m_analyticsApp.load(), &test->Get().Analytics());
  EXPECT_TRUE(test->LogLines().Contains("Analytics initialised"));
}

TEST_F(GameSceneTest, TheCoinCounterRunsTowardsTheBalance) {
  Load("ru");
  // A frame lasts 0.01 s here, so this gives the counter 0.6 s to settle on the starting balance
  // before coins are added.
  test->Frames(60);
  engine::Text* label = test->Scene().FindPath("Back/coins_button/text_label")->GetComponent<engine::Text>();
  EXPECT_EQ(label->text, "150");
  app->m_user->AddCoins(1000);
  test->Frames(150);  // 1.5 s of a three-second run
  std::string digits = label->text;
  // The label groups thousands with a blank, and std::stoi stops at the first one: "1 150" would
  // be read as 1.
  std::erase(digits, ' ');
  const int shown = std::stoi(digits);
  // Halfway from 150 to 1150 an even run would show about 650. The bounds leave room for easing,
  // yet fail if the counter has not moved or has already jumped to the end.
  EXPECT_GT(shown, 500);
  EXPECT_LT(shown, 1000);
  // 350 frames since the coins were added, 3.5 s in all, are past the end of the run, so the exact
  // balance must show.
  test->Frames(200);
  EXPECT_EQ(label->text, "1 150");
}

TEST_F(GameSceneTest, EnglishDeviceGetsEnglishTexts) {
  Load("de");
  EXPECT_EQ(Globals::gLangPostfix, "en");
  EXPECT_EQ(app->GetGameText(TextIds::kPlay), "Play");
}

TEST_F(GameSceneTest, TheSceneHasTheObjectsTheScreensLookFor) {
  Load("ru");
  engine::Scene& scene = test->Scene();
  engine::SceneObject* back = scene.Find("Back");
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back->GetComponent<engine::CanvasGroup>(), nullptr);
  // The names are matched as they are spelled in the scene, "button_draw_debig_info" included;
  // renaming an object there means renaming it here and wherever it is looked up.
  for (const char* name : {"back_image", "button_load", "button_win", "button_draw_debig_info", "tutorial_text_label",
                           "chest_button", "settings_button", "coins_button", "button_play", "button_hint",
                           "button_shuffle", "person", "word_field", "chest", "debug_info", "circle_back"}) {
    EXPECT_NE(back->FindChild(name), nullptr) << name;
  }
  for (const char* button : {"button_load", "button_win", "button_draw_debig_info", "settings_button", "chest_button",
                             "coins_button", "button_play", "button_hint", "button_shuffle"}) {
    EXPECT_NE(back->FindChild(button)->GetComponent<engine::Button>(), nullptr) << button;
  }
  EXPECT_NE(back->FindChild("button_play")->GetComponent<engine::CanvasGroup>(), nullptr);
  EXPECT_NE(back->FindPath("person/character_root/ferret"), nullptr);
  EXPECT_NE(back->FindPath("person/character_root/character_bubble/text_label")->GetComponent<engine::Text>(), nullptr);
  EXPECT_NE(scene.FindPath("DialogsLayer/fade_obj"), nullptr);
}

TEST_F(GameSceneTest, LosingFocusIsLogged) {
  Load("ru");
  test->Frames(1);
  // The change is only queued and is delivered by the next frame, unlike the direct NotifyFocus
  // call used for the pending save below.
  test->Get().QueueFocusChange(false);
  test->Frames(1);
  EXPECT_TRUE(test->LogLines().Contains("OnApplicationFocus false"));
}

// A store that cannot save puts a line over the game, in the player's language, which takes no
// input and goes away when saving works again.
TEST_F(GameSceneTest, ThePlayerIsToldWhileProgressCannotBeSaved) {
  for (const char* language : {"ru", "en"}) {
    SCOPED_TRACE(language);
    // New preferences for each language, so a problem set in one round cannot carry over into the
    // next.
    auto prefs = std::make_shared<engine::MemoryPreferences>();
    Load(language, prefs);
    test->Frames(2);
    engine::SceneObject* line = test->Scene().FindPath(std::string(SaveProblemNotice::kObjectName) + "/line");
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->ActiveInHierarchy()) << "nothing to tell while saving works";

    prefs->SetSaveProblem("cannot save: database or disk is full");
    test->Frames(1);
    ASSERT_TRUE(line->ActiveInHierarchy());
    const engine::Text* text = line->FindChild("text")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, app->GetGameText(SaveProblemNotice::kCannotSaveTextId));
    EXPECT_FALSE(text->text.empty());
    EXPECT_FALSE(text->raycastTarget);
    EXPECT_FALSE(line->GetComponent<engine::Image>()->raycastTarget) << "play goes on under the notice";

    // The flag marks a store that can only be read, which has a text of its own. The notice is
    // already up, so its text must change in place.
    prefs->SetSaveProblem("the preferences file cannot be written", true);
    test->Frames(1);
    EXPECT_EQ(text->text, app->GetGameText(SaveProblemNotice::kReadOnlyTextId));
    EXPECT_NE(text->text, app->GetGameText(SaveProblemNotice::kCannotSaveTextId));

    prefs->SetSaveProblem("");
    test->Frames(1);
    EXPECT_FALSE(line->ActiveInHierarchy());
    // One log line for each of the two problems, not one for each frame the notice is shown. Load
    // starts a new engine for each language, so the count begins again.
    EXPECT_EQ(test->LogLines().CountContaining("The player is told that progress cannot be saved"), 2);
  }
}

// A change made after the profile's update in a frame is written when the focus goes (a window
// closed, a stop signal), not left for a frame that never runs.
TEST_F(GameSceneTest, LosingFocusWritesAPendingSave) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  Load("en", prefs);
  test->Frames(2);
  app->m_user->AddCoins(5);
  // Without a pending save the checks below would pass with nothing written, so the test stops
  // here if there is none.
  ASSERT_TRUE(app->m_user->m_needSave);
  // Calls the scene directly with no frame in between, so the write can only come from the
  // handling of the lost focus.
  test->Get().GetScene().NotifyFocus(false);
  EXPECT_FALSE(app->m_user->m_needSave);
  // Looks into the stored text as well, since a cleared flag alone does not prove that the new
  // balance reached the store.
  EXPECT_NE(prefs->GetString(User::kSaveKey).find("coins=\"" + std::to_string(app->m_user->m_coins) + "\""),
            std::string::npos);
}

}  // namespace
