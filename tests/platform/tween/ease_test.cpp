// The ease curves at their key points and their overshoot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

// Compares EaseValue with a table of expected values, then checks how far the back curves leave
// the 0 to 1 range and what progress outside that range gives. The quarter-point and clamping
// tests both walk kCases, so a row added there is covered by both. The overshoot test samples its
// three curves directly.
struct EaseCase {
  Ease ease;
  const char* name;
  std::array<float, 5> atQuarters;  // t = 0, 0.25, 0.5, 0.75, 1
};

const EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0, 0.25f, 0.5f, 0.75f, 1}},
    {Ease::InSine, "InSine", {0, 0.076120f, 0.292893f, 0.617317f, 1}},
    {Ease::OutSine, "OutSine", {0, 0.382683f, 0.707107f, 0.923880f, 1}},
    {Ease::InOutSine, "InOutSine", {0, 0.146447f, 0.5f, 0.853553f, 1}},
    {Ease::InBack, "InBack", {0, -0.064137f, -0.087698f, 0.182590f, 1}},
    {Ease::OutBack, "OutBack", {0, 0.817410f, 1.087698f, 1.064137f, 1}},
    {Ease::InOutBack, "InOutBack", {0, -0.099682f, 0.5f, 1.099682f, 1}},
    {Ease::InOutQuart, "InOutQuart", {0, 0.03125f, 0.5f, 0.96875f, 1}},
};

TEST(EaseTest, EveryCurveAtItsQuarterPoints) {
  for (const EaseCase& c : kCases) {
    for (int i = 0; i < 5; ++i) {
      const float t = 0.25f * static_cast<float>(i);
      // The table is rounded to six decimals, so 1e-5 is about as tight as this comparison can be.
      EXPECT_NEAR(EaseValue(c.ease, t), c.atQuarters[i], 1e-5f) << c.name << " at t = " << t;
    }
    EXPECT_EQ(EaseValue(c.ease, 0), 0.0f) << c.name << " starts exactly at 0";
    EXPECT_EQ(EaseValue(c.ease, 1), 1.0f) << c.name << " ends exactly at 1";
  }
}

TEST(EaseTest, BackCurvesOvershootOnTheirSide) {
  // Each extreme starts at 0 and is widened over 101 samples, 0.01 apart. Near a smooth peak the
  // curve is almost flat, so the best sample lies well within the 0.005 allowed below.
  float outBackMax = 0, inBackMin = 0, inOutBackMin = 0, inOutBackMax = 0;
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100;
    outBackMax = std::max(outBackMax, EaseValue(Ease::OutBack, t));
    inBackMin = std::min(inBackMin, EaseValue(Ease::InBack, t));
    inOutBackMin = std::min(inOutBackMin, EaseValue(Ease::InOutBack, t));
    inOutBackMax = std::max(inOutBackMax, EaseValue(Ease::InOutBack, t));
  }
  // The well-known 10 % overshoot of s = 1.70158, and the same for the in-out curve with s * 1.525.
  EXPECT_NEAR(outBackMax, 1.1f, 0.005f);
  EXPECT_NEAR(inBackMin, -0.1f, 0.005f);
  EXPECT_NEAR(inOutBackMax, 1.1f, 0.005f);
  EXPECT_NEAR(inOutBackMin, -0.1f, 0.005f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.9f), 1.0f) << "still above 1 near the end";
  EXPECT_LT(EaseValue(Ease::InBack, 0.1f), 0.0f) << "dips below 0 at the start";
}

TEST(EaseTest, ProgressOutsideTheUnitRangeIsClamped) {
  for (const EaseCase& c : kCases) {
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f) << c.name;
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f) << c.name;
    // NaN fails every ordered comparison, so a clamp built only from < and > could let it through.
    // The curves must give the start value instead.
    EXPECT_EQ(EaseValue(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f) << c.name;
  }
}

}  // namespace
