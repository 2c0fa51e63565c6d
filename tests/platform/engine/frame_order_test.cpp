// One frame runs, in order: focus changes, pointer events and clicks, wake and start of new
// behaviours, per-frame steps, tweens and delayed calls, and the release of destroyed objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Shared by the tests of this file and never reset on its own, so each test clears it before it
// builds its engine.
std::vector<std::string> gSteps;

// Notes each engine call in the shared list, next to the notes of the button, timer and tween
// callbacks.
class StepRecorder : public Behaviour {
 public:
  void Awake() override { gSteps.push_back("awake"); }
  void Start() override { gSteps.push_back("start"); }
  void Update() override { gSteps.push_back("update"); }
  void OnApplicationFocus(bool hasFocus) override { gSteps.push_back(hasFocus ? "focus on" : "focus off"); }
  const char* TypeName() const override { return "StepRecorder"; }
};

TEST(FrameOrderTest, OneFrameRunsItsStepsInOrder) {
  gSteps.clear();
  TestEngine test;
  Engine& engine = test.Get();

  SceneObject* button = engine.GetScene().CreateObject("button");
  button->SetRectSize({200, 200});
  button->AddComponent<Image>();
  button->AddComponent<Button>().AddListener([] { gSteps.push_back("click"); });
  engine.GetScene().CreateObject("recorder")->AddComponent<StepRecorder>();
  EXPECT_EQ(gSteps, (std::vector<std::string>{"awake"})) << "a behaviour wakes when it is created";

  // A delay of zero does not run the callback here; it waits for the timer's turn in the next
  // step.
  engine.Tweens().DelayedCall(0, [] { gSteps.push_back("delayed call"); });
  SceneObject* doomed = engine.GetScene().CreateObject("doomed");
  ObjectRef doomedRef(doomed);

  // A press and release at the centre of the screen, where the button is.
  engine.GetInput().BeginFrame();
  engine.GetInput().PointerDown({540, 960});
  // The press gets a step of its own, so the click can only come from the release in the second
  // step.
  engine.Step(0.01f);
  engine.GetInput().BeginFrame();
  engine.GetInput().PointerUp({540, 960});
  // Queued after the release, yet "focus off" is expected before "click": the order comes from the
  // frame, not from the order of these calls.
  engine.QueueFocusChange(false);
  engine.GetScene().Destroy(doomed);
  // Throws away the notes of the first step, which already ran the start and the delayed call.
  // That is why neither is in the expected list below.
  gSteps.clear();
  engine.Step(0.01f);

  EXPECT_EQ(gSteps, (std::vector<std::string>{"focus off", "click", "update"}));
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(engine.GetScene().Find("doomed"), nullptr);
}

TEST(FrameOrderTest, StartRunsBeforeTheFirstStepAndTweensAfterTheSteps) {
  gSteps.clear();
  TestEngine test;
  Engine& engine = test.Get();
  SceneObject* object = engine.GetScene().CreateObject("recorder");
  object->AddComponent<StepRecorder>();
  engine.Tweens().Value(0, 1, 1, [](float) { gSteps.push_back("tween"); });
  // Drops the awake note, leaving just what the step itself runs.
  gSteps.clear();
  engine.Step(0.01f);
  // The tween lasts one second, so a step of 0.01 s moves it without ending it and its callback is
  // noted once.
  EXPECT_EQ(gSteps, (std::vector<std::string>{"start", "update", "tween"}));
  EXPECT_EQ(engine.FrameCount(), 1);
  EXPECT_FLOAT_EQ(engine.DeltaTime(), 0.01f);
}

}  // namespace
