#pragma once
// A bare scene and a tweening timer stepped with a fixed frame time.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Scene.h"
#include "platform/tween/TweenTimer.h"

namespace engine {
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

class TweenTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;

  void Run(int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) timer.Advance(dt);
  }
  static void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << testing::PrintToString(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << testing::PrintToString(actual);
  }

  engine::Scene scene;
  engine::TweenTimer timer;
  engine::SceneObject* object = scene.CreateObject("object");
};
