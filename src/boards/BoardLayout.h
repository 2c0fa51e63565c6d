#pragma once
// The boards' layout numbers and timings that more than one place relies on: the code that lays
// out the letter ring, the crossword grid and the HUD, and the tests that check it. Design units
// (a screen of the design size), before the HUD scale; times in seconds.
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
// The grid's bounds are searched from a corner farther out than any level reaches.
constexpr int kGridBoundsSearchStart = 1000;
// The debug labels of empty squares reach this many columns left and right of the grid.
constexpr int kDebugLabelColumnsLeft = 2;
constexpr int kDebugLabelColumnsRight = 1;

// The HUD's slides and fades: hint, shuffle, chest, chest button, ring backdrop, play button.
constexpr float kHudTransitionTime = 0.5f;
constexpr float kShuffleButtonShowDelay = 0.2f;
// Hidden HUD objects wait this far beyond the edge: hint and shuffle below, the chest above.
constexpr int kHudHiddenMargin = 150;
// From the win dialog the chest first plays its leaving animation.
constexpr float kChestRestDelayFromWinDialog = 1.5f;

// Particle systems told to stop let their particles live this long.
constexpr float kParticlesStopLifetime = 1;
// At binding the play button's particles are cut short and simulated to the end.
constexpr float kPlayButtonParticlesCutLifetime = 0.1f;
// The play button's particles play this long when it shows a new level.
constexpr float kPlayButtonParticlesTime = 1.5f;
// The play button's pulse when it shows a new level: up, then back, each half this long.
constexpr float kPlayButtonPulseScale = 1.2f;
constexpr float kPlayButtonPulseHalfTime = 0.25f;
// Hidden, the play button gives its particles this long before it goes off.
constexpr float kPlayButtonOffDelay = 1;
// Back on the start screen: the play button returns, then pulses with its new level.
constexpr float kPlayButtonShowDelay = 1.1f;
constexpr float kPlayButtonPulseDelay = 1.3f;

// The mascot leaves past the right edge and comes back from the left one.
constexpr int kMascotExitBeyondEdge = 350;
constexpr int kMascotEntryBeyondEdge = 450;
constexpr float kMascotMoveTime = 0.8f;
constexpr float kMascotShowDelay = 0.6f;
constexpr float kMascotEntryDelay = 0.5f;
constexpr float kMascotActionDelay = 0.3f;
// Draws of a phrase that try to avoid the last one said.
constexpr int kMascotPhraseRedraws = 10;

// The bent flight of coins, chest and sparks: bend angle in degrees, the bend's share of the
// distance, the divider that places the bend's centre.
constexpr float kFlightBendAngle = 90;
constexpr float kFlightBendShare = 0.25f;
constexpr float kFlightBendCentreDivider = 2;
// A coin paid from the win dialog swings out to the right below the counter (a third of the
// screen width) and swells on the way.
constexpr int kWinCoinSwingWidthDivider = 3;
constexpr float kWinCoinSwingBelowCounter = 200;
constexpr float kWinCoinSwellScale = 1.3f;

}  // namespace BoardLayout
