// The forced interstitial at a level start: not when the level was resumed, and never sooner
// than the build's minimum time after the last one.
#include "ads/ForcedAd.h"
#include "gameplay/GameBoard.h"
#include "profile/ProfileSource.h"

void GameBoard::StarForceAdIfNeed() {
  User* user = RootProfile();
  // Coming back to the level left unfinished continues it: no card, and no start counted.
  if (!user || m_levelResumed) return;
  ForcedAd::ShowIfDue(*user, m_levelId, m_lastForcedAdAt);
}
