#pragma once
// One coin pack of the store's catalogue.
#include <string>

class RealPurchase {
 public:
  RealPurchase(std::string sku, std::string name, int count, std::string priceStr)
      : m_sku(std::move(sku)), m_name(std::move(name)), m_count(count), m_priceStr(std::move(priceStr)) {}

  std::string m_sku;
  std::string m_name;
  int m_count = 1;
  std::string m_priceStr;
  // Known once the purchase service has connected.
  std::string m_isoCurrencyCode;
  double m_isoPrice = 0.1;
};
