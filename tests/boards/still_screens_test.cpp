// What the start screen draws while nothing the player can see changes: the privacy question
// over the dark screen, a dialog open over the start screen, and the fox's idle, shown at its
// own few poses a second. Frames that would look the same are not drawn again, so these counts
// are the pictures the window actually draws.
#include <memory>

#include "boards/StartScreenScene.h"
#include "dialogs/Dialog.h"
#include "platform/render/FontFiles.h"
#include "platform/render/OffscreenRender.h"
#include "platform/render/Renderer.h"

namespace {

TestEngineOptions SmallScreen(TestEngineOptions options = {}) {
  options.screenWidth = 540;
  options.screenHeight = 960;
  return options;
}

// Runs the scene for the time and counts the frames the renderer draws.
int DrawnFramesOver(StartScreenScene& scene, engine::OffscreenRender& image, float seconds) {
  int drawn = 0;
  for (int i = static_cast<int>(seconds / StartScreenScene::kDt + 0.5f); i > 0; --i) {
    scene.Frame();
    drawn += image.GetRenderer()->RenderIfChanged(scene.test.Get()) ? 1 : 0;
  }
  return drawn;
}

std::unique_ptr<engine::OffscreenRender> ImageOf(StartScreenScene& scene) {
  engine::Engine& game = scene.test.Get();
  return std::make_unique<engine::OffscreenRender>(game.GetScreen().Width(), game.GetScreen().Height(),
                                                   game.Resources(), engine::FindFonts());
}

TEST(StillScreens, ThePrivacyQuestionOverTheDarkScreenIsDrawnOnce) {
  TestEngineOptions options = SmallScreen();
  options.country = "DE";  // a listed country: the question opens at launch
  StartScreenScene scene(options);
  const auto image = ImageOf(scene);
  DrawnFramesOver(scene, *image, 1.0f);  // the question slides in
  // The fox idles behind the dark layer all along.
  EXPECT_EQ(DrawnFramesOver(scene, *image, 2.0f), 0);
}

TEST(StillScreens, TheFoxIdlesAtItsOwnFewPosesASecond) {
  StartScreenScene scene(SmallScreen(LaunchFrom({{"max_level", "5"}})));
  const auto image = ImageOf(scene);
  // The fade-in and the fox's greeting (an action, drawn at the full rate) come first.
  DrawnFramesOver(scene, *image, 2.5f);
  ASSERT_EQ(scene.FoxAnimator().CurrentState().rfind("stay_", 0), 0u) << scene.FoxAnimator().CurrentState();
  const int drawn = DrawnFramesOver(scene, *image, 2.0f);
  EXPECT_GE(drawn, 20) << "the fox stood still";
  // 15 poses a second, and now and then a part drawn again from a sharper raster once its new
  // size has held for a frame; not the 100 frames a second that run.
  EXPECT_LE(drawn, 2 * 15 * 3 / 2) << "the idle is drawn at the frame rate";
}

TEST(StillScreens, UnderADialogTheFoxAndThePlayButtonHoldStillAndGoOnOnceItHasGone) {
  // A new player: the play button blinks every two seconds.
  StartScreenScene scene(SmallScreen());
  const auto image = ImageOf(scene);
  scene.RunFor(2.5f);
  scene.Click(scene.Find("settings_button"));
  DrawnFramesOver(scene, *image, 1.0f);  // the press, then the dialog slides in
  ASSERT_EQ(scene.app->GetDialogsCount(), 1);
  EXPECT_EQ(DrawnFramesOver(scene, *image, 3.0f), 0) << "a still dialog over the start screen was drawn again";

  Dialog* options = scene.app->GetDialog(OPTIONS_DIALOG);
  ASSERT_NE(options, nullptr);
  options->Close();
  scene.RunFor(1.5f);
  ASSERT_EQ(scene.app->GetDialog(OPTIONS_DIALOG), nullptr);
  const float before = scene.FoxAnimator().StateTime();
  const std::string state = scene.FoxAnimator().CurrentState();
  scene.RunFor(0.2f);
  EXPECT_TRUE(scene.FoxAnimator().StateTime() != before || scene.FoxAnimator().CurrentState() != state)
      << "the fox stayed still after the dialog";
  EXPECT_GT(DrawnFramesOver(scene, *image, 2.5f), 10) << "the start screen did not move again";
}

}  // namespace
