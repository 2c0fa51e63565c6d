// The dialog host: where dialogs start, the open list, the fade layer and touch blocking.
#include <gtest/gtest.h>

#include "DialogTestScene.h"
#include "dialogs/InfoDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/WaitDialog.h"
#include "dialogs/WinDialog.h"
#include "shared/TextIds.h"

namespace {

TEST(DialogHost, TheSettledStartScreenHasNoFadeAndTakesTouches) {
  DialogTestScene s;
  EXPECT_FALSE(s.FadeShown());
  EXPECT_EQ(s.app->GetDialogsCount(), 0);
  EXPECT_TRUE(s.HudTakesTouches());
}

TEST(DialogHost, DialogsStartOnTheLayerBeyondTheLeftEdge) {
  struct Case {
    const char* name;
    float x;
  };
  // gGameWidth 1081: the halving truncates, 1081 / 2 = 540.
  const Case cases[] = {{"options_dialog", -540 - 550}, {"more_games_dialog", -1090}, {"rate_dialog", -1090},
                        {"info_dialog", -1090},         {"wait_dialog", -540 - 150},  {"win_dialog", 0}};
  for (const Case& c : cases) {
    DialogTestScene s;
    // Both values are set right before the dialog is created, since the start place is worked out
    // from them at that moment.
    Globals::gGameWidth = 1081;
    Globals::gNeedDlgLayerScale = 1;
    engine::SceneObject* dialog = s.app->CreateDialog(c.name);
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(dialog->Parent(), s.test.Scene().Find("DialogsLayer")) << c.name;
    // The start is half the width plus a distance that depends on the dialog: options 540 + 550 =
    // 1090, wait 540 + 150 = 690, both to the left. Halving as a float would give 540.5 and miss
    // each of these by half a unit. The win dialog starts at the centre.
    EXPECT_FLOAT_EQ(dialog->localPosition.x, c.x) << c.name;
    EXPECT_FLOAT_EQ(dialog->localPosition.y, 0) << c.name;
    EXPECT_FLOAT_EQ(dialog->localPosition.z, 10) << c.name;
  }
}

TEST(DialogHost, StartPlaceAndScaleFollowTheDialogScale) {
  DialogTestScene s;
  Globals::gGameWidth = 1000;
  Globals::gNeedDlgLayerScale = 0.5f;
  engine::SceneObject* dialog = s.app->CreateDialog("options_dialog");
  // Only the dialog's own distance is scaled, not the half width: 1000 / 2 = 500 and 550 * 0.5 =
  // 275, so x is -775. The depth scale stays 1.
  EXPECT_FLOAT_EQ(dialog->localPosition.x, -500 - 275);
  EXPECT_FLOAT_EQ(dialog->localScale.x, 0.5f);
  EXPECT_FLOAT_EQ(dialog->localScale.y, 0.5f);
  EXPECT_FLOAT_EQ(dialog->localScale.z, 1);
}

TEST(DialogHost, ADialogSlidesToTheCentreInAboutHalfASecondButTheWinDialogStays) {
  DialogTestScene s;
  engine::SceneObject* options = s.app->CreateOptionsDialog()->Owner();
  engine::SceneObject* win = s.app->CreateWinDialog(0)->Owner();
  s.RunFor(0.3f);
  EXPECT_NE(options->localPosition.x, 0);
  // At 0.65 s in total the slide has ended exactly on the centre. Depth travels along with it,
  // from 10 to 0, which is why the win dialog, which does not slide, keeps its 10.
  s.RunFor(0.35f);
  EXPECT_FLOAT_EQ(options->localPosition.x, 0);
  EXPECT_FLOAT_EQ(options->localPosition.z, 0);
  EXPECT_FLOAT_EQ(win->localPosition.x, 0);
  EXPECT_FLOAT_EQ(win->localPosition.z, 10);
}

TEST(DialogHost, TheFadeFollowsTheDarkestOpenDialogAtTwoUnitsASecond) {
  DialogTestScene s;
  OptionsDialog* first = s.app->CreateOptionsDialog();
  InfoDialog* second = s.app->CreateInfoDialog(204, 203);
  second->MaxDarkColor(0.5f);
  EXPECT_TRUE(s.FadeShown());
  // The target is the largest darkness among the open dialogs, here 0.75 from the options dialog
  // against 0.5, and not their sum or the latest one.
  EXPECT_FLOAT_EQ(s.app->m_needFadeColor, 0.75f);
  // Two units a second for 0.2 s give 0.4. One frame changes the alpha by 0.02, so the tolerance
  // of 0.03 forgives a single frame. Another 0.2 s would reach 0.8, but the fade stops at its
  // target of 0.75.
  s.RunFor(0.2f);
  EXPECT_NEAR(s.FadeAlpha(), 0.4f, 0.03f);
  s.RunFor(0.2f);
  EXPECT_FLOAT_EQ(s.FadeAlpha(), 0.75f);
  EXPECT_FALSE(s.app->m_needUpdateFadeColor);

  // The first one's closing lowers the fade to the second one's darkness as it leaves...
  first->Close();
  // Lightening runs at the same speed: 0.75 - 0.06 * 2 = 0.63. After 0.16 s it would be at 0.43,
  // but it stops at 0.5. The first dialog is still sliding out then, so a closing dialog no longer
  // counts towards the target.
  s.RunFor(0.06f);
  EXPECT_NEAR(s.FadeAlpha(), 0.63f, 0.03f);
  s.RunFor(0.1f);
  EXPECT_FLOAT_EQ(s.FadeAlpha(), 0.5f);
  EXPECT_FALSE(s.HudTakesTouches()) << "the second one is still open";

  // ...and the last one's takes it away.
  second->Close();
  s.RunFor(1.0f);
  EXPECT_FLOAT_EQ(s.FadeAlpha(), 0);
  EXPECT_FALSE(s.FadeShown());
  EXPECT_TRUE(s.HudTakesTouches());
  EXPECT_EQ(s.app->m_dialogs.size(), 0u);
}

TEST(DialogHost, ADialogThatDoesNotDarkenStillBlocksTouches) {
  DialogTestScene s;
  InfoDialog* info = s.app->CreateInfoDialog(204, 203);
  info->IsNeedDarkColor(false);
  // The flag changed after the dialog was opened, so the host has to be told to work out the fade
  // again.
  s.app->CheckIfNeedChangeDialogsFadeAlpha();
  s.RunFor(0.6f);
  EXPECT_FALSE(s.FadeShown());
  EXPECT_FALSE(s.HudTakesTouches());
  EXPECT_EQ(s.app->GetDialogsCount(), 1);
}

TEST(DialogHost, ASlidingOutDialogIsFoundButNotCounted) {
  DialogTestScene s;
  Dialog* rate = s.app->CreateRateDialog();
  s.RunFor(0.7f);
  rate->Close();
  // Still within the 0.7 s slide, so the dialog stays in the list and can be looked up, while the
  // count leaves out dialogs that are closing.
  s.RunFor(0.3f);
  EXPECT_EQ(s.app->GetDialogsCount(), 0);
  EXPECT_EQ(s.app->GetDialog(RATE_DIALOG), rate);
  EXPECT_TRUE(s.HudTakesTouches()) << "the screen beneath takes touches where the leaving dialog has gone";
  s.RunFor(0.5f);
  EXPECT_EQ(s.app->GetDialog(RATE_DIALOG), nullptr);
  EXPECT_TRUE(s.HudTakesTouches());
}

TEST(DialogHost, TheFadeLightensOnlyTheWinDialogsDelayAfterItIsGone) {
  DialogTestScene s;
  WinDialog* win = s.app->CreateWinDialog(0);
  // Reaching 0.75 at two units a second takes 0.375 s, so the fade has settled before the close.
  s.RunFor(0.5f);
  ASSERT_FLOAT_EQ(s.FadeAlpha(), 0.75f);
  win->Close();
  s.RunFor(0.72f);
  ASSERT_EQ(s.app->GetDialog(WIN_DIALOG), nullptr) << "removed at the end of its 0.7 s slide";
  // 1.47 s after the close and about 0.77 s after the removal the fade has not moved; 0.2 s later
  // it has, so the delay runs from the removal and ends in between. The win pointer is dead by
  // now, hence the checks on the fade alone.
  s.RunFor(0.75f);
  EXPECT_FLOAT_EQ(s.FadeAlpha(), 0.75f);
  s.RunFor(0.2f);
  EXPECT_LT(s.FadeAlpha(), 0.75f);
  s.RunFor(0.5f);
  EXPECT_FALSE(s.FadeShown());
}

TEST(DialogHost, TheWaitDialogClosesItselfAndCloseWaitDialogThenDoesNothing) {
  DialogTestScene s;
  s.app->CloseWaitDialog();  // nothing listed: nothing happens
  EXPECT_EQ(s.app->m_dialogs.size(), 0u);

  auto* wait = s.app->StartWaitDialog();
  ASSERT_NE(wait, nullptr);
  // The two waits end at 14.9 and 15.1 s, one on each side of the moment the dialog's life time
  // runs out.
  s.RunFor(14.9f);
  EXPECT_FALSE(wait->IsOnClose());
  s.RunFor(0.2f);
  EXPECT_TRUE(wait->IsOnClose());
  EXPECT_TRUE(wait->m_startHideByLifeTime);
  // The slide-out began less than 0.2 s ago, so the dialog is still listed and this call meets one
  // that is already closing.
  s.app->CloseWaitDialog();  // found, already closing
  s.RunFor(0.8f);
  EXPECT_EQ(s.app->GetDialog(WAIT_DIALOG), nullptr);
  s.app->CloseWaitDialog();
  EXPECT_TRUE(s.HudTakesTouches());
}

TEST(DialogHost, CloseWaitDialogClosesAnOpenWaitDialog) {
  DialogTestScene s;
  auto* wait = s.app->StartWaitDialog();
  s.RunFor(1.0f);
  s.app->CloseWaitDialog();
  EXPECT_TRUE(wait->IsOnClose());
  // The flag tells the two ways of closing apart: it is set when the life time ran out and stays
  // clear when the host was asked to close the dialog.
  EXPECT_FALSE(wait->m_startHideByLifeTime);
}

TEST(DialogHost, RemovingAnUnlistedDialogIsLoggedAndTheRestStillRuns) {
  DialogTestScene s;
  Dialog* options = s.app->CreateOptionsDialog();
  // Emptying the list by hand leaves the dialog itself alive, so the pointer is valid but the host
  // no longer knows it. With nothing listed, the target darkness has to come out as 0 and the
  // touches have to be free.
  s.app->m_dialogs.clear();
  const std::size_t before = s.test.LogLines().entries.size();
  s.app->RemoveDialog(options, 0);
  EXPECT_GT(s.test.LogLines().entries.size(), before);
  EXPECT_TRUE(s.HudTakesTouches());
  EXPECT_FLOAT_EQ(s.app->m_needFadeColor, 0);
}

TEST(DialogHost, NoStoreConnectionOpensTheInformationDialog) {
  DialogTestScene s;
  Globals::gRealPurchasesWasInitialized = true;
  s.app->StartNoInternetDialogIfNeed();
  // Initialised purchases count as a connection, so the first call opens nothing. This makes the
  // dialog found below the work of the second call.
  EXPECT_EQ(s.app->GetDialog(INFO_DIALOG), nullptr);
  Globals::gRealPurchasesWasInitialized = false;
  s.app->StartNoInternetDialogIfNeed();
  Dialog* info = s.app->GetDialog(INFO_DIALOG);
  ASSERT_NE(info, nullptr);
  auto* header = info->Owner()->FindPath("back/header_text")->GetComponent<engine::Text>();
  EXPECT_EQ(header->text, s.app->GetGameText(TextIds::kNoConnectionHeader));
  s.RunFor(0.7f);
  // The press is handled after the 0.15 s delay and the slide-out takes 0.7 s, so the dialog still
  // exists when its closing flag is read.
  s.ClickAndWait(info, "back/button_close");
  EXPECT_TRUE(info->IsOnClose());
}

}  // namespace
