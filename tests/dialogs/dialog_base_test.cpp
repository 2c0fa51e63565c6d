// The dialog base: the closing guard, delayed presses and the values a template stores.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "DialogTestScene.h"
#include "dialogs/OptionsDialog.h"

namespace {

// An options dialog that has slid in.
struct OpenOptions : DialogTestScene {
  OpenOptions() {
    dialog = app->CreateOptionsDialog();
    // The slide-in needs a little over half a second, so after 0.7 s the dialog rests at the
    // centre and later position checks measure the slide-out alone.
    RunFor(0.7f);
  }
  bool MusicOff() const { return app->m_user->m_musicDisabled; }
  bool SoundOff() const { return app->m_user->m_soundDisabled; }
  OptionsDialog* dialog = nullptr;
};

TEST(DialogBase, APressActsAfterItsDelayAndASecondClickMeanwhileIsDropped) {
  OpenOptions s;
  s.Click(s.dialog, "back/button_music");
  s.RunFor(0.05f);
  s.Click(s.dialog, "back/button_sounds");
  // 0.05 + 0.08 = 0.13 s have now passed since the first click, still short of the 0.15 s delay;
  // the next 0.04 s bring it to 0.17 s.
  s.RunFor(0.08f);
  EXPECT_FALSE(s.MusicOff()) << "not before 0.15 s";
  s.RunFor(0.04f);
  EXPECT_TRUE(s.MusicOff());
  // Far longer than one press delay, so a second press that had merely been postponed would show
  // up here.
  s.RunFor(0.5f);
  EXPECT_FALSE(s.SoundOff()) << "the second click is not queued";

  // Once handled, the next click is taken at once.
  s.ClickAndWait(s.dialog, "back/button_sounds");
  EXPECT_TRUE(s.SoundOff());
}

TEST(DialogBase, AClosingDialogIgnoresClicksAndPlaysNoPressAnimation) {
  OpenOptions s;
  s.dialog->Close();
  engine::SceneObject* music = s.dialog->Owner()->FindPath("back/button_music");
  s.Click(s.dialog, "back/button_music");
  s.RunFor(0.05f);
  EXPECT_FLOAT_EQ(music->localScale.x, 1);
  // 0.25 s after the click the press delay is well over, so music still being on means the click
  // was dropped and not just pending.
  s.RunFor(0.2f);
  EXPECT_FALSE(s.MusicOff());
}

TEST(DialogBase, ClosingTwiceSlidesOutOnceAndHandsTheDialogBackOnce) {
  OpenOptions s;
  const std::size_t logBefore = s.test.LogLines().entries.size();
  // The object is destroyed during the test, so it is held through a reference that can still be
  // asked whether it is alive; a plain pointer would dangle.
  engine::ObjectRef object = s.dialog->Owner();
  s.dialog->Close();
  s.RunFor(0.3f);
  s.dialog->Close();
  EXPECT_TRUE(s.dialog->IsOnClose());
  // 0.3 + 0.39 = 0.69 s since the first close. If the second close had restarted the slide, the
  // object would live until 1.0 s and the check after 0.72 s would fail.
  s.RunFor(0.39f);
  ASSERT_TRUE(object.IsAlive());
  s.RunFor(0.03f);
  EXPECT_FALSE(object.IsAlive()) << "gone 0.7 s after the first close";
  EXPECT_EQ(s.test.LogLines().entries.size(), logBefore) << "no unlisted removal";
  EXPECT_TRUE(s.app->m_dialogs.empty());
}

TEST(DialogBase, TheSlideOutLeavesToTheRightAtOnce) {
  OpenOptions s;
  engine::SceneObject* object = s.dialog->Owner();
  const engine::Vec3 centre = object->localPosition;
  const float width = static_cast<float>(Globals::gGameWidth);
  s.dialog->Close();
  s.RunFor(0.05f);
  EXPECT_GT(object->localPosition.x, centre.x + 0.1f * width) << "the dialog sat still";
  s.RunFor(0.15f);
  EXPECT_GT(object->localPosition.x, centre.x + 0.4f * width);
  // The three samples fall at 0.05, 0.2 and 0.69 s after the close. The last stays just under the
  // 0.7 s at which the object is destroyed, so the plain pointer is still valid.
  s.RunFor(0.49f);
  EXPECT_GT(object->localPosition.x, centre.x + 0.9f * width);
  EXPECT_LE(object->localPosition.x, centre.x + width);
  EXPECT_FLOAT_EQ(object->localPosition.y, centre.y);
}

TEST(DialogBase, ATemplateMayStoreTheSoundAndTheDarkness) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      R"(<behaviour class="InfoDialog" show_sound="" need_dark_alpha="false" max_dark_color="0.5" remove_fade_delay="0.3"/>)"));
  Dialog dialog;
  dialog.LoadStored(doc.first_child());
  EXPECT_EQ(dialog.m_showSound, "");
  EXPECT_FALSE(dialog.IsNeedDarkColor());
  EXPECT_FLOAT_EQ(dialog.MaxDarkColor(), 0.5f);
  EXPECT_FLOAT_EQ(dialog.m_removeDialogFadeDelay, 0.3f);

  // Nothing stored: the defaults; out of range: clamped with a log line.
  CapturedLog log;
  Dialog defaults;
  ASSERT_TRUE(doc.load_string(R"(<behaviour class="InfoDialog" max_dark_color="7"/>)"));
  // Loading new text replaces the whole tree, so the first child has to be fetched again. The
  // stored 7 comes out as 1, the upper limit, and the other values keep their defaults.
  defaults.LoadStored(doc.first_child());
  EXPECT_EQ(defaults.m_showSound, "dialog_show_hide");
  EXPECT_TRUE(defaults.IsNeedDarkColor());
  EXPECT_FLOAT_EQ(defaults.MaxDarkColor(), 1);
  EXPECT_FALSE(log.lines.entries.empty());
}

// A dialog reaches the host that opened it through a handle that empties when the host goes,
// so a dialog that outlives the root still closes and slides out without it.
TEST(DialogBase, ADialogOutlivingItsHostClosesWithoutIt) {
  DialogTestScene s;
  const engine::Ref<Dialog> options(s.app->CreateOptionsDialog());
  ASSERT_TRUE(options);
  EXPECT_EQ(options->Host(), static_cast<IDialogHost*>(s.app));
  // From here on the scene's app pointer dangles. What follows goes through the engine and the
  // dialog handle, which do not depend on the root.
  s.test.Scene().Destroy(s.app->Owner());
  s.Frames(1);
  ASSERT_TRUE(options) << "the dialog layer is not under the root";
  EXPECT_EQ(options->Host(), nullptr);
  options->Close();
  s.RunFor(Dialog::kSlideOutTime + 0.1f);
  EXPECT_FALSE(options) << "slid out and destroyed itself";
}

}  // namespace
