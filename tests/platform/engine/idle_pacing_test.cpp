// When the window loop may wait for input: the tweening timer's next event, and the pacer
// that rests only after several frames that drew nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "../tween/TweenFixture.h"
#include "platform/backend/IdlePacer.h"

namespace {

using engine::IdlePacer;

TEST_F(TweenTest, NextEventIsTheNearestDelayAndNothingWhileATweenMoves) {
  EXPECT_TRUE(std::isinf(timer.SecondsToNextEvent()));
  timer.DelayedCall(0.5f, [] {});
  timer.MoveLocal(object, {10, 0, 0}, 1.0f).SetDelay(0.3f);
  EXPECT_NEAR(timer.SecondsToNextEvent(), 0.3, 1e-6);
  Run(2);  // 0.2 s
  EXPECT_NEAR(timer.SecondsToNextEvent(), 0.1, 1e-6);
  Run(2);  // the move has started
  EXPECT_EQ(timer.SecondsToNextEvent(), 0);
  Run(10);  // everything has run
  EXPECT_TRUE(std::isinf(timer.SecondsToNextEvent()));
}

TEST(IdlePacerTest, RestsOnlyAfterQuietFramesAndWakesForInputAndTheNextEvent) {
  IdlePacer pacer;
  const double nothingDue = INFINITY;
  for (int i = 1; i < IdlePacer::kQuietFramesBeforeIdle; ++i) pacer.FrameDone(false, nothingDue);
  EXPECT_EQ(pacer.IdleWait(), 0) << "a short still moment keeps the frame rate";
  pacer.FrameDone(false, nothingDue);
  EXPECT_EQ(pacer.IdleWait(), IdlePacer::kMaxIdleWait);
  pacer.FrameDone(false, 0.03);
  EXPECT_DOUBLE_EQ(pacer.IdleWait(), 0.03) << "wakes for the delayed call";

  pacer.FrameDone(true, nothingDue);
  EXPECT_EQ(pacer.IdleWait(), 0) << "a drawn frame means something moves";
  for (int i = 0; i < 2 * IdlePacer::kQuietFramesBeforeIdle; ++i) pacer.FrameDone(false, 0);
  EXPECT_EQ(pacer.IdleWait(), 0) << "a running tween keeps the frame rate even when it draws nothing";

  for (int i = 0; i < IdlePacer::kQuietFramesBeforeIdle; ++i) pacer.FrameDone(false, nothingDue);
  ASSERT_GT(pacer.IdleWait(), 0);
  pacer.Wake();
  EXPECT_EQ(pacer.IdleWait(), 0) << "input runs the next frames at the frame rate";
}

}  // namespace
