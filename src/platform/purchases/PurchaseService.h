#pragma once
// The platform's in-app purchase service: register the products, connect (the store answers
// with localised prices), buy, and confirm that a delivered purchase has been processed. A
// purchase that was paid but not confirmed is delivered again on the next connect, so nothing
// paid is lost when the game dies in between. Consumable products (coin packs) may be bought
// any number of times; a non-consumable one (the no-ads pack) once, after which the store
// keeps it as the player's and delivers it again whenever purchases are restored.
#include <string>
#include <vector>

namespace engine {

struct StoreProduct {
  std::string id;
  std::string localizedPriceString;  // "1,99 €"
  std::string isoCurrencyCode;       // "EUR"
  double localizedPrice = 0;
  bool availableToPurchase = true;
};

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ProductUnavailable,
  UserCancelled,
  PaymentDeclined,
  // The store could not write the purchase down (a full or read-only disk): nothing was charged.
  CannotRecord,
  // A non-consumable product the player owns already: it is restored, not sold again.
  ProductAlreadyOwned,
  Unknown
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// Told about the connection and every purchase; called on the main thread.
class IPurchaseListener {
 public:
  virtual ~IPurchaseListener() = default;
  virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
  virtual void OnInitializeFailed(const std::string& reason) = 0;
  // A paid purchase; transactionId names this one payment (the same id when delivered again).
  virtual void ProcessPurchase(const std::string& productId, const std::string& transactionId) = 0;
  virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
  // The end of RestorePurchases: whether the store could be asked, and how many owned products
  // it delivered again (each through ProcessPurchase, before this).
  virtual void OnPurchasesRestored(bool succeeded, int restored) {
    static_cast<void>(succeeded);
    static_cast<void>(restored);
  }
};

class IPurchaseService {
 public:
  virtual ~IPurchaseService() = default;
  // Registers the products and starts connecting; the listener must outlive the service or be
  // taken back with Detach.
  virtual void Initialize(const std::vector<std::string>& consumableIds,
                          const std::vector<std::string>& nonConsumableIds, IPurchaseListener* listener) = 0;
  void Initialize(const std::vector<std::string>& consumableIds, IPurchaseListener* listener) {
    Initialize(consumableIds, {}, listener);
  }
  virtual void Detach(IPurchaseListener* listener) = 0;
  virtual bool IsConnected() const = 0;
  // The product as the store knows it, or nullptr.
  virtual const StoreProduct* FindProduct(const std::string& productId) const = 0;
  virtual void Buy(const std::string& productId) = 0;
  // Delivers every registered non-consumable product the player owns again (never a consumable
  // one), then tells OnPurchasesRestored.
  virtual void RestorePurchases() = 0;
  // The game has credited this purchase: the store forgets it.
  virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
  // Whether the store may still deliver this transaction (it is not confirmed, or the store
  // forgets confirmations): the game must keep knowing that it credited it.
  virtual bool MayDeliverAgain(const std::string& transactionId) const = 0;
  // Runs the service's own timers (main thread, once a frame).
  virtual void Advance(float deltaTime) = 0;
};

}  // namespace engine
