#pragma once
// Buying, as the store and options dialogs ask the root for it.
#include <string>

class IPurchases {
 public:
  virtual ~IPurchases() = default;
  // Buys a coin pack through the purchase service, or tells that the store is not connected.
  virtual void BuyConsumable(const std::string& productId) = 0;
  // Buys the no-ads pack, once; and asks the store to restore the owned purchases.
  virtual void BuyNoAdsPack() = 0;
  virtual void RestorePurchases() = 0;
};
