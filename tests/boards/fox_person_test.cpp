// The fox of the start screen: the phrase in its bubble, its idle chain, its actions and the
// bubble's pop-up, on the real scene with the real animation controller.
#include <algorithm>
#include <string>
#include <vector>

#include "app/GameTextManager.h"
#include "boards/StartScreenScene.h"
#include "platform/tween/TweenTimer.h"

namespace {

class MascotPhraseTest : public ::testing::Test {
 protected:
  // Cuts the phrase group that starts at `first` down to `count` texts.
  void KeepGroup(int first, int count) {
    // erase returns 0 at the first missing id, which ends the loop, so a group is a run of ids
    // without gaps. KeepGroup(50, 2) removes 52, 53 and so on up to the gap.
    for (int id = first + count; scene.app->m_gameTextMgr->m_gameTexts.erase(id) > 0; ++id) {
    }
  }
  std::size_t LogCount() { return scene.test.LogLines().entries.size(); }

  StartScreenScene scene;
};

TEST_F(MascotPhraseTest, EachSituationDrawsFromItsOwnGroup) {
  struct Case {
    const char* situation;
    int first;
    bool logs;
  };
  // Each case gives the first id of its group. An unknown situation falls back to the start_game
  // group at 100 and is the one case that must log.
  const Case cases[] = {
      {"start_game", 100, false},       {"game_complete", 110, false},          {"level_passed", 50, false},
      {"level_passed_fast", 20, false}, {"level_passed_many_words", 80, false}, {"no_such_situation", 100, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    const std::size_t logged = LogCount();
    scene.map->SetPersonBuubleTextBySituation(c.situation);
    std::vector<std::string> group;
    for (int id = c.first; scene.app->IsHaveGameText(id); ++id) group.push_back(scene.Text(id));
    // Which phrase comes up is not fixed, so the test checks membership; a group of one would
    // leave the bubble unchanged and prove nothing.
    ASSERT_GE(group.size(), 2u);
    EXPECT_NE(std::find(group.begin(), group.end(), scene.BubbleText()), group.end());
    EXPECT_EQ(Globals::gLastPersonPhrase, scene.BubbleText());
    EXPECT_EQ(LogCount() > logged, c.logs);
  }
}

TEST_F(MascotPhraseTest, TutorialShowsItsOneTextAndKeepsTheLastPhrase) {
  Globals::gLastPersonPhrase = "said before";
  scene.map->SetPersonBuubleTextBySituation("tutorial");
  EXPECT_EQ(scene.BubbleText(), scene.Text(205));
  EXPECT_EQ(Globals::gLastPersonPhrase, "said before");
}

TEST_F(MascotPhraseTest, TwoPhraseGroupNeverRepeatsTheLastPhrase) {
  KeepGroup(50, 2);
  const std::string first = scene.Text(50), second = scene.Text(51);
  // With two phrases and the last one excluded, a single choice is left, so the draw becomes
  // predictable: first was said last, so second comes next, then first again.
  Globals::gLastPersonPhrase = first;
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const std::string expected = i % 2 == 0 ? second : first;
    scene.map->SetPersonBuubleTextBySituation("level_passed");
    EXPECT_EQ(scene.BubbleText(), expected);
    EXPECT_EQ(Globals::gLastPersonPhrase, expected);
  }
}

TEST_F(MascotPhraseTest, OneTextGroupLeavesTheBubbleAndLogs) {
  KeepGroup(20, 1);
  scene.map->SetPersonBuubleTextStr("as it was");
  Globals::gLastPersonPhrase = "said before";
  const std::size_t logged = LogCount();
  // The last phrase differs from the remaining text, yet nothing is shown: a group of one is
  // refused for its size, not for a repeat.
  scene.map->SetPersonBuubleTextBySituation("level_passed_fast");
  EXPECT_EQ(scene.BubbleText(), "as it was");
  EXPECT_EQ(Globals::gLastPersonPhrase, "said before");
  EXPECT_GT(LogCount(), logged);
}

// Which of "stay_1".."stay_3" is set on the animator (0: none); the trigger is used up.
int TakeStayTrigger(engine::Animator& animator) {
  int taken = 0;
  for (int variant = 1; variant <= 3; ++variant) {
    const std::string trigger = "stay_" + std::to_string(variant);
    if (!animator.IsTriggerSet(trigger)) continue;
    EXPECT_EQ(taken, 0) << "two idle triggers at once";
    taken = variant;
    // The alternation test runs no frames between its calls, so a trigger left set here would be
    // found again next time.
    animator.ResetTrigger(trigger);
  }
  return taken;
}

TEST(FoxIdle, TriggersAfterTheFirstAlternateBetweenTwoAndThree) {
  StartScreenScene scene;
  FoxPerson& fox = scene.Fox();
  // -1 matches no variant, so the first pick may be 2 or 3.
  fox.m_prevRandomStay = -1;
  std::vector<int> fired;
  for (int i = 0; i < 12; ++i) {
    fox.StayAnimFinished();
    fired.push_back(TakeStayTrigger(scene.FoxAnimator()));
    EXPECT_EQ(fox.m_prevRandomStay, fired.back());
  }
  EXPECT_TRUE(fired[0] == 2 || fired[0] == 3) << fired[0];
  // 2 and 3 add up to 5, so 5 minus the previous pick is the other one: 5 - 2 = 3 and 5 - 3 = 2.
  for (std::size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i], 5 - fired[i - 1]) << "call " << i;
}

TEST(FoxIdle, ControllerChainsTheIdlesAfterTheLaunchAction) {
  StartScreenScene scene;
  engine::Animator& animator = scene.FoxAnimator();
  std::vector<std::string> states;
  for (int i = 0; i < 2000; ++i) {  // 20 s
    scene.Frame();
    // Names are recorded on a change of state, so the 2000 frames shrink to the sequence of
    // states.
    if (states.empty() || states.back() != animator.CurrentState()) states.push_back(animator.CurrentState());
  }
  ASSERT_GE(states.size(), 6u);
  // rfind with position 0 tests for a prefix, since which action opens the launch is not fixed.
  EXPECT_EQ(states[0].rfind("action_", 0), 0u) << states[0];
  EXPECT_EQ(states[1], "stay_1");
  for (std::size_t i = 2; i < states.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(states[i] == "stay_2" || states[i] == "stay_3") << states[i];
    EXPECT_NE(states[i], states[i - 1]);
  }
}

TEST(FoxBubble, LaunchActionPopsTheBubbleUp) {
  StartScreenScene scene;
  EXPECT_FALSE(scene.Bubble()->ActiveSelf());
  scene.RunFor(0.3f);
  EXPECT_FALSE(scene.Bubble()->ActiveSelf()) << "the bubble waits for the top of the move";
  scene.RunFor(1.0f);
  EXPECT_TRUE(scene.Bubble()->ActiveSelf());
  EXPECT_TRUE(scene.Fox().m_buubleWasShown);
  ExpectVecNear(scene.Bubble()->localScale, {1, 1, 1});

  // A new action hides it until its own moment comes.
  scene.Fox().StartActionAnim();
  EXPECT_FALSE(scene.Bubble()->ActiveSelf());
  EXPECT_FALSE(scene.Fox().m_buubleWasShown);
  int actions = 0;
  // The triggers are read before another frame runs, while the animator has not yet used them; the
  // sum of the bools shows that exactly one is set.
  for (const char* trigger : {"action_1", "action_2", "action_3"}) actions += scene.FoxAnimator().IsTriggerSet(trigger);
  EXPECT_EQ(actions, 1);
  scene.RunFor(1.0f);
  EXPECT_TRUE(scene.Bubble()->ActiveSelf());
}

TEST(FoxBubble, SecondShowWhileShownDoesNothing) {
  StartScreenScene scene;
  FoxPerson& fox = scene.Fox();
  engine::SceneObject* bubble = scene.Bubble();
  fox.HideBubble();
  fox.ShowBubble();
  EXPECT_TRUE(bubble->ActiveSelf());
  ExpectVecNear(bubble->localScale, {0, 0, 0});
  scene.RunFor(0.1f);
  const engine::Vec3 growing = bubble->localScale;
  EXPECT_GT(growing.x, 0.05f);
  fox.ShowBubble();
  // A restart would have put the scale back to zero, so the unchanged scale shows that the second
  // call was ignored.
  ExpectVecNear(bubble->localScale, growing, 1e-6f);
  scene.RunFor(0.35f);
  ExpectVecNear(bubble->localScale, {1, 1, 1});

  fox.HideBubble();
  EXPECT_FALSE(bubble->ActiveSelf());
  // Hiding ends the shown state, so this call is not ignored and starts the growth again from
  // zero.
  fox.ShowBubble();
  ExpectVecNear(bubble->localScale, {0, 0, 0});
}

}  // namespace
