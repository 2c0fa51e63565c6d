#pragma once
// The game's side of the platform purchase service, on the application object: registers the
// coin packs, copies the store's prices into the catalogue, starts purchases behind the wait
// dialog and credits the coins of each completed one.
//
// A purchase is credited once per transaction id, even when the store delivers it again (after
// a crash, or twice in one run): the id is written into the profile in the same save as the
// coins, and only then is the purchase confirmed to the store (not at all while saving fails).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/purchases/PurchaseService.h"

class Purchaser : public engine::Behaviour, public engine::IPurchaseListener {
 public:
  // The profile flag that lists the transaction ids already credited, ";" between them.
  static constexpr const char* kCreditedFlag = "credited_purchases";
  // How many of the latest ids the profile keeps.
  static constexpr std::size_t kCreditedKept = 100;

  ~Purchaser() override;
  const char* TypeName() const override { return "Purchaser"; }
  void OnDestroy() override;

  void InitializePurchasing();
  void BuyConsumable(const std::string& productId);

  void OnInitialized(const std::vector<engine::StoreProduct>& products) override;
  void OnInitializeFailed(const std::string& reason) override;
  void ProcessPurchase(const std::string& productId, const std::string& transactionId) override;
  void OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason) override;

  // Credits the pack of a completed purchase: closes the store, adds the coins and marks the
  // player as a buyer, all in one save of the profile that also records the transaction.
  // False when the profile is not there yet (the purchase stays with the store).
  static bool WasRealPurchase(const std::string& purchaseName, const std::string& transactionId);
  static bool WasCredited(const std::string& transactionId);

 private:
  engine::IPurchaseService* m_service = nullptr;
};
