// The consent flow on the real scene: who is asked, the stored answer, the dark start screen
// while an answer is awaited, the dialog's buttons, the texts and their parse rules, and the
// options dialog's way back to the question.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameApp.h"
#include "app/GameBehaviours.h"
#include "boards/MapBoard.h"
#include "consent/GDPRDialog.h"
#include "consent/UserConsentController.h"
#include "consent/UserConsentTexts.h"
#include "dialogs/Dialog.h"
#include "dialogs/OptionsDialog.h"
#include "platform/ads/ScriptedAdsSdk.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/templates/TemplateLibrary.h"
#include "platform/ui/Components.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/EventSystem.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

// Each test builds a ConsentScene, which starts a test engine, loads the game scene and runs one
// frame, so the controller has already decided whether to ask when the first check runs. The tests
// then press the dialog's buttons and read the result from the stored preference, the scripted ads
// SDK and the fade over the start screen. A stored 1 means asked but not answered, 2 agreed and 3
// rejected. The tests of texts and of version and country rules need only a bare TestEngine.
struct ConsentScene {
  explicit ConsentScene(TestEngineOptions options, int stored = -1,
                        const std::function<void(UserConsentController&)>& setUp = {})
      : test(std::move(options)) {
    RegisterGameBehaviours();
    // Written before the scene loads, so the controller finds it as it would after a restart. A
    // negative value leaves the key absent, which Stored() reports as -1.
    if (stored >= 0) test.Preferences().SetInt("gdrp_consent", stored);
    EXPECT_TRUE(test.Get().Templates().LoadScene("scenes/game"));
    controller = test.Scene().Find("UserConsent")->GetComponent<UserConsentController>();
    // The hook runs after the load and before the first frame, because the controller reads its
    // flags in that frame; a change made later would miss the decision.
    if (setUp) setUp(*controller);
    test.Frames(1);
    app = Globals::gGameApp;
  }
  static TestEngineOptions Country(const std::string& country, const std::string& language = "en") {
    TestEngineOptions options;
    options.country = country;
    options.language = language;
    return options;
  }
  // Looked up afresh on each call, since the dialog comes and goes during a test. Null means that
  // no portrait question is open.
  engine::SceneObject* Dialog() { return test.Scene().Find("GDPRVertical"); }
  int Stored() { return test.Preferences().GetInt("gdrp_consent", -1); }
  // The alpha of the layer behind the dialogs: 1 is fully dark, 0 is clear.
  float Fade() { return app->m_dialogsFadeObjImage->color.a; }
  // Clicks the component directly, without a hit test, so it works even on a covered button. The
  // dialog must be open. A failed ASSERT leaves only this helper, and the calling test goes on.
  void Press(const std::string& button) {
    engine::SceneObject* object = Dialog()->FindPath("android_tab/" + button);
    ASSERT_NE(object, nullptr) << button;
    object->GetComponent<engine::Button>()->Click();
  }
  // The dialog must be open and the path must lead to an object with a Text, as nothing is checked
  // here.
  std::string Label(const std::string& path) {
    return Dialog()->FindPath("android_tab/" + path)->GetComponent<engine::Text>()->text;
  }

  TestEngine test;
  UserConsentController* controller = nullptr;
  GameApp* app = nullptr;
};

TEST(Consent, WhoIsAskedAtTheFirstStart) {
  struct Case {
    const char* country;
    int stored;  // -1: nothing stored
    bool debug;
    bool check;
    bool asked;
  };
  // The rows show that letter case is ignored ("de", "Gb") and that an empty or one-letter code
  // matches no country. A stored 1 asks again, while 2 and 3 settle the matter. Debug mode asks
  // even in an unlisted country with an answer stored, but with the check switched off nobody is
  // asked, debug or not.
  const Case cases[] = {
      {"FR", -1, false, true, true},  {"de", -1, false, true, true},   {"Gb", -1, false, true, true},
      {"US", -1, false, true, false}, {"PT", -1, false, true, false},  {"SE", -1, false, true, false},
      {"", -1, false, true, false},   {"D", -1, false, true, false},   {"FR", 1, false, true, true},
      {"FR", 2, false, true, false},  {"FR", 3, false, true, false},   {"US", 2, true, true, true},
      {"US", -1, true, false, false}, {"FR", -1, false, false, false},
  };
  for (const Case& c : cases) {
    ConsentScene s(ConsentScene::Country(c.country), c.stored, [&](UserConsentController& controller) {
      controller._debugMode = c.debug;
      controller._checkGDPR = c.check;
    });
    const std::string label = std::string(c.country) + " stored " + std::to_string(c.stored) +
                              (c.debug ? " debug" : "") + (c.check ? "" : " unchecked");
    EXPECT_EQ(s.Dialog() != nullptr, c.asked) << label;
    EXPECT_EQ(s.controller->IsAwaitingConsent(), c.asked) << label;
    // Opening the question stores 1 at once, before any button is pressed. A player who quits
    // without answering is therefore asked again, as in the row with FR and 1.
    if (c.asked) {
      EXPECT_EQ(s.Stored(), 1) << label;
    }
  }
}

TEST(Consent, ALandscapeWindowAsksInPortraitInsideTheGameArea) {
  // The game keeps a portrait area in a landscape window: the question takes its shape and
  // fits in it whole (it used to take the window's shape and be cut at its sides).
  TestEngineOptions options = ConsentScene::Country("FR");
  options.screenWidth = 1920;
  options.screenHeight = 1080;
  ConsentScene s(options);
  EXPECT_EQ(s.test.Scene().Find("GDPRHorizontal"), nullptr);
  ASSERT_NE(s.Dialog(), nullptr);
  // The stage is centred on the origin, so its edges lie at minus and plus these half sizes.
  const engine::Vec2 half = s.test.Get().MainCamera().stageHalfSize;
  ASSERT_GT(half.x, 0);
  const engine::RectF panel = engine::WorldRect(*s.Dialog()->FindPath("android_tab/panel"));
  EXPECT_GE(panel.xMin, -half.x);
  EXPECT_LE(panel.xMax, half.x);
  EXPECT_GE(panel.yMin, -half.y);
  EXPECT_LE(panel.yMax, half.y);
}

TEST(Consent, TheStartScreenStaysDarkUntilTheAnswerThenTellsTheSdk) {
  ConsentScene s(ConsentScene::Country("FR"));
  ASSERT_NE(s.Dialog(), nullptr);
  // Far longer than the 0.1 s within which an unlisted country's start screen begins to clear, so
  // darkness here is held by the question and not by a slow fade.
  s.test.RunFor(2.0f);
  s.test.ScriptedAds().consentCalls = 0;
  EXPECT_FLOAT_EQ(s.Fade(), 1);
  EXPECT_FALSE(s.app->m_mapBoard->_wasUnfadeAfterStart);
  // No value at all, which differs from false: the SDK has been told nothing while the answer is
  // awaited.
  EXPECT_FALSE(s.test.ScriptedAds().userConsent.has_value());
  engine::Button* agree = s.Dialog()->FindPath("android_tab/agree_button")->GetComponent<engine::Button>();
  agree->Click();
  agree->Click();  // a second press while closing does nothing
  // No frame has run since the click, so the answer is saved by the press itself and does not wait
  // for the dialog to close.
  EXPECT_EQ(s.Stored(), 2);
  EXPECT_EQ(s.test.LogLines().CountContaining("Start GDPRDialog"), 1);
  s.test.RunFor(0.6f);
  EXPECT_EQ(s.Dialog(), nullptr);
  EXPECT_FLOAT_EQ(s.Fade(), 0);
  EXPECT_EQ(s.test.ScriptedAds().userConsent, true);
}

TEST(Consent, RejectIsStoredAndTheSdkHearsNo) {
  ConsentScene s(ConsentScene::Country("IT"));
  s.Press("reject_button");
  s.test.RunFor(0.1f);
  EXPECT_EQ(s.Stored(), 3);
  // An empty optional does not equal false, so this also proves that the SDK was told.
  EXPECT_EQ(s.test.ScriptedAds().userConsent, false);
}

TEST(Consent, AnUnlistedCountryIsNeverAskedAndCountsAsNoConsent) {
  ConsentScene s(ConsentScene::Country("US"));
  s.test.RunFor(0.1f);
  // Nothing is written for a player who was not asked, so the question can still come if a later
  // start reports a listed country.
  EXPECT_EQ(s.Stored(), -1);
  EXPECT_EQ(s.test.ScriptedAds().userConsent, false);
  EXPECT_TRUE(s.app->m_mapBoard->_wasUnfadeAfterStart);
}

TEST(Consent, ThePrivacyButtonOpensThePageAndTheDialogStays) {
  ConsentScene s(ConsentScene::Country("NL"));
  s.Press("privacy_policy_button");
  // Comparing the whole list also proves that one press opens the page only once.
  EXPECT_EQ(s.test.OpenedUrls().m_opened, std::vector<std::string>{"https://orvelcraft.com/index.php/privacy-policy"});
  s.test.Frames(1);
  EXPECT_NE(s.Dialog(), nullptr);
}

TEST(Consent, TheDialogShowsTheTextsOfTheDeviceLanguage) {
  // The country decides whether to ask and the language decides the words, so a Russian device in
  // France gets Russian texts. German shows the English ones.
  ConsentScene russian(ConsentScene::Country("FR", "ru"));
  EXPECT_EQ(russian.Label("agree_button/label"), "Согласиться");
  ConsentScene german(ConsentScene::Country("DE", "de"));
  EXPECT_EQ(german.Label("agree_button/label"), "Agree");
  EXPECT_EQ(german.Label("header"), "Your privacy");
}

TEST(Consent, TheDialogLiesAboveTheFadeAndTakesTheTouches) {
  ConsentScene s(ConsentScene::Country("FR"));
  // The fade layer is fully dark; a press on the agree button reaches it.
  engine::SceneObject* agree = s.Dialog()->FindPath("android_tab/agree_button");
  // Unlike Press(), a tap goes by position, so it would fail if the fade layer took the touch
  // first.
  s.test.TapAt(agree->WorldPosition());
  EXPECT_EQ(s.Stored(), 2);
  // A press beside the panel lands on the dialog's own back, not on the game.
  ConsentScene other(ConsentScene::Country("FR"));
  engine::SceneObject* hit = other.test.Get().Events().HitTest(other.test.Get(), {0, -900, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit == other.Dialog() || hit->IsDescendantOf(other.Dialog()));
}

TEST(Consent, TheOptionsDialogAsksAgainAndANewAnswerReplacesTheOld) {
  // With 2 already stored nothing is asked at launch, so the dialog found later can only come from
  // the options button.
  ConsentScene s(ConsentScene::Country("FR"), 2);
  s.test.RunFor(1.0f);
  OptionsDialog* options = s.app->CreateOptionsDialog();
  s.test.RunFor(0.7f);
  engine::SceneObject* privacy = options->Owner()->FindPath("back/button_privacy");
  ASSERT_NE(privacy, nullptr);
  s.test.Get().Events().SetSelectedObject(privacy);
  privacy->GetComponent<engine::Button>()->Click();
  s.test.RunFor(0.2f);
  ASSERT_NE(s.Dialog(), nullptr);
  // Unlike the first question, asking again does not store 1, so leaving without a new answer
  // keeps the old one.
  EXPECT_EQ(s.Stored(), 2);  // the old answer stands until a new one is given
  s.Press("reject_button");
  s.test.RunFor(0.1f);
  EXPECT_EQ(s.Stored(), 3);
  EXPECT_EQ(s.Dialog(), nullptr);
}

TEST(ConsentTexts, ParseRules) {
  TempDir noTexts;  // the table starts empty
  TestEngineOptions options;
  options.resourcesDir = noTexts.Path().string();
  TestEngine test(options);
  UserConsentTexts texts(UserConsentTexts::Language::English);
  // A text line is a number, one blank and the text. Blanks at the end are cut and those inside
  // are kept, a written \n becomes a line break, and the last line for an id wins. An id that is
  // not a number is filed under 0.
  texts.ParseText(
      "// a comment\r\n3 First line\\nSecond line\n4 Text \n5 see https://example.com\n7\n 8 leading\n"
      "9 two  blanks \nx1 bad id\n4 Replaced\n10 \n");
  EXPECT_EQ(texts.GetText(3), "First line\nSecond line");
  EXPECT_EQ(texts.GetText(4), "Replaced");
  EXPECT_EQ(texts.GetText(9), "two  blanks");
  EXPECT_EQ(texts.GetText(0), "bad id");
  EXPECT_EQ(texts.GetText(10), "");
  EXPECT_EQ(texts.GetText(5), "");  // a web address reads as a comment
  EXPECT_EQ(texts.GetText(7), "");  // no blank: not a text
  EXPECT_EQ(texts.GetText(8), "");  // a leading blank: not a text
  // This line is logged by the GetText(7) call above, which returns an empty string for an unknown
  // id, so the check must come after it.
  EXPECT_TRUE(test.LogLines().Contains("<color=red>[UserConsentTexts]</color>=Text not found! TextId 7"));
  EXPECT_TRUE(test.LogLines().Contains("Assert!"));  // the id x1
}

TEST(ConsentTexts, AMissingFileFallsBackToEnglish) {
  TempDir dir;
  dir.Write("UserConsent/Localizations/user_consent_english.txt", "5 Agree\n");
  TestEngineOptions options;
  options.resourcesDir = dir.Path().string();
  TestEngine test(options);
  // Only the English file exists in the folder. Asking for Russian logs an assert and still yields
  // usable texts.
  UserConsentTexts texts(UserConsentTexts::Language::Russian);
  EXPECT_EQ(texts.GetText(5), "Agree");
  EXPECT_TRUE(test.LogLines().Contains("Assert!"));
  UserConsentTexts empty(UserConsentTexts::Language::English);
  // Line ends alone hold no text and are expected to log an assert too, on top of the one for the
  // Russian file, hence two or more.
  empty.ParseText("\n\r\n");
  EXPECT_TRUE(test.LogLines().CountContaining("Assert!") >= 2);
}

TEST(ConsentController, DeviceVersionAndCountryRules) {
  TestEngine test;
  // Only the major and minor numbers count, so 14.2.1 gives 14.2. Text that is no number gives 0.
  EXPECT_FLOAT_EQ(UserConsentController::ParseDeviceVersion("14.2.1"), 14.2f);
  EXPECT_FLOAT_EQ(UserConsentController::ParseDeviceVersion("17"), 17.0f);
  EXPECT_FLOAT_EQ(UserConsentController::ParseDeviceVersion("abc"), 0.0f);
  EXPECT_TRUE(UserConsentController::IsListedCountry("FR"));
  EXPECT_TRUE(UserConsentController::IsListedCountry("gb"));
  EXPECT_FALSE(UserConsentController::IsListedCountry("pt"));
  EXPECT_FALSE(UserConsentController::IsListedCountry(""));
  // The whole code must match: "fra" is refused although it begins with the listed "fr".
  EXPECT_FALSE(UserConsentController::IsListedCountry("fra"));
}

}  // namespace
