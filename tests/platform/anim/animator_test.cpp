/*
 * Plays small XML controllers on a scene object and checks states, triggers, clip time, events and
 * the properties that tracks write. MakeFox puts the controller text into a temporary resource
 * folder and builds a fox with two children, an Animator and an EventRecorder; Frames then moves
 * the whole scene forward by fixed steps. Results are read from the animator's state and time,
 * from the fields of the animated objects and from the recorder's list. A trigger takes effect in
 * the update after it was set, so the order of SetTrigger and Frames matters throughout.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/ui/Components.h"
#include "support/TestEngine.h"

using engine::Animator;
using engine::SceneObject;

namespace {

// A mascot-like controller: a looping idle with two events, an action that ends back in
// idle, an idle variant reachable only from idle, and a clip that holds its last frame.
constexpr const char* kFoxController = R"(
<controller default="idle">
  <clip name="idle" length="1" loop="true">
    <track path="body" property="y">
      <key time="0" value="0"/><key time="0.5" value="10"/><key time="1" value="0"/>
    </track>
    <event time="0.25" function="Quarter"/>
    <event time="0.75" function="ThreeQuarters"/>
  </clip>
  <clip name="action" length="0.5">
    <track path="body" property="scale"><key time="0" value="1"/><key time="0.5" value="2"/></track>
    <event time="0.3" function="ShowBubble"/>
  </clip>
  <clip name="wave">
    <event time="0.4" function="Waved"/>
  </clip>
  <state name="idle" clip="idle"/>
  <state name="action_1" clip="action" next="idle"/>
  <state name="stay_2" clip="idle"/>
  <state name="wave" clip="wave"/>
  <transition trigger="action_1" to="action_1"/>
  <transition trigger="wave" to="wave"/>
  <transition from="idle" trigger="stay_2" to="stay_2"/>
</controller>)";

// Records the animation events its object receives; can answer one with a trigger, the way
// the mascot answers the end of an idle clip.
class EventRecorder final : public engine::Behaviour {
 public:
  void OnAnimationEvent(const std::string& function) override {
    events.push_back(function);
    // The event is recorded first, whether or not it has an answer. An answer needs an Animator on
    // the same object, and its trigger is taken up by a later update, not within this one.
    if (const auto answer = answers.find(function); answer != answers.end())
      Owner()->GetComponent<Animator>()->SetTrigger(answer->second);
  }
  const char* TypeName() const override { return "EventRecorder"; }
  std::vector<std::string> events;
  std::map<std::string, std::string> answers;
};

class AnimatorTest : public ::testing::Test {
 protected:
  // "fox" with the animator, a recorder, and the children "body" and "bubble".
  Animator& MakeFox(const std::string& controllerText = kFoxController) {
    folder.Write("animations/fox.xml", controllerText);
    // The controller path is set while the batch is still open. The controller is loaded by the
    // time MakeFox returns: the first test reads the state idle before running a frame.
    engine::Scene::Batch batch(world.Scene());
    fox = world.Scene().CreateObject("fox");
    body = world.Scene().CreateObject("body", fox);
    bubble = world.Scene().CreateObject("bubble", fox);
    recorder = &fox->AddComponent<EventRecorder>();
    Animator& animator = fox->AddComponent<Animator>();
    animator.controllerPath = "animations/fox";
    return animator;
  }
  void Frames(int n, float dt = 0.1f) { world.Frames(n, dt); }

  // folder comes before world because world's options read its path; on the way out the engine is
  // destroyed first and the folder after it.
  TempDir folder;
  TestEngine world{{.resourcesDir = folder.Path().string()}};

  // The scene owns these objects. The pointers are set by MakeFox and dangle once the fox is
  // destroyed, until MakeFox runs again.
  SceneObject* fox = nullptr;
  SceneObject* body = nullptr;
  SceneObject* bubble = nullptr;
  EventRecorder* recorder = nullptr;
};

TEST_F(AnimatorTest, LoadsItsControllerAndATriggerMovesToTheStateOnTheNextUpdate) {
  Animator& animator = MakeFox();
  EXPECT_EQ(animator.CurrentState(), "idle");
  EXPECT_EQ(animator.Controller().clips.size(), 3u);

  Frames(2);
  animator.SetTrigger("action_1");
  EXPECT_EQ(animator.CurrentState(), "idle") << "triggers wait for the next update";
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "action_1");
  // The transition is taken at the start of the update, so the whole 0.1 s of that frame counts
  // for the new state.
  EXPECT_NEAR(animator.StateTime(), 0.1f, 1e-5f);
  EXPECT_FALSE(animator.IsTriggerSet("action_1")) << "the transition used it up";
}

TEST_F(AnimatorTest, StoredSpeedScalesTheClock) {
  Animator& animator = MakeFox();
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(R"(<animator controller="animations/other" speed="0.5"/>)"));
  // Loaded after the fox controller is already in place: the path field changes, yet the fox's
  // idle clip plays on. Four frames of 0.1 s at half speed make 0.2 s.
  animator.LoadStored(document.child("animator"));
  EXPECT_EQ(animator.controllerPath, "animations/other");
  Frames(4);
  EXPECT_NEAR(animator.StateTime(), 0.2f, 1e-5f);
  EXPECT_TRUE(recorder->events.empty()) << "0.2 s of the clip: the first event is at 0.25 s";
}

TEST_F(AnimatorTest, ATriggerWithoutATransitionWaitsForAStateThatUsesIt) {
  Animator& animator = MakeFox();
  animator.SetTrigger("action_1");
  Frames(1);
  ASSERT_EQ(animator.CurrentState(), "action_1");

  animator.SetTrigger("stay_2");  // only idle goes to stay_2
  Frames(3);
  EXPECT_EQ(animator.CurrentState(), "action_1");
  EXPECT_TRUE(animator.IsTriggerSet("stay_2"));
  Frames(2);  // the action ends in idle, whose next update takes the waiting trigger
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "stay_2");
  EXPECT_FALSE(animator.IsTriggerSet("stay_2"));

  animator.SetTrigger("action_1");
  animator.SetTrigger("stay_2");
  animator.ResetTrigger("stay_2");
  Frames(1);
  ASSERT_EQ(animator.CurrentState(), "action_1");
  // One second, twice the length of the action, so idle gets updates in which a stay_2 trigger
  // would have been taken had it survived the reset.
  Frames(10);
  EXPECT_EQ(animator.CurrentState(), "idle") << "a reset trigger is forgotten";
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingEvenWhenOneFrameJumpsOverSeveral) {
  struct Case {
    const char* name;
    std::vector<float> frames;
    std::vector<std::string> expected;
  };
  // A step covers the time after its start up to and including its end, so an event at 0.25 s
  // fires in the frame that lands on it and not again in the next. The 2.6 s frame holds two whole
  // loops with two events each, then 0.6 s of a third that reaches the one at 0.25 s: five in all.
  const Case cases[] = {
      {"small steps through one loop", std::vector<float>(10, 0.1f), {"Quarter", "ThreeQuarters"}},
      {"an event exactly on a frame fires once", {0.25f, 0.25f, 0.25f}, {"Quarter", "ThreeQuarters"}},
      {"one frame over both", {0.9f}, {"Quarter", "ThreeQuarters"}},
      {"one frame over whole loops", {2.6f}, {"Quarter", "ThreeQuarters", "Quarter", "ThreeQuarters", "Quarter"}},
      {"looping raises them again",
       std::vector<float>(20, 0.1f),
       {"Quarter", "ThreeQuarters", "Quarter", "ThreeQuarters"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fox for each case starts the clip time and the event list from zero.
    MakeFox();
    for (float dt : c.frames) world.Frames(1, dt);
    EXPECT_EQ(recorder->events, c.expected);
    world.Scene().Destroy(fox);
  }
}

TEST_F(AnimatorTest, ANonLoopingClipEndsInItsNextStateOrHoldsItsLastFrame) {
  Animator& animator = MakeFox();
  animator.SetTrigger("action_1");
  Frames(1);  // action at 0.1 s
  Frames(3);  // 0.4 s
  EXPECT_EQ(recorder->events, std::vector<std::string>{"ShowBubble"});
  // The scale runs from 1 to 2 over 0.5 s, so 0.4 s gives 1 + 0.8.
  EXPECT_NEAR(body->localScale.x, 1.8f, 1e-4f);
  Frames(2);  // 0.6 s: the action's last 0.1 s played in idle
  EXPECT_EQ(animator.CurrentState(), "idle");
  EXPECT_NEAR(animator.StateTime(), 0.1f, 1e-4f);
  // Exactly 2, the value of the last key, though no frame needs to land on 0.5 s. Idle has no
  // scale track, so nothing overwrites it afterwards.
  EXPECT_EQ(body->localScale.x, 2) << "the action's last frame was written before leaving it";

  animator.SetTrigger("wave");
  Frames(20);
  EXPECT_EQ(animator.CurrentState(), "wave");
  EXPECT_NEAR(animator.StateTime(), 0.4f, 1e-5f) << "a clip without length lasts until its last event";
  // The wave state has no next state. The 20 frames last far longer than 0.4 s, and resting on the
  // last frame does not raise its event again.
  EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "Waved"), 1);
}

TEST_F(AnimatorTest, TracksWritePositionScaleRotationAlphaAndActivity) {
  Animator& animator = MakeFox("<controller/>");
  auto& image = body->AddComponent<engine::Image>();
  auto& text = bubble->AddComponent<engine::Text>();
  auto& group = bubble->AddComponent<engine::CanvasGroup>();

  engine::AnimationClip clip;
  clip.name = "all";
  clip.length = 1;
  // Two keys at 0 and 1 s make a straight line, so the value at time t is from + (to - from) * t;
  // y, for example, is 10 - 20 * 0.25 = 5 after the first frame.
  const auto track = [](const char* path, const char* property, float from, float to) {
    return engine::AnimationTrack{path, property, {{0, from}, {1, to}}};
  };
  clip.tracks = {track("body", "x", 0, 100),     track("body", "y", 10, -10),      track("body", "scale_x", 1, 3),
                 track("body", "scale_y", 2, 0), track("body", "rotation", 0, 90), track("body", "alpha", 1, 0),
                 track("bubble", "alpha", 0, 1), track("", "scale", 1, 2),         track("bubble", "active", 1, 0)};
  engine::AnimatorController controller;
  controller.clips["all"] = clip;
  controller.states = {{"all", "all", ""}};
  controller.defaultState = "all";
  // Replaces the empty controller that MakeFox loaded with the one built here.
  animator.SetController(controller);

  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(body->localPosition.x, 25);
  EXPECT_FLOAT_EQ(body->localPosition.y, 5);
  EXPECT_FLOAT_EQ(body->localScale.x, 1.5f);
  EXPECT_FLOAT_EQ(body->localScale.y, 1.5f);
  EXPECT_FLOAT_EQ(body->localRotationZ, 22.5f);
  EXPECT_FLOAT_EQ(image.color.a, 0.75f);
  // One alpha track on the bubble fades both its Text and its CanvasGroup.
  EXPECT_FLOAT_EQ(text.color.a, 0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 0.25f);
  EXPECT_FLOAT_EQ(fox->localScale.x, 1.25f);
  EXPECT_FLOAT_EQ(fox->localScale.y, 1.25f);
  EXPECT_TRUE(bubble->ActiveSelf()) << "active holds while the value is at least one half";

  // The active track is down to 0.45 here, below one half, after 0.75 in the first check.
  Frames(1, 0.3f);  // 0.55 s
  EXPECT_FALSE(bubble->ActiveSelf());
  Frames(1, 1.0f);  // past the end: the last keys hold
  EXPECT_FLOAT_EQ(body->localPosition.x, 100);
  EXPECT_FLOAT_EQ(image.color.a, 0);
}

TEST_F(AnimatorTest, EveryBehaviourOfTheObjectHearsEventsAndMayAnswerWithATrigger) {
  Animator& animator = MakeFox();
  auto& second = fox->AddComponent<EventRecorder>();
  recorder->answers["ThreeQuarters"] = "stay_2";
  Frames(8);  // 0.8 s: the idle clip's ThreeQuarters event was raised
  EXPECT_EQ(second.events, recorder->events);
  // The answer was given while the animator was updating, so the state changes one frame later.
  // Idle is also the state that stay_2 can be reached from.
  EXPECT_EQ(animator.CurrentState(), "idle");
  Frames(1);
  EXPECT_EQ(animator.CurrentState(), "stay_2");
}

TEST_F(AnimatorTest, AMissingChildIsSkippedWithOneLogLine) {
  constexpr const char* kGhost = R"(<controller default="s">
      <clip name="c" length="1" loop="true">
        <track path="ghost/arm" property="x"><key time="0" value="0"/><key time="1" value="5"/></track>
        <track path="body" property="x"><key time="0" value="0"/><key time="1" value="5"/></track>
      </clip>
      <state name="s" clip="c"/></controller>)";
  MakeFox(kGhost);
  Frames(5);
  // One line for five frames: the missing path is reported once, not on each update.
  EXPECT_EQ(world.LogLines().CountContaining("ghost/arm"), 1);
  EXPECT_FLOAT_EQ(body->localPosition.x, 2.5f) << "the other tracks still play";
}

TEST_F(AnimatorTest, AMalformedOrMissingControllerLeavesAHarmlessAnimator) {
  // From no text at all, through broken XML and a wrong root element, to well-formed XML whose
  // names lead nowhere. In each case the animator has no state, raises no events and takes
  // triggers without effect.
  const char* const texts[] = {
      "",
      "<controller default=\"idle\"><clip name=\"idle\">",
      "<animation/>",
      "not xml at all <<<>>>",
      R"(<controller default="nowhere"><clip><track property="wobble"/></clip><state clip="none"/>
         <transition trigger="t" to="missing"/></controller>)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Cleared so that the count below covers the messages of this text alone.
    world.LogLines().entries.clear();
    Animator& animator = MakeFox(text);
    animator.SetTrigger("t");
    animator.SetTrigger("action_1");
    Frames(3);
    EXPECT_TRUE(animator.CurrentState().empty());
    EXPECT_TRUE(recorder->events.empty());
    EXPECT_GE(world.LogLines().CountContaining("animator"), 1);
    world.Scene().Destroy(fox);
  }

  world.LogLines().entries.clear();
  SceneObject* lonely = world.Scene().CreateObject("lonely");
  // The lambda ends the batch as soon as the path is set. Its explicit return type keeps the
  // result a reference to the component in the scene, where a deduced one would make a copy.
  Animator& missing = [&]() -> Animator& {
    engine::Scene::Batch batch(world.Scene());
    Animator& animator = lonely->AddComponent<Animator>();
    animator.controllerPath = "animations/none";
    return animator;
  }();
  Frames(3);
  EXPECT_EQ(world.LogLines().CountContaining("animations/none"), 1);
  EXPECT_TRUE(missing.CurrentState().empty());
}

}  // namespace

TEST_F(AnimatorTest, AClipWithAFrameRateShowsItsPosesOnlyAtThatRateAndKeepsItsEventsOnTime) {
  // y rises 10 a second; 4 poses a second show it in steps of 2.5, held between them.
  MakeFox(R"(
<controller default="idle">
  <clip name="idle" length="2" loop="true" frame_rate="4">
    <track path="body" property="y"><key time="0" value="0"/><key time="2" value="20"/></track>
    <event time="0.32" function="Early"/>
  </clip>
  <state name="idle" clip="idle"/>
</controller>)");
  struct Case {
    int frames;  // of 0.05 s, counted from the start
    float y;
    bool early;  // the event at 0.32 s has been heard
  };
  // Poses change at multiples of 0.25 s: frame 6 is 0.30 s and shows 2.5, frame 11 is 0.55 s and
  // shows 5. Frame 7, at 0.35 s, has heard the event although the pose is still that of 0.25 s.
  // Frames 5 and 10 would land on a pose change, where rounding of the summed steps decides.
  const Case cases[] = {{1, 0, false},   {4, 0, false},   {6, 2.5f, false},
                        {7, 2.5f, true}, {9, 2.5f, true}, {11, 5, true}};
  int run = 0;
  for (const Case& c : cases) {
    // The table counts frames from the start, so just the difference is run; the cases have to
    // stay in ascending order.
    Frames(c.frames - run, 0.05f);
    run = c.frames;
    EXPECT_NEAR(body->localPosition.y, c.y, 1e-4) << "after " << run << " frames";
    EXPECT_EQ(recorder->events.size(), c.early ? 1u : 0u) << "after " << run << " frames";
  }
}
