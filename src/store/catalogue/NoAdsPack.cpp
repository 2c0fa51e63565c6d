#include "store/catalogue/NoAdsPack.h"

namespace NoAdsPack {

RealPurchase& Catalogue() {
  static RealPurchase pack("", "no_ads", 0, kFallbackPrice);
  return pack;
}

}  // namespace NoAdsPack
