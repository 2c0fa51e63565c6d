#pragma once
// One step of a win-sequence countdown: below 0 it is idle; otherwise it runs down by the
// frame time (kWinHurryFactor times that when the player tapped to hurry) and fires once on
// reaching 0.
#include "gameplay/LevelScreenLayout.h"

inline bool TickWinCountdown(float& countdown, float deltaTime, bool accelerated) {
  if (countdown < 0) return false;
  countdown -= accelerated ? deltaTime * LevelScreenLayout::kWinHurryFactor : deltaTime;
  if (countdown > 0) return false;
  countdown = -1;
  return true;
}
