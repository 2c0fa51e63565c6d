#pragma once
// The festive part of a won level around the win dialog: paper confetti over the screen and
// the chest bursting into coins that fly into the coin counter. Pictures only: the reward is
// still paid by the continue button's coin, so the counter's number changes as it always did.
namespace engine {
class SceneObject;
}

namespace WinCelebration {

// Coins the chest bursts into.
inline constexpr int kBurstCoins = 8;
// Seconds from the burst to the first coin reaching the counter and to the last one.
inline constexpr float kFirstCoinLands = 0.95f;
inline constexpr float kLandingStagger = 0.07f;
inline constexpr float kLastCoinLands = kFirstCoinLands + kLandingStagger * (kBurstCoins - 1);

// Starts the confetti as a child of the dialog, drawn above it and gone with it.
engine::SceneObject* StartConfetti(engine::SceneObject* dialog);
// The coins spring out of the chest in a fan, then fly one after another into the counter,
// which pulses as each one lands. `layer` is the dialogs layer they fly on. Returns how many
// coins set off (0 when the chest, the counter or the layer is missing).
int BurstChestIntoCoins(engine::SceneObject* chest, engine::SceneObject* counter, engine::SceneObject* layer);

}  // namespace WinCelebration
