#pragma once
// The level screen's timings, distances and rules: the code that lays out and animates a level
// and the tests that follow it. Times in seconds, distances in design units.
namespace LevelScreenLayout {

// The level that teaches the gesture (the invitation label and the demonstrating hand).
constexpr int kTutorialLevel = 1;

// The grid's room: its width share of the screen, the height the HUD and ring keep for
// themselves, and the height of its centre above the screen's (all before the HUD scale).
constexpr float kGridMaxWidth = 1000;
// Under the HUD's top row lies the level's line (LevelInfoLine), so the grid ends below it.
constexpr float kGridReservedHeight = 1180;
constexpr int kGridCentreY = 320;
// The grid's squares drop in from, and slide out to, this far beyond the top and bottom edges.
constexpr int kGridOffscreenMargin = 160;
// The drop in: the squares start one after another within this span.
constexpr float kGridDropInSpread = 0.8f;
constexpr float kGridDropInTime = 1.0f;

// The letter cells fly onto the ring (and to their new places when shuffled) one after another.
constexpr float kCellFlyInTime = 0.7f;
constexpr float kCellFlyInStagger = 0.08f;
// The coins on the closed coin words hop this often.
constexpr float kCoinsJumpInterval = 2.0f;

// A hint's sparks fly from the hint button to the letter, which opens as they arrive.
constexpr float kHintFlightTime = 0.5f;
constexpr float kHintLetterDelay = kHintFlightTime;

// The debug list of bonus words lies this far below the screen's centre.
constexpr float kDebugWordsLabelY = -150;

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
// The grid's slide out: the squares start one after another within this span, and fade while
// they fall; a shadow follows its square a little later.
constexpr float kGridSlideOutSpread = 1.0f;
constexpr float kGridSlideOutTime = 1.0f;
constexpr float kGridFadeOutDelay = 0.25f;
constexpr float kGridFadeOutTime = 0.25f;
constexpr float kGridShadowLag = 0.05f;
// The chest flies to this point of the dialog layer (before its scale), where the win dialog
// opens under it: centred above the dialog's title.
constexpr float kChestTargetX = 0;
constexpr float kChestTargetY = 320;
constexpr float kChestFlightTime = 0.5f;

// The answer to a released word, in seconds after the release.
constexpr float kWordFieldShrinkTime = 0.5f;       // the copy of the word field shrinks away
constexpr float kWordFlightTime = 0.5f;            // the sparks fly to the grid or the chest
constexpr float kWordOpenDelay = kWordFlightTime;  // its letters open as the sparks arrive
constexpr float kWordOpenedRingDelay = 0.4f;
constexpr float kWordOpenedSoundDelay = 0.5f;
constexpr float kBonusWordInChestDelay = 0.9f;   // the chest counts it, blinks and sounds
constexpr float kFoundNoticeHoldTime = 1.0f;     // "already found" stays, then shrinks
constexpr float kFoundNoticeScale = 0.8f;        // of the word field, before the HUD scale
constexpr float kFoundWordBlinkDelay = 0.1f;     // the grid's word found again blinks
constexpr float kWrongWordHoldTime = 1.0f;       // the red field stays, then shrinks
constexpr float kNotANounReasonHoldTime = 2.0f;  // the red field telling why a word is no noun
constexpr float kWrongWordShrinkTime = 0.15f;
// A repeated bonus word shakes the chest button, a wrong word its red field: turns about z in
// degrees, each taking its time.
struct ShakeStep {
  float angle, duration;
};
constexpr ShakeStep kShakeSteps[] = {{15, 0.2f}, {-15, 0.2f}, {10.5f, 0.2f}, {-10.5f, 0.2f}, {0, 0.1f}};
// A bonus word's chest counter swells and settles, each half this long.
constexpr float kChestBlinkScale = 1.15f;
constexpr float kChestBlinkHalfTime = 0.2f;
constexpr float kChestFullScale = 1.35f;  // the pulses when the last bonus word lands
// Effects that end on their own are destroyed this long after they start.
constexpr float kEffectLifetime = 3.0f;

// The letter cells, then the hint and shuffle buttons, slide below the screen.
constexpr float kCellsSlideOutDepth = 250;
constexpr float kCellSlideOutTime = 0.7f;
constexpr float kCellSlideOutStagger = 0.1f;
constexpr float kHudSlideOutDepth = 150;
constexpr float kHudSlideOutTime = 0.5f;
constexpr float kShuffleSlideOutDelay = 0.2f;

// The word field: the spelled word with this much room around it, its middle never narrower
// than this; the trail's segment picture is this long at scale 1.
constexpr float kWordFieldPadding = 80.0f;
constexpr int kWordFieldMinMiddle = 7;
constexpr float kTrailSegmentLength = 14.0f;
// After a collected word the ring takes no new selection for this long.
constexpr float kInputPauseAfterWord = 0.01f;

// The tutorial: the invitation label appears this long after the level loads and fades in and
// out; after this much idleness a hand drags across a closed word of this many letters,
// bending this far past the middle letter; it starts dragging after kTutorialHandDragDelay,
// lifts at kTutorialHandLiftTime and is gone at kTutorialHandGoneTime.
constexpr float kTutorialLabelDelay = 1.5f;
constexpr float kTutorialLabelFadeTime = 0.5f;
constexpr float kTutorialIdleTime = 5.0f;
constexpr int kTutorialWordLength = 3;
constexpr float kTutorialHandBend = 50.0f;
constexpr float kTutorialHandDragDelay = 1.2f;
constexpr float kTutorialHandDragTime = 1.0f;
constexpr float kTutorialHandLiftTime = 2.7f;
constexpr float kTutorialHandGoneTime = 4.7f;

}  // namespace LevelScreenLayout
