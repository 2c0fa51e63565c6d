// The start screen on the real scene: the dark start and the fade-in, the play button through
// the real pointer path, the random level once every level is done, the tutorial blink, the
// more-games pacing and the safe area.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "boards/Cell.h"
#include "boards/StartScreenScene.h"
#include "shared/CommonFunctions.h"
#include "shared/TextIds.h"

namespace {

// The scene's constructor has already run one frame, so the first checks describe the state after
// that frame.
TEST(StartScreenLaunch, OpensDarkOnTheStartScreenAndFadesInOverHalfASecond) {
  StartScreenScene scene;
  EXPECT_TRUE(scene.map->m_boardActive);
  EXPECT_FALSE(scene.level->m_boardActive);
  EXPECT_TRUE(scene.FadeShown());
  EXPECT_FLOAT_EQ(scene.FadeAlpha(), 1);
  // The first active frame asks the consent flow (a country that is not asked); the next fades in.
  EXPECT_FALSE(scene.map->_wasUnfadeAfterStart);
  scene.Frame();
  EXPECT_TRUE(scene.map->_wasUnfadeAfterStart);

  // The level HUD is out of sight, the start-screen HUD in place.
  EXPECT_FALSE(scene.Find("circle_back")->ActiveSelf());
  // The canvas origin is its centre, so half the height marks the edges: the hint waits below the
  // lower one and the chest button above the upper one.
  EXPECT_LT(scene.Find("button_hint")->localPosition.y, -Globals::gGameHeight / 2.0f);
  EXPECT_GT(scene.Find("chest_button")->localPosition.y, Globals::gGameHeight / 2.0f);
  EXPECT_TRUE(scene.Find("button_play")->ActiveSelf());
  EXPECT_TRUE(scene.Find("person")->ActiveSelf());
  EXPECT_EQ(scene.PlayButtonText(), scene.Text(6) + " 1");

  scene.RunFor(0.25f);
  // The fade loses about 0.02 of alpha per frame, so the tolerance of 0.03 allows for one frame
  // more or less. The following 0.27 s goes just past the half second.
  EXPECT_NEAR(scene.FadeAlpha(), 0.5f, 0.03f);
  scene.RunFor(0.27f);
  EXPECT_FLOAT_EQ(scene.FadeAlpha(), 0);
  EXPECT_FALSE(scene.FadeShown());
}

TEST(StartScreenLaunch, PhraseSuitsTheProfile) {
  struct Case {
    const char* maxLevel;
    int firstText;  // 0: the one tutorial text
  };
  // Level 1 gets the tutorial text, a level in between gets the greetings, and 1001, one past the
  // last level, gets the phrases for a finished game.
  for (const Case c :
       {Case{"1", 0}, Case{"7", TextIds::kPhrasesStartGame}, Case{"1001", TextIds::kPhrasesGameComplete}}) {
    SCOPED_TRACE(c.maxLevel);
    StartScreenScene scene(LaunchFrom({{"max_level", c.maxLevel}}));
    if (c.firstText == 0) {
      EXPECT_EQ(scene.BubbleText(), scene.Text(TextIds::kMascotTutorialPhrase));
      continue;
    }
    // Which phrase of a group is shown is not fixed, so the test gathers the texts under
    // consecutive ids and checks membership only.
    std::vector<std::string> group;
    for (int id = c.firstText; scene.app->IsHaveGameText(id); ++id) group.push_back(scene.Text(id));
    EXPECT_NE(std::find(group.begin(), group.end(), scene.BubbleText()), group.end()) << scene.BubbleText();
  }
}

TEST(StartScreenPlay, PressOnPlayHandsTheLevelScreenTheNextLevel) {
  StartScreenScene scene(LaunchFrom({{"max_level", "3"}}));
  // Lets the half-second fade-in finish before the press.
  scene.RunFor(0.6f);
  engine::SceneObject* play = scene.Find("button_play");
  scene.Click(play);
  // Matches the delay between a button press and its handling, so the press has just been handled
  // here and the start-screen HUD is marked as hidden.
  scene.RunFor(0.15f);
  EXPECT_TRUE(Globals::gMapHudHided);
  EXPECT_GT(scene.map->m_ignoreInputTimeLeft, 0.8f);

  // A second press while the first is under way is ignored.
  scene.RunFor(0.2f);
  scene.Click(play);
  // Compared with "at most zero" because a countdown in frame steps can end slightly below zero. A
  // positive value would mean that the second press had been accepted.
  EXPECT_LE(scene.map->m_timeToHandleDelayedButtonPress, 0);

  // The earlier 0.2 s, two frames for the click and this 0.6 s make 0.82 s. The screens therefore
  // change between 0.82 s and 0.87 s after handling, and never are both boards active at the
  // checks.
  scene.RunFor(0.6f);  // 0.82 s after the press was handled
  EXPECT_TRUE(scene.map->m_boardActive);
  EXPECT_FALSE(scene.level->m_boardActive);
  scene.RunFor(0.05f);
  EXPECT_FALSE(scene.map->m_boardActive);
  EXPECT_TRUE(scene.level->m_boardActive);
  EXPECT_EQ(scene.level->LevelId(), 3);
  EXPECT_FALSE(scene.level->m_cells.empty());
  EXPECT_TRUE(scene.Find("circle_back")->ActiveSelf());
  EXPECT_FALSE(scene.Find("person")->ActiveSelf());

  scene.RunFor(1.5f);
  // The button goes inactive, but its particle child keeps its own active flag and so reappears
  // along with the button.
  EXPECT_FALSE(play->ActiveSelf());
  EXPECT_TRUE(play->FindChild("particle_button")->ActiveSelf());
  // The map board's stored position serves as the target although the level is running, because
  // both screens use the same HUD object.
  ExpectVecNear(scene.Find("button_hint")->localPosition, scene.map->StoredPosition("button_hint"));
}

TEST(StartScreenPlay, AfterTheLastLevelPlayStartsARecentlyUnplayedEarlierLevel) {
  StartScreenScene scene(LaunchFrom({{"max_level", "1001"}}));
  // The case depends on 1001 being the first missing level, so the test stops if such a level
  // exists.
  ASSERT_FALSE(CommonFunctions::IsHaveLevel(1001));
  EXPECT_EQ(scene.PlayButtonText(), scene.Text(7));
  // Set after the launch and before the press, so that the list read when the button is handled is
  // this one.
  Globals::gLastRandomLevels = {5, 6};
  scene.RunFor(0.6f);
  scene.Click(scene.Find("button_play"));
  // Covers the 0.15 s press delay and the change of screens, which the test above places at most
  // 0.87 s later: 1.02 s in total.
  scene.RunFor(1.1f);
  ASSERT_TRUE(scene.level->m_boardActive);
  const int level = scene.level->LevelId();
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 1000);
  // The pick is appended behind the older entries, which stay in place.
  EXPECT_EQ(Globals::gLastRandomLevels, (std::vector<std::int32_t>{5, 6, level}));
}

TEST(StartScreenPlay, AStoredHighestLevelPastTheLevelsPlaysAnExistingLevel) {
  // max_level 2147483647 used to start a level that does not exist: an empty board.
  StartScreenScene scene(LaunchFrom({{"max_level", "2147483647"}}));
  // The stored number is the largest 32-bit signed value. It is limited to 1001, one past the last
  // level, which the rest of the game treats as "all levels done".
  EXPECT_EQ(scene.user->GetMaxAvailableLevel(), 1001);
  // Reported once, even though the level has been read again just above.
  EXPECT_EQ(scene.test.LogLines().CountContaining("max_level \"2147483647\" lies beyond the levels, 1001 is used"), 1);
  scene.RunFor(0.6f);
  scene.Click(scene.Find("button_play"));
  scene.RunFor(1.1f);
  ASSERT_TRUE(scene.level->m_boardActive);
  EXPECT_TRUE(CommonFunctions::IsHaveLevel(scene.level->LevelId()));
  EXPECT_FALSE(scene.level->m_cells.empty());
}

// Needs no scene: the level choice is made by static functions of MapBoard, which use the level
// files and Globals::gLastRandomLevels.
class RandomLevelTest : public ::testing::Test {
 protected:
  // Level files of the shipped resources in Russian.
  void SetUp() override { Globals::gLangPostfix = "ru"; }
  TestEngine test;
};

TEST_F(RandomLevelTest, PicksFromOneToTheLastLevelAndAvoidsRecentPicks) {
  // a = 6: five levels, every one done; levels 1 to 5.
  struct Case {
    std::vector<std::int32_t> recent;
    std::set<int> allowed;
    std::vector<std::int32_t> recentAfter;  // empty: the picked level alone
  };
  // The argument 6 leaves levels 1 to 5. With 1 to 4 recent only 5 remains, and it is appended.
  // With all five recent the list is emptied first, so any level may come up and the list then
  // holds that one alone.
  const Case cases[] = {
      {{}, {1, 2, 3, 4, 5}, {}},
      {{1, 2, 3, 4}, {5}, {1, 2, 3, 4, 5}},  // the last level is replayed too
      {{5, 4, 2, 1}, {3}, {5, 4, 2, 1, 3}},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {}},  // every one is recent: the list is forgotten
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.recent));
    // Set anew for each case, since every pick changes the list.
    Globals::gLastRandomLevels = c.recent;
    const int level = MapBoard::ChooseRandomEarlierLevel(6);
    EXPECT_TRUE(c.allowed.count(level)) << level;
    const std::vector<std::int32_t> expected = c.recentAfter.empty() ? std::vector<std::int32_t>{level} : c.recentAfter;
    EXPECT_EQ(Globals::gLastRandomLevels, expected);
  }
}

TEST_F(RandomLevelTest, ARunOfPicksVisitsEveryLevelBeforeRepeating) {
  Globals::gLastRandomLevels.clear();
  std::set<int> seen;
  // Five picks fill the set only if none repeats, because each pick excludes those made before it.
  for (int i = 0; i < 5; ++i) seen.insert(MapBoard::ChooseRandomEarlierLevel(6));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
  MapBoard::ChooseRandomEarlierLevel(6);
  // The sixth pick found every level recent, so the list was emptied and holds only the new pick.
  // Its number is not checked, as it may equal the fifth.
  EXPECT_EQ(Globals::gLastRandomLevels.size(), 1u);
}

TEST_F(RandomLevelTest, ExistingLevelIsPlayedAsItIs) {
  EXPECT_EQ(MapBoard::ChooseLevelToPlay(1), 1);
  EXPECT_EQ(MapBoard::ChooseLevelToPlay(1000), 1000);
  // An existing level is returned without being recorded as a random pick. The check expects the
  // list to be empty when the test begins.
  EXPECT_TRUE(Globals::gLastRandomLevels.empty());
  const int level = MapBoard::ChooseLevelToPlay(1001);
  EXPECT_GE(level, 1);
  EXPECT_LE(level, 1000);
  // A game of one level replays that level, again and again.
  Globals::gLastRandomLevels.clear();
  // With 2 the range is level 1 alone. From the second pick on it is already recent, so the list
  // is forgotten and 1 is chosen again without a log line.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MapBoard::ChooseRandomEarlierLevel(2), 1);
  // Must come before the call with 1, whose empty range writes this very line.
  EXPECT_FALSE(test.LogLines().Contains("no earlier level"));
  // No level at all to pick from: level 1, logged.
  EXPECT_EQ(MapBoard::ChooseRandomEarlierLevel(1), 1);
  EXPECT_TRUE(test.LogLines().Contains("no earlier level"));
}

// The largest scale of the play button over the next `seconds`.
float LargestPlayScale(StartScreenScene& scene, float seconds) {
  float largest = 0;
  // Half a frame is added before truncation because the float division can fall just short of a
  // whole number, which would lose a frame.
  for (int i = static_cast<int>(seconds / StartScreenScene::kDt + 0.5f); i > 0; --i) {
    scene.Frame();
    largest = std::max(largest, scene.Find("button_play")->localScale.x);
  }
  return largest;
}

// How many times the play button swells to its blink size over the next `seconds`.
int PlayButtonPulses(StartScreenScene& scene, float seconds) {
  int pulses = 0;
  bool swollen = false;
  for (int i = static_cast<int>(seconds / StartScreenScene::kDt + 0.5f); i > 0; --i) {
    scene.Frame();
    const float scale = scene.Find("button_play")->localScale.x;
    // A swell counts once, on the way up. The flag is raised only after this test, and it is
    // lowered again near the resting size, so the frames spent at the top do not count as further
    // pulses.
    if (!swollen && scale > MapBoard::kTutorialBlinkScale - 0.01f) ++pulses;
    if (scale > MapBoard::kTutorialBlinkScale - 0.01f) swollen = true;
    if (scale < 1.01f) swollen = false;
  }
  return pulses;
}

TEST(StartScreenTutorial, PlayButtonBlinksEveryTwoSecondsAtLevelOne) {
  StartScreenScene scene;
  // Stops 0.05 s before the first blink is due. The next 0.7 s contains the whole blink, and the
  // button must be back at scale 1 at the end of it.
  EXPECT_FLOAT_EQ(LargestPlayScale(scene, MapBoard::kTutorialBlinkPeriod - 0.05f), 1);
  EXPECT_NEAR(LargestPlayScale(scene, 0.7f), MapBoard::kTutorialBlinkScale, 0.01f);
  EXPECT_FLOAT_EQ(scene.Find("button_play")->localScale.x, 1);
  // With the 0.7 s above this makes one period of 2 s, so the next blink falls into the following
  // 0.7 s.
  EXPECT_FLOAT_EQ(LargestPlayScale(scene, 1.3f), 1);
  // Each blink swells the button twice and leaves it at rest.
  EXPECT_EQ(PlayButtonPulses(scene, 0.7f), MapBoard::kTutorialBlinkPulses);
  EXPECT_FLOAT_EQ(scene.Find("button_play")->localScale.x, 1);
}

TEST(StartScreenTutorial, NoBlinkOnceTheFirstLevelIsWon) {
  StartScreenScene scene(LaunchFrom({{"max_level", "2"}}));
  // Five seconds would contain two blinks at the two-second pace.
  EXPECT_FLOAT_EQ(LargestPlayScale(scene, 5), 1);
}

TEST(StartScreenMoreGames, OffersTheDialogOnEveryEleventhLaunchFromLevelTen) {
  struct Case {
    const char* maxLevel;
    const char* starts;
    bool opens;
    const char* startsAfter;
  };
  // Counting from 0, ten launches raise the counter to 10, and the launch that finds 10 opens the
  // dialog and resets it. Below level 10 the counter is neither used nor raised.
  const Case cases[] = {
      {"10", "10", true, "0"},
      {"10", "3", false, "4"},
      {"9", "10", false, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.maxLevel) + "/" + c.starts);
    StartScreenScene scene(LaunchFrom({{"max_level", c.maxLevel}, {"more_games_starts", c.starts}}));
    scene.RunFor(0.1f);
    EXPECT_TRUE(scene.map->m_wasFirstUpdate);
    EXPECT_EQ(scene.app->GetDialog(MORE_GAMES_DIALOG) != nullptr, c.opens);
    EXPECT_EQ(scene.user->GetFlag("more_games_starts"), c.startsAfter);
  }
}

TEST(StartScreenMoreGames, OpenDialogLeavesTheCounterAlone) {
  StartScreenScene scene(LaunchFrom({{"max_level", "12"}, {"more_games_starts", "10"}}));
  // The options dialog must be open before the check runs. If the check had already happened in
  // the constructor's frame, the test would prove nothing.
  ASSERT_FALSE(scene.map->m_wasFirstUpdate) << "the check waits for the sound player";
  scene.app->CreateOptionsDialog();
  scene.RunFor(0.1f);
  EXPECT_TRUE(scene.map->m_wasFirstUpdate);
  // The check counts as done for this launch, but the 10 is kept, so the offer is not lost.
  EXPECT_EQ(scene.user->GetFlag("more_games_starts"), "10");
  EXPECT_EQ(scene.app->GetDialog(MORE_GAMES_DIALOG), nullptr);
}

class SafeAreaTest : public ::testing::Test {
 protected:
  void SetSafeArea(int width, int height) { scene.test.Get().GetScreen().SetDeviceSafeArea({0, 0, width, height}); }
  float CounterY() { return scene.Find("coins_button")->localPosition.y; }
  float StoredCounterY() { return scene.map->m_buttonsInitialPositions.at("coins_button").y; }

  StartScreenScene scene;
};

TEST_F(SafeAreaTest, NotchLowersTheCoinCounterOnTheHundredthFrame) {
  struct Case {
    int height;
    int delta;
  };
  // On a screen 1920 high the gaps are 120, 320 and 0. The shift does not grow in step with the
  // gap: 42 for 120 would mean 112 for 320, but 100 is expected.
  for (const Case c : {Case{1800, 42}, Case{1600, 100}, Case{1920, 0}}) {
    SCOPED_TRACE(c.height);
    // The shift is applied once per launch, so each case needs its own scene and does not use the
    // fixture's.
    StartScreenScene launch;
    launch.test.Get().GetScreen().SetDeviceSafeArea({0, 0, 1080, c.height});
    const float designed = launch.Find("coins_button")->localPosition.y;
    launch.RunToFrame(99);
    EXPECT_FALSE(launch.app->m_safeAreaInited);
    EXPECT_EQ(Globals::gSafeAreaDelta, 0);
    launch.RunToFrame(100);
    EXPECT_TRUE(launch.app->m_safeAreaInited);
    EXPECT_EQ(Globals::gSafeAreaDelta, c.delta);
    EXPECT_FLOAT_EQ(launch.Find("coins_button")->localPosition.y, designed - static_cast<float>(c.delta));
    // The stored position must drop by the same amount, or a later return to it would undo the
    // shift.
    EXPECT_FLOAT_EQ(launch.map->m_buttonsInitialPositions.at("coins_button").y, designed - static_cast<float>(c.delta));
  }
}

TEST_F(SafeAreaTest, OtherWidthKeepsTryingEveryHundredFrames) {
  // The width differs from the screen's 1080, so the attempts at frames 100, 200 and 300 leave
  // everything as it was.
  SetSafeArea(1000, 1800);
  const float designed = CounterY();
  scene.RunToFrame(300);
  EXPECT_FALSE(scene.app->m_safeAreaInited);
  EXPECT_EQ(Globals::gSafeAreaDelta, 0);
  EXPECT_FLOAT_EQ(CounterY(), designed);

  SetSafeArea(1080, 1800);
  // The area is right from frame 300 on, but it is looked at only on full hundreds, so frame 399
  // still shows no change.
  scene.RunToFrame(399);
  EXPECT_FALSE(scene.app->m_safeAreaInited);
  scene.RunToFrame(400);
  EXPECT_TRUE(scene.app->m_safeAreaInited);
  EXPECT_EQ(Globals::gSafeAreaDelta, 42);
  EXPECT_FLOAT_EQ(CounterY(), designed - 42);

  // Applied once only.
  SetSafeArea(1080, 1600);
  // A height of 1600 would give a shift of 100 if it were still read.
  scene.RunToFrame(500);
  EXPECT_EQ(Globals::gSafeAreaDelta, 42);
  EXPECT_FLOAT_EQ(CounterY(), designed - 42);
}

TEST_F(SafeAreaTest, DuringALevelOnlyTheStoredCounterPositionMoves) {
  // The wrong width holds the shift back at frame 100, which passes before the level opens. The
  // steps up to the level end near frame 173, so the attempt at frame 200 happens during the
  // level.
  SetSafeArea(1000, 1800);
  const float designed = CounterY();
  scene.RunFor(0.6f);
  scene.Click(scene.Find("button_play"));
  scene.RunFor(1.1f);
  ASSERT_TRUE(scene.level->m_boardActive);
  SetSafeArea(1080, 1800);
  scene.RunToFrame(300);
  ASSERT_TRUE(scene.app->m_safeAreaInited);
  EXPECT_FLOAT_EQ(StoredCounterY(), designed - 42);
  // The visible counter stays where it is while the level runs; only the place it will return to
  // has moved.
  EXPECT_FLOAT_EQ(CounterY(), designed);
}

}  // namespace
