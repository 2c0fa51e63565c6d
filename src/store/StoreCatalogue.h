#pragma once
// The catalogue of coin packs (Globals::gRealPurchases) and the no-ads pack: filling the coin
// packs and finding a pack by its product id.
#include <string>

class RealPurchase;

namespace StoreCatalogue {

// Fills the catalogue with the four coin packs, product ids productIdPrefix + 1 to 4 (a build
// setting), at their fallback prices until the purchase service reports the store's.
void FillCatalogue(const std::string& productIdPrefix);
// The coin pack (or the no-ads pack) of the catalogue with exactly this product id; nullptr
// (logged) when none.
RealPurchase* GetRealPurchaseBySKU(const std::string& skuName);
// The product id of coin pack N (1 to 4): the build's product prefix followed by N.
std::string RealPurchaseSku(int packNumber);

}  // namespace StoreCatalogue
