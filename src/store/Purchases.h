#pragma once
// Buying a coin pack, as the store dialog asks the root for it.
#include <string>

class IPurchases {
 public:
  virtual ~IPurchases() = default;
  // Buys a coin pack through the purchase service, or tells that the store is not connected.
  virtual void BuyConsumable(const std::string& productId) = 0;
};
