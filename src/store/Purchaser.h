#pragma once
// The game's side of the platform purchase service, on the application object: registers the
// coin packs, copies the store's prices into the catalogue, starts purchases behind the wait
// dialog and credits the coins of each completed one.
//
// A purchase is credited once per transaction id, even when the store delivers it again (after
// a crash, or twice in one run): the id is written into the profile in the same save as the
// coins, and only then is the purchase confirmed to the store (while saving fails, once it
// works again). The profile keeps every id the store may still deliver.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/purchases/PurchaseService.h"

class Purchaser : public engine::Behaviour, public engine::IPurchaseListener {
 public:
  // The profile flag that lists the transaction ids already credited, ";" between them.
  static constexpr const char* kCreditedFlag = "credited_purchases";
  ~Purchaser() override;
  const char* TypeName() const override { return "Purchaser"; }
  void Update() override;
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
  // Drops the credited ids the store can no longer deliver.
  void ForgetSettledIds();

  engine::IPurchaseService* m_service = nullptr;
  // Credited while the profile could not be saved: confirmed once it is.
  std::vector<std::string> m_awaitingSave;
};
