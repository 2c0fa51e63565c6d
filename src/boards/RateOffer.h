#pragma once
// When the start screen's play button offers the rate dialog: on reaching one of these levels,
// unless the player has rated or a dialog is open.
#include <algorithm>
#include <array>

namespace RateOffer {

constexpr std::array<int, 3> kOfferLevels{15, 25, 35};

constexpr bool IsOfferLevel(int level) {
  return std::find(kOfferLevels.begin(), kOfferLevels.end(), level) != kOfferLevels.end();
}

}  // namespace RateOffer
