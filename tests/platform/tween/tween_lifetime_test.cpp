// How tweens end early: Cancel, CancelAll, destroyed targets, callbacks that make or cancel
// tweens while the timer runs, and bad input.
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/tween/TweenFixture.h"
#include "platform/ui/Components.h"
#include "support/CapturedLog.h"

using namespace engine;

namespace {

// Starts tweens on the fixture's timer, steps it by 0.1 s a frame and ends some of them early by
// cancelling, destroying their target or clearing the timer. Each test then steps on and checks
// that a stopped tween leaves its last written value in place, runs no further callback and no
// longer counts in ActiveCount. Counters and lists captured by reference record which callbacks
// ran.
TEST_F(TweenTest, CancelStopsWhereItIsWithoutCompletion) {
  int done = 0;
  TweenHandle move = timer.MoveLocal(object, {10, 0, 0}, 1.0f).OnComplete([&] { ++done; });
  TweenHandle call = timer.DelayedCall(0.5f, [&] { ++done; });
  // After 0.3 s the move is at 10 * 0.3 = 3 and the call is still 0.2 s short of its time, so both
  // are pending when cancelled.
  Run(3);
  move.Cancel();
  call.Cancel();
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(static_cast<bool>(call));
  Run(10);
  ExpectNear(object->localPosition, {3, 0, 0});
  EXPECT_EQ(done, 0);
  EXPECT_EQ(timer.ActiveCount(), 0u);

  // Handles outlive their tweens: calls on them do nothing, and an empty handle is inactive.
  move.Cancel();
  // Setters on an ended tween still return a handle that can be chained, but the callback given
  // here must never be kept: done stays 0 after two more steps.
  move.SetEase(Ease::OutBack).SetDelay(1).OnComplete([&] { ++done; });
  TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  none.Cancel();
  Run(2);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, CancelAllStopsEveryTweenOnThatObjectOnly) {
  SceneObject* other = scene.CreateObject("other");
  auto& image = object->AddComponent<Image>();
  std::vector<std::string> done;
  timer.MoveLocal(object, {10, 0, 0}, 0.5f).OnComplete([&] { done.push_back("move"); });
  timer.Scale(object, {2, 2, 2}, 0.5f).OnComplete([&] { done.push_back("scale"); });
  // The fade is given the image rather than the object, yet it must count as a tween on the
  // image's object.
  timer.ImageAlpha(&image, 0, 0.5f).OnComplete([&] { done.push_back("fade"); });
  // The object is only the owner here, as it is for the bound call below. Nothing is written to
  // it, but CancelAll must still find both.
  timer.Value(object, 0, 1, 0.5f, [](float) {}).OnComplete([&] { done.push_back("value"); });
  timer.DelayedCall(object, 0.5f, [&] { done.push_back("bound call"); });
  timer.DelayedCall(0.5f, [&] { done.push_back("free call"); });
  timer.Scale(other, {3, 3, 3}, 0.5f).OnComplete([&] { done.push_back("other"); });
  EXPECT_EQ(timer.ActiveCount(), 7u);

  // 0.2 s of 0.5 s is two fifths of the way: x reaches 4 and the image's alpha falls from 1 to
  // 0.6, the values checked after the cancel.
  Run(2);
  timer.CancelAll(object);
  EXPECT_EQ(timer.ActiveCount(), 2u);
  Run(5);
  // Both survivors end on the same frame, so this also fixes their order: the one made first
  // reports first.
  EXPECT_EQ(done, (std::vector<std::string>{"free call", "other"}));
  ExpectNear(object->localPosition, {4, 0, 0});
  EXPECT_NEAR(image.color.a, 0.6f, 1e-5f);
  ExpectNear(other->localScale, {3, 3, 3}, 0);
  timer.CancelAll(nullptr);  // harmless
}

TEST_F(TweenTest, DestroyedTargetIsDroppedSilently) {
  SceneObject* child = scene.CreateObject("child", object);
  auto& text = child->AddComponent<Text>();
  text.color.a = 0;
  int calls = 0;
  timer.MoveLocal(object, {10, 0, 0}, 1.0f).OnComplete([&] { ++calls; }).OnUpdate([&](float) { ++calls; });
  timer.TextAlpha(&text, 1, 1.0f).OnComplete([&] { ++calls; });
  timer.ValueVec3(child, {0, 0, 0}, {1, 1, 1}, 1.0f, [&](Vec3) { ++calls; });
  timer.DelayedCall(child, 0.5f, [&] { ++calls; });
  int freeCalls = 0;
  timer.DelayedCall(0.5f, [&] { ++freeCalls; });
  Run(2);
  // The update callbacks of the first two steps have been counted as well. Starting again from 0
  // leaves only calls made after the destruction.
  calls = 0;

  scene.Destroy(object);  // its memory stays until the end of the frame: check nothing is written
  // Destroying the parent takes the child with it, so the child's text fade, value tween and bound
  // call go too.
  EXPECT_EQ(timer.ActiveCount(), 1u) << "only the unbound call is left";
  Run(1);
  ExpectNear(object->localPosition, {2, 0, 0});
  EXPECT_NEAR(text.color.a, 0.2f, 1e-5f);
  scene.CollectDestroyed();
  Run(10);  // the records must not touch the released objects (checked under AddressSanitizer)
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(freeCalls, 1);
  EXPECT_EQ(timer.ActiveCount(), 0u);
}

TEST_F(TweenTest, TargetDestroyedFromItsOwnUpdateGetsNoCompletion) {
  bool completed = false;
  // The duration equals one step, so the update that destroys the object runs in the very step
  // that would complete the tween. The target has to be checked again between the two callbacks.
  timer.Scale(object, {2, 2, 2}, 0.1f).OnUpdate([&](float) { scene.Destroy(object); }).OnComplete([&] {
    completed = true;
  });
  Run(1);
  scene.CollectDestroyed();
  Run(1);
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, TweenMadeInACompletionCallbackBeginsOnTheNextFrame) {
  std::vector<float> xs;
  TweenHandle second;
  timer.MoveLocal(object, {10, 0, 0}, 0.2f).OnComplete([&] {
    // This frame's leftover time is not carried into the new tween.
    second = timer.MoveLocal(object, {0, 0, 0}, 0.4f);
    timer.DelayedCall(0, [&] { xs.push_back(-1); });
  });
  for (int i = 0; i < 7; ++i) {
    timer.Advance(kDt);
    xs.push_back(object->localPosition.x);
  }
  // Frames 1 and 2 give 5 and 10, and the second one makes the new tweens. In frame 3 the delayed
  // call adds -1 during Advance, before the loop adds 7.5. Frames 4 to 7 give 5, 2.5, 0 and 0, so
  // seven frames make eight entries.
  const std::vector<float> expected{5, 10, -1, 7.5f, 5, 2.5f, 0, 0};
  ASSERT_EQ(xs.size(), expected.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f) << "entry " << i;
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CallbacksMayCancelOtherTweensAndTheTimerItself) {
  SceneObject* other = scene.CreateObject("other");
  bool laterCompleted = false;
  TweenHandle later;
  // The handle is captured by reference and filled on the next line, before any step runs. The
  // call is made first, so it has its turn before the scale.
  timer.DelayedCall(0.1f, [&] { later.Cancel(); });
  later = timer.Scale(other, {5, 5, 5}, 0.1f).OnComplete([&] { laterCompleted = true; });
  Run(1);
  EXPECT_FALSE(laterCompleted);
  // Cancelled before its turn in the same frame.
  ExpectNear(other->localScale, {1, 1, 1}, 0);

  // A completion callback that sees its own handle inactive, and one that clears the timer.
  TweenHandle self;
  // Starts as true so that the test also fails if the callback does not run at all.
  bool sawActive = true;
  self = timer.DelayedCall(0, [&] { sawActive = self.IsActive(); });
  int afterClear = 0;
  timer.DelayedCall(0, [&] { timer.Clear(); });
  // Due in the same step as the call that clears the timer, but made after it, so it must be
  // dropped in the middle of the step.
  timer.DelayedCall(0, [&] { ++afterClear; });
  Run(2);
  EXPECT_FALSE(sawActive);
  EXPECT_EQ(afterClear, 0);
  EXPECT_EQ(timer.ActiveCount(), 0u);
}

TEST_F(TweenTest, BadInputIsLoggedAndHandled) {
  CapturedLog log;
  SceneObject* gone = scene.CreateObject("gone");
  // Destroyed but not collected until the last line, so the pointer passed to the timer below
  // still refers to existing memory.
  scene.Destroy(gone);
  EXPECT_FALSE(timer.MoveLocal(nullptr, {1, 1, 1}, 1).IsActive());
  EXPECT_FALSE(timer.Scale(gone, {1, 1, 1}, 1).IsActive());
  EXPECT_FALSE(timer.ImageAlpha(nullptr, 0, 1).IsActive());
  EXPECT_FALSE(timer.DelayedCall(gone, 0, [] { FAIL() << "bound to a destroyed object"; }).IsActive());
  EXPECT_TRUE(log.lines.Contains("without a live target"));

  // Times that are not times count as 0; an empty callback is skipped.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  timer.MoveLocal(object, {4, 4, 4}, nan).SetDelay(-1);
  timer.DelayedCall(1, nullptr);
  // The negative step counts as 0 s but is still a step, enough to finish a move without duration
  // or delay. The empty call keeps waiting for its 1 s.
  timer.Advance(-5);
  ExpectNear(object->localPosition, {4, 4, 4}, 0);
  // A NaN added to the elapsed time would stay there and the empty call would never fall due.
  // Because it counts as 0, the next step of 1 s brings the timer down to no tweens.
  timer.Advance(nan);
  timer.Advance(1);
  EXPECT_TRUE(log.lines.Contains("is not a time"));
  EXPECT_EQ(timer.ActiveCount(), 0u);

  scene.CollectDestroyed();
}

}  // namespace
