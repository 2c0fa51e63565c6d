#pragma once
// The no-ads pack: bought once with real money, it ends every forced interstitial for good
// (rewarded ads stay, by the player's choice). It is non-consumable: the store keeps it as the
// player's and delivers it again when purchases are restored; it never pays coins.
#include "store/catalogue/RealPurchase.h"

namespace NoAdsPack {

// "yes" in the profile once the pack is the player's.
inline constexpr const char* kProfileFlag = "no_ads";
// The price shown until the store has connected.
inline constexpr const char* kFallbackPrice = "2.99";

// Its entry in the catalogue: the store's product id (a build setting) and its price, which the
// store replaces once it has connected. Filled by the root at its start.
RealPurchase& Catalogue();

}  // namespace NoAdsPack
