/*
 * Drives the HUD half of BaseBoard on the real game scene and compares positions, scales, texts
 * and flags with the designed layout. Every test builds its own scene and calls
 * MoveAndScaleHudElements before the behaviour it checks: true fits the HUD to the screen, false
 * keeps the designed places. That call also stores the resting positions that the show and hide
 * transitions later return to. Timed behaviour is checked by running frames up to just before or
 * just after the expected moment, while the press, touch, tilt and phrase tests call the board
 * directly. Results are read from the scene objects, the board's fields and Globals.
 */
#include <algorithm>

#include "boards/BoardLayout.h"
#include "boards/BoardTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/services/FixedGyroscope.h"
#include "platform/ui/EventSystem.h"
#include "shared/TextIds.h"

namespace {

using namespace BoardLayout;

// The map is built once, on the first call. A name that is not listed makes at() throw
// std::out_of_range, so a mistyped object name fails the test instead of comparing with zero.
engine::Vec3 DesignPosition(const std::string& name) {
  // Where the scene file puts the HUD objects on the 1080 x 1920 canvas.
  static const std::map<std::string, engine::Vec3> positions = {
      {"settings_button", {440, 850}},    {"chest_button", {-440, 850}},   {"chest", {-440, 852}},
      {"coins_button", {0, 850}},         {"button_play", {0, -640}},      {"circle_back", {0, -560}},
      {"button_hint", {-420, -830}},      {"button_shuffle", {420, -830}}, {"person", {0, 80}},
      {"tutorial_text_label", {0, -200}}, {"word_field", {0, -130}},       {"button_square_hint", {-420, -660}},
      {"square_hint_prompt", {0, -150}}};
  return positions.at(name);
}

// At the design size the fitting factor is 1, so fitting must change neither position nor scale.
TEST(HudFitting, DesignCanvasKeepsEveryPositionAndCoversTheParallax) {
  BoardTestScene scene;
  scene.board->MoveAndScaleHudElements(true);
  for (const char* name :
       {"settings_button", "chest_button", "chest", "coins_button", "button_play", "circle_back", "button_hint",
        "button_shuffle", "person", "tutorial_text_label", "word_field", "button_square_hint", "square_hint_prompt"}) {
    SCOPED_TRACE(name);
    ExpectNear(scene.Find(name)->localPosition, DesignPosition(name));
    ExpectNear(scene.Find(name)->localScale, {1, 1, 1});
  }
  // The image gets 100 units of extra width, 50 on either side. That matches the shift of 50 which
  // the parallax test below produces, so the tilt does not uncover an edge.
  EXPECT_NEAR(scene.Find("back_image")->localScale.x, 1180.0f / 1080.0f, 1e-4);  // about 1.0926
  EXPECT_NEAR(scene.board->StoredPosition("button_hint").x, -420, 1e-4);
  // Thirteen names are checked above but twelve positions are stored. The narrow-screen test
  // likewise leaves circle_back out of its StoredPosition check.
  EXPECT_EQ(scene.board->m_buttonsInitialPositions.size(), 12u);
}

TEST(HudFitting, NarrowScreenAnchorsElementsToTheirEdges) {
  TestEngineOptions options;
  options.screenWidth = 864;
  options.screenHeight = 1920;
  BoardTestScene scene(options);
  ASSERT_EQ(Globals::gGameWidth, 864);
  // 864 / 1080 = 0.8 while the height stays at the designed 1920, so the width decides the factor.
  // The expected positions below rest on it, hence the assertion that stops the test.
  ASSERT_FLOAT_EQ(Globals::gNeedHudScale, 0.8f);
  // Moved before fitting to show that the distance to the edge is taken from where the object
  // stands now. It is 60 from the right (540 - 480) and 60 from the top (960 - 900), which become
  // 48 each: 432 - 48 = 384 and 960 - 48 = 912.
  scene.Find("settings_button")->localPosition = {480, 900};
  scene.board->MoveAndScaleHudElements(true);

  struct Expected {
    const char* name;
    engine::Vec3 position;
  };
  // Each distance to the anchoring edge is scaled, not the coordinate itself. The chest button,
  // designed 100 from the left and 110 from the top, lands at -432 + 80 = -352 and 960 - 88 = 872.
  // The person has no edge and scales about the centre, 80 to 64.
  const Expected table[] = {
      {"settings_button", {384, 912}},
      {"chest_button", {-432 + 0.8f * 100, 960 - 0.8f * 110}},
      {"coins_button", {0, 960 - 0.8f * 110}},
      {"button_hint", {-432 + 0.8f * 120, -960 + 0.8f * 130}},
      // Beside the letter hint, above it: anchored to the same corner.
      {"button_square_hint", {-432 + 0.8f * 120, -960 + 0.8f * 300}},
      {"button_shuffle", {432 - 0.8f * 120, -960 + 0.8f * 130}},
      {"circle_back", {0, -960 + 0.8f * 400}},
      {"person", {0, 0.8f * 80}},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    ExpectNear(scene.Find(e.name)->localPosition, e.position);
    ExpectNear(scene.Find(e.name)->localScale, {0.8f, 0.8f, 1});
    if (e.name != std::string("circle_back")) {
      // The stored position must be the fitted one, because the HUD transitions bring objects back
      // to it.
      ExpectNear(scene.board->StoredPosition(e.name), e.position);
    }
  }
}

TEST(HudFitting, BindingHidesDebugObjectsAndWritesTheButtons) {
  BoardTestScene scene;
  scene.board->MoveAndScaleHudElements(false);
  EXPECT_FALSE(scene.Find("button_win")->ActiveSelf());
  EXPECT_FALSE(scene.Find("button_load")->ActiveSelf());
  EXPECT_FALSE(scene.Find("tutorial_text_label")->ActiveSelf());
  // The text is written although the label is hidden, so showing it later needs no further setup.
  EXPECT_EQ(scene.Find("tutorial_text_label")->GetComponent<engine::Text>()->text,
            Globals::gGameApp->GetGameText(TextIds::kSwipeTutorial));
  EXPECT_EQ(scene.Find("button_hint")->FindChild("text_label")->GetComponent<engine::Text>()->text, "100");
  EXPECT_EQ(scene.Find("button_square_hint")->FindChild("text_label")->GetComponent<engine::Text>()->text,
            std::to_string(Globals::gUseSquareHintCost));
  // Without fitting the designed positions are stored as they are.
  ExpectNear(scene.board->StoredPosition("chest"), DesignPosition("chest"));
}

// Runs no frames: the tests pass the elapsed time to TakeDelayedButtonPress themselves, so nothing
// else uses up the delay.
class DelayedPressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.board->MoveAndScaleHudElements(true);
    settings = scene.Find("settings_button");
    coins = scene.Find("coins_button");
  }
  void Press(engine::SceneObject* button) {
    // Click carries no object, so the button is first made the event system's selection. The tests
    // then expect that same object in m_delayedButtonPressObject, which is why the order matters.
    scene.test.Get().Events().SetSelectedObject(button);
    button->GetComponent<engine::Button>()->Click();
  }
  BoardTestScene scene;
  engine::SceneObject* settings = nullptr;
  engine::SceneObject* coins = nullptr;
};

TEST_F(DelayedPressTest, PressIsHandedOverOnceAfterTheDelayAndRepeatsAreIgnored) {
  Press(settings);
  EXPECT_FLOAT_EQ(scene.board->m_timeToHandleDelayedButtonPress, 0.15f);
  Press(coins);  // within the delay: ignored
  EXPECT_EQ(scene.board->m_delayedButtonPressObject.Get(), settings);

  // Of the 0.15 s, 0.05 s remain after this call. The next 0.06 s passes the end and hands the
  // button over, and the third call finds nothing because the press was used up.
  EXPECT_EQ(scene.board->TakeDelayedButtonPress(0.1f), nullptr);
  EXPECT_EQ(scene.board->TakeDelayedButtonPress(0.06f), settings);
  EXPECT_EQ(scene.board->TakeDelayedButtonPress(0.06f), nullptr);

  Press(coins);  // the next press after the delay counts
  EXPECT_EQ(scene.board->m_delayedButtonPressObject.Get(), coins);
}

TEST_F(DelayedPressTest, APressWhoseButtonIsGoneEndsAtOnce) {
  Press(settings);
  scene.test.Get().GetScene().Destroy(settings);
  // Only 0.01 s of the delay has passed, yet the pending state must end here. Waiting out the rest
  // would block other buttons for a press that leads nowhere.
  EXPECT_EQ(scene.board->TakeDelayedButtonPress(0.01f), nullptr);
  EXPECT_FALSE(scene.board->IsDelayedButtonPressPending());
  Press(coins);  // not locked out by the press that can no longer be handled
  EXPECT_EQ(scene.board->m_delayedButtonPressObject.Get(), coins);
}

TEST_F(DelayedPressTest, IgnoreWindowAndInactiveBoardDropPresses) {
  scene.board->SetIgnoreMouseInputTime(0.5f);
  scene.board->SetIgnoreMouseInputTime(0.2f);  // never lowers the window
  EXPECT_FLOAT_EQ(scene.board->m_ignoreInputTimeLeft, 0.5f);
  Press(settings);
  EXPECT_FALSE(scene.board->m_delayedButtonPressObject);

  // The window is cleared by hand so that the inactive board is the only reason left for dropping
  // the next press.
  scene.board->m_ignoreInputTimeLeft = 0;
  scene.board->m_boardActive = false;
  Press(settings);
  EXPECT_FALSE(scene.board->m_delayedButtonPressObject);
  EXPECT_EQ(scene.board->m_timeToHandleDelayedButtonPress, 0);
}

TEST(HudTouches, BlockingSwitchesHitTestingOfTheHudRoot) {
  BoardTestScene scene;
  scene.board->MoveAndScaleHudElements(false);
  auto* group = scene.Find("Back")->GetComponent<engine::CanvasGroup>();
  scene.board->BlockRaycastLayers();
  // The flag reads the other way round from the method name: blocking the layers clears
  // blocksRaycasts, so pointer hits pass the HUD by.
  EXPECT_FALSE(group->blocksRaycasts);
  scene.board->UnblockRaycastLayers();
  EXPECT_TRUE(group->blocksRaycasts);

  // A layer without a canvas group is reported and skipped.
  scene.board->m_layersToBlockRaycast.push_back(scene.Find("GameRoot"));
  // Emptied so that a line found afterwards can only come from the call below.
  scene.test.LogLines().entries.clear();
  scene.board->BlockRaycastLayers();
  EXPECT_FALSE(scene.test.LogLines().entries.empty());
  EXPECT_FALSE(group->blocksRaycasts);
}

TEST(HudTransitions, LevelHudLeavesAndReturnsToItsStoredPlaces) {
  BoardTestScene scene;
  scene.board->MoveAndScaleHudElements(true);
  scene.board->HideGameHud(true, false);
  EXPECT_FALSE(scene.Find("circle_back")->ActiveSelf());
  EXPECT_EQ(scene.Find("chest")->SiblingIndex(), 1);
  // Half the canvas height is 960, so these are the parking heights just past the upper and lower
  // edges. The x coordinate of a hidden object stays as designed.
  const float aboveTop = 1920 / 2 + kHudHiddenMargin, belowBottom = -(1920 / 2) - kHudHiddenMargin;
  // Checked before any frame runs: with these arguments the chest and its button jump out of sight
  // at once, while the two lower buttons slide and need the transition time.
  ExpectNear(scene.Find("chest")->localPosition, {-440, aboveTop});
  ExpectNear(scene.Find("chest_button")->localPosition, {-440, aboveTop});
  scene.test.RunFor(kHudTransitionTime + 0.1f);
  ExpectNear(scene.Find("button_hint")->localPosition, {-420, belowBottom});
  ExpectNear(scene.Find("button_shuffle")->localPosition, {420, belowBottom});

  scene.board->ShowGameHud();
  auto* circle = scene.Find("circle_back")->GetComponent<engine::Image>();
  EXPECT_TRUE(scene.Find("circle_back")->ActiveSelf());
  // The circle is switched on fully transparent and then fades in. Starting from its old alpha
  // would make it flash for a frame.
  EXPECT_FLOAT_EQ(circle->color.a, 0);
  scene.test.RunFor(kHudTransitionTime + 0.1f);
  // The shuffle button starts later than the hint button.
  ExpectNear(scene.Find("button_hint")->localPosition, DesignPosition("button_hint"));
  // A whole unit below its place, well beyond the comparison tolerance, shows that the button is
  // still on its way.
  EXPECT_LT(scene.Find("button_shuffle")->localPosition.y, DesignPosition("button_shuffle").y - 1);
  scene.test.RunFor(kShuffleButtonShowDelay);
  for (const char* name : {"button_shuffle", "chest", "chest_button"})
    ExpectNear(scene.Find(name)->localPosition, DesignPosition(name));
  EXPECT_FLOAT_EQ(circle->color.a, 1);

  scene.board->HideGameboardCircle();
  scene.test.RunFor(kHudTransitionTime + 0.1f);
  // The object is switched off only once the fade has ended, so both the flag and the alpha are
  // checked.
  EXPECT_FALSE(scene.Find("circle_back")->ActiveSelf());
  EXPECT_FLOAT_EQ(circle->color.a, 0);
}

TEST(HudTransitions, StartScreenHudSlidesOutAndBack) {
  BoardTestScene scene;
  scene.board->MoveAndScaleHudElements(true);
  engine::SceneObject* play = scene.Find("button_play");
  engine::SceneObject* person = scene.Find("person");

  scene.board->HideMapHud(true);
  EXPECT_TRUE(Globals::gMapHudHided);
  scene.test.RunFor(1.0f);
  // 540 is half the canvas width, so the mascot leaves past the right edge at its designed height.
  ExpectNear(person->localPosition, DesignPosition("person") + engine::Vec3{540 + kMascotExitBeyondEdge, 0});
  EXPECT_FALSE(person->ActiveSelf());
  ExpectNear(play->localScale, {0, 0, 1});
  EXPECT_TRUE(play->ActiveSelf());  // deactivated a while after its scale ends
  // Together with the second already run, this reaches the transition time plus the switch-off
  // delay, with 0.1 s to spare.
  scene.test.RunFor(kHudTransitionTime + kPlayButtonOffDelay + 0.1f - 1.0f);  // 1 s has passed
  EXPECT_FALSE(play->ActiveSelf());

  scene.board->ShowMapHud();
  EXPECT_FALSE(Globals::gMapHudHided);
  scene.test.RunFor(kMascotShowDelay + 0.05f);
  EXPECT_TRUE(person->ActiveSelf());
  // The mascot left on the right but comes back from the left, so showing it must first move it
  // across the screen.
  EXPECT_LT(person->localPosition.x, -540);  // waits outside the left edge
  scene.test.RunFor(1.4f);
  ExpectNear(person->localPosition, DesignPosition("person"));
  EXPECT_TRUE(play->ActiveSelf());
  EXPECT_NEAR(play->GetComponent<engine::CanvasGroup>()->alpha, 1, 1e-5);
  // The alpha is full before the scale has settled, so the button gets another 1.5 s before its
  // size is compared.
  scene.test.RunFor(1.5f);
  ExpectNear(play->localScale, {1, 1, 1});
  EXPECT_EQ(
      play->FindChild("text_label")->GetComponent<engine::Text>()->text,
      Globals::gGameApp->GetGameText(TextIds::kLevel) + " " + std::to_string(scene.Profile().GetMaxAvailableLevel()));
}

TEST(HudCoins, CounterShowsGroupedDigitsAndFlyingCoinPaysOnArrival) {
  BoardTestScene scene;
  scene.board->MoveAndScaleHudElements(true);
  auto counterText = [&] {
    return scene.Find("coins_button")->FindChild("text_label")->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(counterText(), "150");
  // The drawn amount is a float, and its fraction is cut off, not rounded: rounding would show 1
  // 234 568. Digits are grouped in threes from the right.
  scene.Profile().m_coinsToDraw = 1234567.8f;
  scene.board->UpdateGameTexts();
  EXPECT_EQ(counterText(), "1 234 567");

  engine::SceneObject* coin = scene.test.Scene().CreateObject("coin", scene.Find("Back"));
  coin->localPosition = {0, -500, 0};
  // The coin is destroyed on arrival, which leaves the plain pointer dangling. The reference can
  // still be asked whether the object lives.
  const engine::ObjectRef coinRef = coin;
  const int before = scene.Profile().m_coins;
  scene.board->StartFlyCoinIconToCoins(coin, 10, 1.0f, false);
  EXPECT_EQ(coin->Parent(), scene.Find("DialogsLayer"));
  // The flight lasts 1 s. At 0.9 s nothing may be paid yet, and at 1.1 s the 10 coins are added
  // and the icon is gone.
  scene.test.RunFor(0.9f);
  EXPECT_EQ(scene.Profile().m_coins, before);
  EXPECT_TRUE(coinRef.IsAlive());
  scene.test.RunFor(0.2f);
  EXPECT_EQ(scene.Profile().m_coins, before + 10);
  EXPECT_FALSE(coinRef.IsAlive());
}

TEST(HudParallax, BackgroundFollowsTheTiltOnlyWhenItChanges) {
  BoardTestScene scene;
  scene.board->MoveAndScaleHudElements(true);
  auto& gyro = dynamic_cast<engine::FixedGyroscope&>(scene.test.Get().Gyroscope());
  engine::SceneObject* back = scene.Find("back_image");

  scene.board->UpdateGyro();  // level device: no shift
  ExpectNear(back->localPosition, {0, 0, 0});

  // The quaternion (0.707, 0, 0, 0.707) in x, y, z, w order is a turn of 90 degrees, as sine and
  // cosine of 45 degrees are equal. It takes (0, 0, 1) to (0, -1, 0), which at a reach of 50 gives
  // -50 in y.
  const float half = std::sqrt(0.5f);
  gyro.m_attitude = {half, 0, 0, half};  // a quarter turn about x tips the depth axis onto y
  scene.board->UpdateGyro();
  ExpectNear(back->localPosition, {0, -50, 0}, 1e-3f);
  ExpectNear(Globals::gGyroVector, {0, -50, 0}, 1e-3f);

  // An arbitrary place that no tilt here produces. If UpdateGyro wrote the position on every call,
  // it would be overwritten.
  back->localPosition = {7, 7, 0};
  scene.board->UpdateGyro();  // same tilt: left alone
  ExpectNear(back->localPosition, {7, 7, 0});
}

TEST(HudMascot, PhraseAvoidsTheLastOneAndTutorialUsesItsOwnText) {
  BoardTestScene scene;
  scene.board->MoveAndScaleHudElements(false);
  auto bubbleText = [&] {
    return scene.Find("person")
        ->FindPath("character_root/character_bubble/text_label")
        ->GetComponent<engine::Text>()
        ->text;
  };
  GameApp& app = *Globals::gGameApp;
  // A phrase could differ from the previous one by luck, so the pick is repeated. Each round
  // compares with the phrase the round before it left in gLastPersonPhrase.
  for (int round = 0; round < 5; ++round) {
    const std::string last = Globals::gLastPersonPhrase;
    scene.board->SetPersonBuubleTextBySituation("game_complete");
    EXPECT_NE(bubbleText(), last);
    EXPECT_EQ(bubbleText(), Globals::gLastPersonPhrase);
    EXPECT_EQ(bubbleText().empty(), false);
  }
  const std::string last = Globals::gLastPersonPhrase;
  scene.board->SetPersonBuubleTextBySituation("tutorial");
  EXPECT_EQ(bubbleText(), app.GetGameText(TextIds::kMascotTutorialPhrase));
  // The tutorial text stays out of the memory of the last phrase, so it does not affect the next
  // pick.
  EXPECT_EQ(Globals::gLastPersonPhrase, last);

  scene.test.LogLines().entries.clear();
  scene.board->SetPersonBuubleTextBySituation("no_such_situation");  // reported, falls back to the greetings
  EXPECT_FALSE(scene.test.LogLines().entries.empty());
  std::vector<std::string> greetings;
  // A phrase group occupies consecutive text ids and ends at the first id without a text, so its
  // size need not be known here.
  for (int id = TextIds::kPhrasesStartGame; app.IsHaveGameText(id); ++id) greetings.push_back(app.GetGameText(id));
  EXPECT_NE(std::find(greetings.begin(), greetings.end(), bubbleText()), greetings.end());
}

}  // namespace
