#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr double kBack = 1.70158;             // the usual overshoot of the back curves
constexpr double kBackInOut = kBack * 1.525;  // stronger, as each half is only half as long
constexpr double kPi = std::numbers::pi;

double Shaped(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const double u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5) {
        const double u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      }
      const double u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InOutQuart: {
      if (t < 0.5) return 8 * t * t * t * t;
      const double u = -2 * t + 2;
      return 1 - u * u * u * u / 2;
    }
  }
  return t;  // an out-of-range enumerator behaves as linear
}
}  // namespace

float EaseValue(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  return static_cast<float>(Shaped(ease, t));
}

}  // namespace engine
