// The rate dialog: stars fill up to the pressed one, the dialog closes after a delay that
// grows with the stars, and four or five stars open the rating page.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "DialogTestScene.h"
#include "dialogs/RateDialog.h"
#include "shared/BuildSettings.h"

namespace {

// Shared by the dialog tests and the settings test, so the page a high rating opens and
// RateUrl(false) are held to the same address.
const char* kRatePage = "https://play.google.com/store/apps/details?id=com.orvelcraft.lumbrix";

// Built anew for each case, so the was_rate flag and the list of opened pages never carry over
// from an earlier press.
struct OpenRate : DialogTestScene {
  OpenRate() {
    dialog = app->CreateRateDialog();
    RunFor(0.7f);
  }
  // Stars count from 1. This reads the active_star object's own flag, whatever the state of its
  // parents.
  bool Filled(int star) const {
    return dialog->Owner()->FindPath("back/button_star_" + std::to_string(star) + "/active_star")->ActiveSelf();
  }
  const std::vector<std::string>& Opened() { return test.OpenedUrls().m_opened; }
  RateDialog* dialog = nullptr;
};

TEST(RateDialog, StarsFillCloseAfterTheirDelayAndOnlyFourOrFiveOpenThePage) {
  struct Case {
    int stars;
    float closesAfter;
    bool opensPage;
  };
  // The delays follow 0.75 s plus 0.25 s a star: 3 stars give 1.5 s, 5 give 2.0 s.
  const Case cases[] = {{1, 1.0f, false}, {3, 1.5f, false}, {4, 1.75f, true}, {5, 2.0f, true}};
  for (const Case& c : cases) {
    OpenRate s;
    for (int k = 1; k <= RateDialog::kStarsCount; ++k) ASSERT_FALSE(s.Filled(k));
    s.Click(s.dialog, "back/button_star_" + std::to_string(c.stars));
    s.RunFor(Globals::gHandleDelayedButtonPressTime + 0.005f);  // the press is handled now
    // The answer is stored at the press, for low ratings too, not when the dialog closes.
    EXPECT_EQ(s.app->m_user->GetFlag("was_rate"), "yes") << c.stars;
    // Brackets the start of closing: for 4 stars (1.75 s) the dialog is still open about 1.725 s
    // after the press is handled and closing at about 1.765 s.
    s.RunFor(c.closesAfter - 0.03f);
    EXPECT_FALSE(s.dialog->IsOnClose()) << c.stars;
    for (int k = 1; k <= RateDialog::kStarsCount; ++k) EXPECT_EQ(s.Filled(k), k <= c.stars) << c.stars << " " << k;
    s.RunFor(0.04f);
    EXPECT_TRUE(s.dialog->IsOnClose()) << c.stars;
    // The page opens only about 0.6 s after closing starts, so it is checked on both sides of that
    // moment.
    s.RunFor(0.55f);
    EXPECT_TRUE(s.Opened().empty()) << c.stars;
    s.RunFor(0.05f);
    if (c.opensPage) {
      ASSERT_EQ(s.Opened().size(), 1u) << c.stars;
      EXPECT_EQ(s.Opened()[0], kRatePage);
    } else {
      EXPECT_TRUE(s.Opened().empty()) << c.stars;
    }
  }
}

TEST(RateDialog, StarsFillOneAfterAnother) {
  OpenRate s;
  s.ClickAndWait(s.dialog, "back/button_star_3");
  s.RunFor(0.2f);  // the first star's swell has ended (0.2 s)
  EXPECT_TRUE(s.Filled(1));
  EXPECT_FALSE(s.Filled(2));
  s.RunFor(0.15f);
  EXPECT_TRUE(s.Filled(2));
  EXPECT_FALSE(s.Filled(3));
  s.RunFor(0.15f);
  EXPECT_TRUE(s.Filled(3));
  s.RunFor(0.5f);
  EXPECT_FLOAT_EQ(s.dialog->Owner()->FindPath("back/button_star_3")->localScale.x, 1);
}

TEST(RateDialog, AHighStarPressedAgainOpensThePageOnce) {
  // The second press lands while the first one's delay still runs. With 2 then 5, the page must
  // come from the second press alone.
  for (const auto& [first, second] : {std::pair{5, 5}, std::pair{4, 4}, std::pair{4, 5}, std::pair{2, 5}}) {
    SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second));
    OpenRate s;
    s.ClickAndWait(s.dialog, "back/button_star_" + std::to_string(first));
    s.RunFor(0.1f);
    s.ClickAndWait(s.dialog, "back/button_star_" + std::to_string(second));
    s.RunFor(3.5f);
    EXPECT_EQ(s.Opened().size(), 1u);
    EXPECT_EQ(s.app->GetDialog(RATE_DIALOG), nullptr);
  }
}

TEST(RateDialog, CloseLeavesTheQuestionOpen) {
  OpenRate s;
  s.ClickAndWait(s.dialog, "back/button_close");
  EXPECT_TRUE(s.dialog->IsOnClose());
  // Longer than the slowest rating needs to open its page (about 2.6 s), so a late opening would
  // be caught.
  s.RunFor(3.0f);
  EXPECT_NE(s.app->m_user->GetFlag("was_rate"), "yes");
  EXPECT_TRUE(s.Opened().empty());
}

TEST(RateDialog, TheAlternativeStoreBuildOpensItsOwnLink) {
  // gAmazonBuild is a constant of the build; the page for each store comes from the settings.
  TestEngine test;
  const BuildSettings settings = BuildSettings::Load();
  EXPECT_EQ(settings.RateUrl(false), kRatePage);
  EXPECT_EQ(settings.RateUrl(true), "https://www.amazon.com/gp/mas/dl/android?p=com.orvelcraft.lumbrix");
}

}  // namespace
