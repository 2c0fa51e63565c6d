#include "store/StoreCatalogue.h"

#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "store/catalogue/NoAdsPack.h"
#include "store/catalogue/RealPurchase.h"

namespace StoreCatalogue {

void FillCatalogue(const std::string& productIdPrefix) {
  Globals::gRealPurchaseSkuPrefix = productIdPrefix;
  const std::string& sku = Globals::gRealPurchaseSkuPrefix;
  Globals::gRealPurchases.emplace_back(sku + "1", "coins", 1000, "1.99");
  Globals::gRealPurchases.emplace_back(sku + "2", "coins", 2500, "3.99");
  Globals::gRealPurchases.emplace_back(sku + "3", "coins", 5000, "9.99");
  Globals::gRealPurchases.emplace_back(sku + "4", "coins", 15000, "19.99");
}

RealPurchase* GetRealPurchaseBySKU(const std::string& skuName) {
  for (RealPurchase& pack : Globals::gRealPurchases)
    if (pack.m_sku == skuName) return &pack;
  if (RealPurchase& noAds = NoAdsPack::Catalogue(); !noAds.m_sku.empty() && noAds.m_sku == skuName) return &noAds;
  CommonFunctions::myassert(false, "GetRealPurchaseBySKU: no coin pack has the store id " + skuName);
  return nullptr;
}

std::string RealPurchaseSku(int packNumber) { return Globals::gRealPurchaseSkuPrefix + std::to_string(packNumber); }

}  // namespace StoreCatalogue
