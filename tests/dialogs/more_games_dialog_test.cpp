// The more-games dialog and the store addresses of the build settings.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestScene.h"
#include "dialogs/MoreGamesDialog.h"
#include "shared/BuildSettings.h"
#include "shared/TextIds.h"

namespace {

TEST(MoreGamesDialog, AGameButtonOpensItsPageOnceTheDialogHasSlidOut) {
  struct Case {
    const char* button;
    const char* url;
  };
  const Case cases[] = {
      {"button_pindrel", "https://play.google.com/store/apps/details?id=com.orvelcraft.pindrel"},
      {"button_corvale", "https://play.google.com/store/apps/details?id=com.orvelcraft.corvale"},
      {"button_corvale2", "https://play.google.com/store/apps/details?id=com.orvelcraft.corvale2"},
      {"button_tessvane", "https://play.google.com/store/apps/details?id=com.orvelcraft.tessvane"},
  };
  for (const Case& c : cases) {
    // A new scene for each button: a press closes the dialog, and the list of opened pages has to
    // start empty for the count of one to hold.
    DialogTestScene s;
    MoreGamesDialog* dialog = s.app->CreateMoreGamesDialog();
    s.RunFor(0.7f);
    s.ClickAndWait(dialog, std::string("back/") + c.button);
    EXPECT_TRUE(dialog->IsOnClose()) << c.button;
    // The dialog began closing a moment before the click's wait ended, so 0.6 s later it is still
    // sliding out. The next 0.15 s carry it past the end of the 0.7 s slide, when the page opens.
    s.RunFor(0.6f);
    EXPECT_TRUE(s.test.OpenedUrls().m_opened.empty()) << c.button << ": not at once";
    s.RunFor(0.15f);
    ASSERT_EQ(s.test.OpenedUrls().m_opened.size(), 1u) << c.button;
    EXPECT_EQ(s.test.OpenedUrls().m_opened[0], c.url);
  }
}

TEST(MoreGamesDialog, CloseOpensNothing) {
  DialogTestScene s;
  MoreGamesDialog* dialog = s.app->CreateMoreGamesDialog();
  s.RunFor(0.7f);
  EXPECT_EQ(dialog->Owner()->FindPath("back/header")->GetComponent<engine::Text>()->text,
            s.app->GetGameText(TextIds::kMoreGames));
  s.ClickAndWait(dialog, "back/button_close");
  // About twice the length of the slide-out, so a page opened late, as the game buttons do, would
  // be caught too.
  s.RunFor(1.5f);
  EXPECT_TRUE(s.test.OpenedUrls().m_opened.empty());
  EXPECT_EQ(s.app->GetDialog(MORE_GAMES_DIALOG), nullptr);
}

TEST(BuildSettings, TheAlternativeStoreUsesProductIds) {
  const BuildSettings settings;
  EXPECT_EQ(settings.SiblingGameUrl("tessvane", true), "https://www.amazon.com/gp/mas/dl/android?asin=B0ORVTSSVN");
  // An unknown name gives an empty address and not a store page with an empty id.
  EXPECT_EQ(settings.SiblingGameUrl("nobody", false), "");
  EXPECT_EQ(settings.PrivacyPolicyUrl(), "https://orvelcraft.com/index.php/privacy-policy");
}

TEST(BuildSettings, UnsafeValuesAreRefusedAndIdsEncoded) {
  CapturedLog log;
  BuildSettings settings;
  // A refused value does not fail the reading. The store host with a slash and a query and the
  // path with ".." each keep their built-in value and log a line, while the policy host beside
  // them is taken over.
  ASSERT_TRUE(settings.ReadFrom(R"(<build_settings>
      <store host="evil.example/phish?x=" path="/a/../b"/>
      <privacy_policy host="policy.example.org"/>
      <rate app_id="a&amp;b=c d#e"/>
    </build_settings>)"));
  EXPECT_EQ(settings.m_storeHost, "play.google.com");
  EXPECT_EQ(settings.m_storePath, "/store/apps/details");
  EXPECT_EQ(settings.m_privacyPolicyHost, "policy.example.org");
  // The XML parser has already turned the entity into a plain "&". Encoding then makes "&" %26,
  // "=" %3D, the space %20 and "#" %23. Left as they are, "&" would begin another parameter and
  // "#" would cut the id short.
  EXPECT_EQ(settings.RateUrl(false), "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d%23e");
  EXPECT_GE(log.lines.entries.size(), 2u);

  struct HostCase {
    const char* host;
    bool safe;
  };
  // A host has to be a bare name: a path, a user part, a port, a leading hyphen or an empty string
  // is refused, while a hyphen inside a name is fine.
  const HostCase hosts[] = {{"play.google.com", true}, {"a-b.example", true}, {"", false},      {"x.com/evil", false},
                            {"user@x.com", false},     {"x.com:80", false},   {"-x.com", false}};
  for (const HostCase& h : hosts) EXPECT_EQ(BuildSettings::IsSafeHost(h.host), h.safe) << h.host;
}

TEST(BuildSettings, ABrokenFileKeepsTheBuiltInValues) {
  CapturedLog log;
  const BuildSettings builtIn;
  // Three ways to fail: no text, a tag that is never closed, and well-formed XML with the wrong
  // root element.
  for (const char* text : {"", "<build_settings", "<other/>"}) {
    BuildSettings settings;
    EXPECT_FALSE(settings.ReadFrom(text)) << text;
    EXPECT_EQ(settings.RateUrl(false), builtIn.RateUrl(false)) << text;
  }
}

TEST(BuildSettings, TheLeastTimeBetweenForcedCardsIsAWholeNumberOfSecondsUpToADay) {
  CapturedLog log;
  struct Case {
    const char* value;
    int seconds;
  };
  // Both ends of the range are allowed, 0 and 86400. A value outside it is not moved to the nearer
  // end: -5, 86401 and a word all fall back to the default of 60, and the reading still succeeds.
  for (const Case c :
       {Case{"90", 90}, Case{"0", 0}, Case{"86400", 86400}, Case{"-5", 60}, Case{"86401", 60}, Case{"soon", 60}}) {
    BuildSettings settings;
    ASSERT_TRUE(settings.ReadFrom(std::string(R"(<build_settings><ads forced_min_interval=")") + c.value +
                                  R"("/></build_settings>)"));
    EXPECT_EQ(settings.m_forcedAdMinIntervalSeconds, c.seconds) << c.value;
  }
  // The cases above hand their text straight to the reader; loading the shipped file is done with
  // an engine in place.
  TestEngine test;
  EXPECT_EQ(BuildSettings::Load().m_forcedAdMinIntervalSeconds, 60) << "the shipped file";
}

TEST(BuildSettings, TheShippedFileGivesTheGamesRatingPage) {
  TestEngine test;
  EXPECT_EQ(BuildSettings::Load().RateUrl(false),
            "https://play.google.com/store/apps/details?id=com.orvelcraft.lumbrix");
}

}  // namespace
