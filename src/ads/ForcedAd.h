#pragma once
// The forced interstitial at a level start, for a player who has never bought anything.
#include <cstdint>
#include <optional>

class User;

namespace ForcedAd {

// From this level on, at every start while the player's highest level is at most
// kEveryStartUpTo, later once in this many starts.
constexpr int kFirstLevel = 3;
constexpr int kEveryStartUpTo = 40;
constexpr int kStartsApartLater = 3;

// Counts a new start of level levelId and shows the interstitial when it is due and ready.
// lastShownAt is when the last one was shown this run (the clock's milliseconds); set when one is.
void ShowIfDue(User& user, int levelId, std::optional<std::int64_t>& lastShownAt);

}  // namespace ForcedAd
