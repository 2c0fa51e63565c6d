#pragma once
// A bare scene and a tweening timer stepped with a fixed frame time.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Scene.h"
#include "platform/tween/TweenTimer.h"

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;

  void Run(int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) timer.Advance(dt);
  }
  // Tolerance 0 asks for the exact value.
  static void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    std::ostringstream shown;
    shown << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << shown.str();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << shown.str();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << shown.str();
  }

  engine::Scene scene;
  engine::TweenTimer timer;
  engine::SceneObject* object = scene.CreateObject("object");
};
