// The options dialog: the two switches through the profile (kept across a restart), the
// version text and the way to the more-games dialog.
#include <gtest/gtest.h>

#include <memory>

#include "DialogTestScene.h"
#include "dialogs/OptionsDialog.h"
#include "platform/services/MemoryPreferences.h"
#include "shared/TextIds.h"

namespace {

struct OpenOptions : DialogTestScene {
  explicit OpenOptions(TestEngineOptions options = {}) : DialogTestScene(std::move(options)) {
    dialog = app->CreateOptionsDialog();
    RunFor(0.7f);
  }
  bool Crossed(const char* button) const {
    // Looks at the object's own active flag, so the answer does not depend on whether its parents
    // are shown. An active cross means the switch is off.
    return dialog->Owner()->FindPath(std::string("back/") + button + "/disabled_obj")->ActiveSelf();
  }
  OptionsDialog* dialog = nullptr;
};

TEST(OptionsDialog, SwitchesTurnOffAndOnAgainThroughTheProfile) {
  OpenOptions s;
  EXPECT_FALSE(s.Crossed("button_music"));
  EXPECT_FALSE(s.Crossed("button_sounds"));
  // Each press has to be waited out before the next, since a click made during the delay is
  // dropped and the switch would not turn back.
  s.ClickAndWait(s.dialog, "back/button_music");
  EXPECT_TRUE(s.app->m_user->m_musicDisabled);
  EXPECT_TRUE(s.Crossed("button_music"));
  EXPECT_FALSE(s.Crossed("button_sounds"));
  s.ClickAndWait(s.dialog, "back/button_music");
  EXPECT_FALSE(s.app->m_user->m_musicDisabled);
  EXPECT_FALSE(s.Crossed("button_music"));
  s.ClickAndWait(s.dialog, "back/button_sounds");
  EXPECT_TRUE(s.app->m_user->m_soundDisabled);
  EXPECT_TRUE(s.Crossed("button_sounds"));
  EXPECT_FALSE(s.dialog->IsOnClose()) << "the switches leave the dialog open";
}

TEST(OptionsDialog, SwitchesSurviveARestart) {
  TestEngineOptions options;
  // The options are copied into both scenes, but the copies share this one store through the
  // pointer. That is what carries the profile over the restart.
  options.preferences = std::make_shared<engine::MemoryPreferences>();
  {
    // The block ends the first scene before the second is built, so the second can know the
    // switches only from the store.
    OpenOptions s(options);
    s.ClickAndWait(s.dialog, "back/button_music");
    s.ClickAndWait(s.dialog, "back/button_sounds");
    s.RunFor(0.1f);  // the profile saves on the next frame
  }
  OpenOptions again(options);
  // Both the profile and the crosses are checked: the values must be loaded, and a newly created
  // dialog must draw its switches from them.
  EXPECT_TRUE(again.app->m_user->m_musicDisabled);
  EXPECT_TRUE(again.app->m_user->m_soundDisabled);
  EXPECT_TRUE(again.Crossed("button_music"));
  EXPECT_TRUE(again.Crossed("button_sounds"));
}

TEST(OptionsDialog, CalmerMotionSwitchesOnAndOffAndIsKeptInTheProfile) {
  TestEngineOptions options;
  options.preferences = std::make_shared<engine::MemoryPreferences>();
  // The opposite sense to the crosses of the music and sound buttons: here the active object means
  // the setting is on.
  const auto shownOn = [](OpenOptions& s) {
    return s.dialog->Owner()->FindPath("back/button_calm_motion/switch/enabled_obj")->ActiveSelf();
  };
  {
    OpenOptions s(options);
    EXPECT_EQ(s.dialog->Owner()->FindPath("back/button_calm_motion/text_label")->GetComponent<engine::Text>()->text,
              s.app->GetGameText(TextIds::kCalmMotion));
    EXPECT_FALSE(shownOn(s));
    s.ClickAndWait(s.dialog, "back/button_calm_motion");
    EXPECT_EQ(s.app->m_user->GetFlag("calm_motion"), "yes");
    EXPECT_TRUE(shownOn(s));
    EXPECT_FALSE(s.dialog->IsOnClose());
    s.RunFor(0.1f);  // the profile saves on the next frame
  }
  OpenOptions again(options);
  EXPECT_TRUE(again.app->m_user->IsCalmMotion());
  EXPECT_TRUE(shownOn(again));
  again.ClickAndWait(again.dialog, "back/button_calm_motion");
  EXPECT_FALSE(again.app->m_user->IsCalmMotion());
  // Switching off removes the entry from the profile instead of storing another value, so a
  // missing flag and a switched-off one are the same.
  EXPECT_EQ(again.app->m_user->m_flags.count("calm_motion"), 0u);
  EXPECT_FALSE(shownOn(again));
}

TEST(OptionsDialog, ShowsTheVersionAndTheTexts) {
  OpenOptions s;
  EXPECT_EQ(s.dialog->m_appVersionText->text, s.test.Get().applicationVersion);
  EXPECT_EQ(s.dialog->Owner()->FindPath("back/header")->GetComponent<engine::Text>()->text,
            s.app->GetGameText(TextIds::kSettings));
  EXPECT_EQ(s.dialog->Owner()->FindPath("back/button_more_games/text_label")->GetComponent<engine::Text>()->text,
            s.app->GetGameText(TextIds::kMoreGames));
}

TEST(OptionsDialog, MoreGamesClosesThisDialogAndOpensThatOneAfterItHasSlidOut) {
  OpenOptions s;
  s.ClickAndWait(s.dialog, "back/button_more_games");
  EXPECT_TRUE(s.dialog->IsOnClose());
  // Counted from the end of the click's wait, the other dialog appears between 0.85 and 0.95 s,
  // thus only some time after the 0.7 s slide-out. This dialog is destroyed by then, so the checks
  // go through the host and no longer use the stored pointer.
  s.RunFor(0.85f);
  EXPECT_EQ(s.app->GetDialog(MORE_GAMES_DIALOG), nullptr);
  s.RunFor(0.1f);
  EXPECT_NE(s.app->GetDialog(MORE_GAMES_DIALOG), nullptr);
  EXPECT_EQ(s.app->GetDialog(OPTIONS_DIALOG), nullptr);
}

TEST(OptionsDialog, WithAPrivacyPolicyMoreGamesDoesNothing) {
  OpenOptions s;
  // Set on the open dialog, so the flag is read when the press is handled and not only when the
  // dialog is created.
  s.dialog->m_havePrivacyPolicy = true;
  s.ClickAndWait(s.dialog, "back/button_more_games");
  // Longer than the 0.95 s within which the more-games dialog would otherwise have opened, so its
  // absence is not a matter of checking too early.
  s.RunFor(1.0f);
  EXPECT_FALSE(s.dialog->IsOnClose());
  EXPECT_EQ(s.app->GetDialog(MORE_GAMES_DIALOG), nullptr);
}

}  // namespace
