#pragma once
// The level screen's timings and distances that more than one place relies on: the code that
// runs the win sequence and the tests that follow it.
namespace LevelScreenLayout {

// How long the reveal of the completing word runs before the win sequence starts, by what
// completed the level.
constexpr float kTracedWordRevealTime = 0.5f;
constexpr float kHintRevealTime = 1.0f;  // also a resumed level that was already open
constexpr float kDebugWinRevealTime = 0.1f;

// The win sequence, in seconds after the reveal.
constexpr float kWinInputLockTime = 6;  // touches are ignored while it runs
constexpr float kWinHideBoardDelay = 0.4f;
constexpr float kWinHideCrosswordDelay = 0.8f;
constexpr float kWinChestFlyDelay = 1.6f;
// From the chest's flight to the win dialog.
constexpr float kWinDialogAfterChestFlight = 1.5f;
// A tap during the countdowns makes them run this many times faster.
constexpr float kWinHurryFactor = 10;

// The letter cells, then the hint and shuffle buttons, slide below the screen.
constexpr float kCellsSlideOutDepth = 250;
constexpr float kCellSlideOutTime = 0.7f;
constexpr float kCellSlideOutStagger = 0.1f;
constexpr float kHudSlideOutDepth = 150;
constexpr float kHudSlideOutTime = 0.5f;
constexpr float kShuffleSlideOutDelay = 0.2f;

}  // namespace LevelScreenLayout
