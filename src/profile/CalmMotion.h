#pragma once
// What the player's calmer-motion switch changes in the pictures: flights run in a share of
// their time, and shaking, confetti and effects over the whole screen are left out. The game's
// rules do not ask: the same letters open and the same coins are paid either way.
namespace CalmMotion {

// A flight runs this share of its usual time with calmer motion.
inline constexpr float kFlightShare = 0.4f;

// Whether the profile of the running game has the switch on (off when there is none).
bool On();
// The time of a flight that usually takes `seconds`.
float Flight(float seconds);

}  // namespace CalmMotion
