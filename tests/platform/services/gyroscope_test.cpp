// The attitude integrated from angular velocity, and the desktop case without a sensor.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/sdl/DeviceGyroscope.h"
#include "support/CapturedLog.h"

using namespace engine;

namespace {

TEST(GyroscopeTest, AngularVelocityTurnsTheAttitude) {
  constexpr float kQuarterTurn = 1.5707964f;
  Quat attitude;
  for (int i = 0; i < 10; ++i) attitude = IntegrateAngularVelocity(attitude, {0, 0, kQuarterTurn}, 0.1f);
  const Vec3 turned = attitude.Rotate({1, 0, 0});
  EXPECT_NEAR(turned.x, 0, 1e-5f);
  EXPECT_NEAR(turned.y, 1, 1e-5f);
  // Turns compose in the device's axes: a quarter about z, then a quarter about the new x.
  attitude = IntegrateAngularVelocity(attitude, {kQuarterTurn, 0, 0}, 1.0f);
  const Vec3 up = attitude.Rotate({0, 0, 1});
  EXPECT_NEAR(up.x, 1, 1e-5f);
  EXPECT_NEAR(up.z, 0, 1e-5f);
  const Quat still = IntegrateAngularVelocity(attitude, {0, 0, 0}, 1.0f);
  EXPECT_EQ(still.w, attitude.w);
}

TEST(GyroscopeTest, WithoutASensorTheAttitudeStaysLevel) {
  CapturedLog log;
  DeviceGyroscope gyroscope;
  EXPECT_FALSE(gyroscope.IsEnabled());
  gyroscope.SetEnabled(true);
  EXPECT_TRUE(gyroscope.IsEnabled());
  if (!gyroscope.HasSensor()) {
    const Quat attitude = gyroscope.Attitude();
    EXPECT_EQ(attitude.w, 1.0f);
    EXPECT_EQ(attitude.x, 0.0f);
  }
  gyroscope.SetEnabled(false);
  EXPECT_EQ(gyroscope.Attitude().w, 1.0f);
}

}  // namespace
