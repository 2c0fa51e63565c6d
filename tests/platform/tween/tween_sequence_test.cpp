// A sequence starts each step when the one before it ends, and its delays match the ones a
// hand-written chain would give.
#include <gtest/gtest.h>

#include "platform/tween/TweenFixture.h"
#include "platform/tween/TweenSequence.h"

namespace {

using engine::TweenSequence;

TEST_F(TweenTest, SequenceStepsStartWhenTheStepBeforeEnds) {
  TweenSequence chain(0.2f);
  chain.Then(timer.MoveLocal(object, {10, 0, 0}, 0.3f));
  chain.Then(timer.MoveLocal(object, {10, 20, 0}, 0.5f));
  EXPECT_FLOAT_EQ(chain.End(), 1.0f);

  Run(2);  // 0.2 s: the first step has not begun
  ExpectNear(object->localPosition, {0, 0, 0});
  Run(3);  // 0.5 s: the first step is done, the second has not moved y yet
  ExpectNear(object->localPosition, {10, 0, 0});
  Run(5);  // 1.0 s: both done
  ExpectNear(object->localPosition, {10, 20, 0});
}

TEST_F(TweenTest, SequenceDelaysAddUpLikeHandWrittenOnes) {
  TweenSequence chain;
  std::vector<float> starts;
  for (int i = 0; i < 5; ++i) {
    starts.push_back(chain.End());
    chain.Then(timer.RotateZ(object, static_cast<float>(i), 0.2f));
  }
  // The same float sums as 0.2f, 0.4f, 0.6f, 0.8f written out.
  EXPECT_EQ(starts, (std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(TweenTest, SequenceWaitsAndSkipsAMissingObject) {
  TweenSequence chain;
  chain.Then(timer.Scale(nullptr, {2, 2, 1}, 0.5f));  // logged, takes no time
  chain.Wait(0.3f);
  chain.Then(timer.Scale(object, {2, 2, 1}, 0.1f));
  EXPECT_FLOAT_EQ(chain.End(), 0.4f);
  Run(3);
  ExpectNear(object->localScale, {1, 1, 1});
  Run(1);
  ExpectNear(object->localScale, {2, 2, 1});
}

TEST_F(TweenTest, DestroyWhenCalledDestroysAnObjectStillAlive) {
  timer.Scale(object, {0, 0, 1}, 0.2f).OnComplete(engine::DestroyWhenCalled(object));
  const engine::ObjectRef ref(object);
  Run(1);
  EXPECT_TRUE(ref.IsAlive());
  Run(1);
  EXPECT_FALSE(ref.IsAlive());
  // A second call on the gone object does nothing.
  engine::SceneObject* other = scene.CreateObject("other");
  auto destroyOther = engine::DestroyWhenCalled(other);
  scene.Destroy(other);
  destroyOther();
}

}  // namespace
