#pragma once
// The kind tag of a dialog, by which the dialog host finds an open one.
#include <cstdint>

enum DialogTypes : std::int32_t {
  NO_DIALOG = -1,
  WIN_DIALOG = 0,
  OPTIONS_DIALOG = 1,
  MORE_GAMES_DIALOG = 2,
  STORE_DIALOG = 3,
  WAIT_DIALOG = 4,
  AD_REWARD_DIALOG = 5,
  RATE_DIALOG = 6,
  INFO_DIALOG = 7,
  // The chest's list of the bonus words found in the level.
  BONUS_WORDS_DIALOG = 8,
  // The daily puzzle's calendar.
  CALENDAR_DIALOG = 9,
};
