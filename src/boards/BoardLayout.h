#pragma once
// The boards' layout numbers that more than one place relies on: the code that lays out the
// letter ring and the crossword grid, and the tests that check it. Design units (a screen of
// the design size), before the HUD scale.
#include "platform/core/Math.h"

namespace BoardLayout {

// The letter ring: a wider circle from this many letters on.
constexpr int kLargeRingFromLetters = 6;
constexpr float kSmallRingRadius = 230;
constexpr float kLargeRingRadius = 245;
// The ring's centre when the scene has no circle backdrop.
constexpr engine::Vec3 kRingCentreWithoutBackdrop{0, 500, 0};
// New letter cells wait this far below the bottom edge before they fly in.
constexpr float kCellsStartBelowScreen = 250;
// A grid square's shadow lies this far right of and below it.
constexpr float kGridShadowOffset = 25;

}  // namespace BoardLayout
