#include "store/StoreCatalogue.h"

#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "store/catalogue/RealPurchase.h"

namespace StoreCatalogue {

RealPurchase* GetRealPurchaseBySKU(const std::string& skuName) {
  for (RealPurchase& pack : Globals::gRealPurchases)
    if (pack.m_sku == skuName) return &pack;
  CommonFunctions::myassert(false, "GetRealPurchaseBySKU: no coin pack has the store id " + skuName);
  return nullptr;
}

std::string RealPurchaseSku(int packNumber) { return Globals::gRealPurchaseSkuPrefix + std::to_string(packNumber); }

}  // namespace StoreCatalogue
