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

// The answer to a released word, in seconds after the release.
constexpr float kWordFieldShrinkTime = 0.5f;  // the copy of the word field shrinks away
constexpr float kWordFlightTime = 0.5f;       // the sparks fly to the grid or the chest
constexpr float kWordOpenedRingDelay = 0.4f;
constexpr float kWordOpenedSoundDelay = 0.5f;
constexpr float kBonusWordInChestDelay = 0.9f;  // the chest counts it, blinks and sounds
constexpr float kFoundNoticeHoldTime = 1.0f;    // "already found" stays, then shrinks
constexpr float kWrongWordHoldTime = 1.0f;      // the red field stays, then shrinks
constexpr float kWrongWordShrinkTime = 0.15f;
// Effects that end on their own are destroyed this long after they start.
constexpr float kEffectLifetime = 3.0f;

// The letter cells, then the hint and shuffle buttons, slide below the screen.
constexpr float kCellsSlideOutDepth = 250;
constexpr float kCellSlideOutTime = 0.7f;
constexpr float kCellSlideOutStagger = 0.1f;
constexpr float kHudSlideOutDepth = 150;
constexpr float kHudSlideOutTime = 0.5f;
constexpr float kShuffleSlideOutDelay = 0.2f;

}  // namespace LevelScreenLayout
