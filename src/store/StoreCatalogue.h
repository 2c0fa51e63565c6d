#pragma once
// Finding the coin packs of the catalogue (Globals::gRealPurchases) by their product ids.
#include <string>

class RealPurchase;

namespace StoreCatalogue {

// The coin pack of the catalogue with exactly this product id; nullptr (logged) when none.
RealPurchase* GetRealPurchaseBySKU(const std::string& skuName);
// The product id of coin pack N (1 to 4): the build's product prefix followed by N.
std::string RealPurchaseSku(int packNumber);

}  // namespace StoreCatalogue
