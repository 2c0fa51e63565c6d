#pragma once
// The ease curves of tweens: Robert Penner's standard formulas. Each maps progress t in
// [0, 1] to a shaped value with f(0) = 0 and f(1) = 1; the back curves overshoot on the way.
namespace engine {

enum class Ease { Linear, InSine, OutSine, InOutSine, InBack, OutBack, InOutBack, InOutQuart };

// t outside [0, 1] is clamped; the ends are exact, so a finished tween lands on its target.
float EaseValue(Ease ease, float t);

}  // namespace engine
