#pragma once
// The desktop build's store: a real local one. It connects after a short delay, answers with
// the prices of its settings file, asks the player to confirm each purchase on a panel the
// program draws, and keeps every paid purchase in a file of the data folder until the game
// confirms it; an unconfirmed purchase is delivered again on the next connect. A payment it
// cannot write down is refused before anything is charged. A non-consumable product is sold
// once: the store keeps it as the player's in a second file, for good, and delivers it again
// when purchases are restored.
//
// Several copies of the program may share the data folder: each delivers the purchases it
// took itself, and at its connect takes over those of copies that are no longer running.
#include <functional>
#include <string>
#include <vector>

#include "platform/purchases/OwnedPurchases.h"
#include "platform/purchases/PurchaseService.h"
#include "platform/services/Services.h"

namespace engine {

struct LocalStoreSettings {
  float connectDelay = 0.5f;   // seconds from Initialize to the answer
  bool connectFails = false;   // the store never connects (a tester's switch)
  float deliveryDelay = 0.3f;  // seconds from the player's "buy" to the delivery
  // The store forgets to drop confirmed purchases, so each is delivered again on the next
  // connect (a tester's switch for the game's guard against paying twice).
  bool ignoreConfirmations = false;
  std::vector<StoreProduct> products;

  // Reads <local_store> XML; bad values are logged and keep the defaults. False when the text
  // is not such a document.
  bool ReadFrom(const std::string& xmlText);
};

// One paid purchase waiting for the game's confirmation.
struct PendingPurchase {
  std::string transactionId;
  std::string productId;
  friend bool operator==(const PendingPurchase&, const PendingPurchase&) = default;
};

// The file of purchases is a journal: records are only ever appended, one line each, by every
// copy of the program that shares the data folder, under a lock of the file:
//   paid <transaction> <product> <owner>   the player paid; owner is the copy that delivers it
//   claimed <transaction> <owner>          a later copy took over a purchase whose owner is gone
//   confirmed <transaction>                the game credited it; it is never delivered again
// A line in the old form "<transaction> <product>" is a purchase paid with no owner. Lines
// that do not fit are logged and skipped, and so is a last line cut off by a kill or a full
// disk (it has no line end).
struct JournalPurchase {
  PendingPurchase purchase;
  std::string owner;  // "" when no copy owns it
  friend bool operator==(const JournalPurchase&, const JournalPurchase&) = default;
};
// The purchases paid and not confirmed, in the order they were paid.
std::vector<JournalPurchase> ReadPurchaseJournal(const std::string& text);
std::vector<PendingPurchase> ParsePendingPurchases(const std::string& text);
std::string PaidRecord(const PendingPurchase& purchase, const std::string& owner);
std::string ClaimedRecord(const std::string& transactionId, const std::string& owner);
std::string ConfirmedRecord(const std::string& transactionId);

class LocalStore final : public IPurchaseService {
 public:
  // The panel: shows what is bought and for how much, then calls answer(true) for buy or
  // answer(false) for cancel.
  using ConfirmationPanel = std::function<void(const StoreProduct& product, std::function<void(bool buy)> answer)>;

  // pendingFilePath: where paid purchases wait; ownedFilePath: the non-consumable products the
  // player owns; "" keeps them in memory only.
  LocalStore(LocalStoreSettings settings, std::string pendingFilePath, IClock& clock, std::string ownedFilePath = "");
  ~LocalStore() override;

  void SetConfirmationPanel(ConfirmationPanel panel) { m_panel = std::move(panel); }

  using IPurchaseService::Initialize;
  void Initialize(const std::vector<std::string>& consumableIds, const std::vector<std::string>& nonConsumableIds,
                  IPurchaseListener* listener) override;
  void Detach(IPurchaseListener* listener) override;
  bool IsConnected() const override { return m_connected; }
  const StoreProduct* FindProduct(const std::string& productId) const override;
  void Buy(const std::string& productId) override;
  void RestorePurchases() override;
  void ConfirmPendingPurchase(const std::string& transactionId) override;
  bool MayDeliverAgain(const std::string& transactionId) const override;
  void Advance(float deltaTime) override;

  // The purchases this store delivers and has not seen confirmed.
  const std::vector<PendingPurchase>& Pending() const { return m_pending; }
  // The non-consumable products the player owns, as the store last read or wrote them.
  const std::vector<OwnedPurchase>& Owned() const { return m_owned; }
  // The name of this store in the journal: the process (its id and, where the system tells,
  // its start time) and the store within it.
  const std::string& Owner() const { return m_owner; }
  // A store named owner is running, in this process or another.
  static bool OwnerIsRunning(const std::string& owner);

 private:
  void Connect();
  void Answer(const std::string& productId, bool buy);
  // The paid non-consumable product written down as the player's; false when it was not sold.
  bool RecordOwned(const PendingPurchase& purchase);
  bool IsNonConsumable(const std::string& productId) const;
  bool IsOwned(const std::string& productId) const;
  void FinishRestore();
  // Reads the journal and takes over the purchases of copies that are gone.
  void ClaimPending();
  // Appends records to the journal, on disk before it returns true.
  bool Append(const std::string& records);
  // Writes the confirmation down; the journal empties when nothing else waits.
  bool Confirm(const std::string& transactionId);
  std::string NewTransactionId();

  LocalStoreSettings m_settings;
  std::string m_pendingFilePath;
  IClock& m_clock;
  ConfirmationPanel m_panel;
  IPurchaseListener* m_listener = nullptr;
  std::vector<std::string> m_registered;
  std::vector<std::string> m_nonConsumables;  // registered too
  std::vector<StoreProduct> m_products;       // the registered ones the settings price
  bool m_connecting = false;
  bool m_connected = false;
  float m_connectTimeLeft = 0;
  bool m_buying = false;  // a panel is open or a delivery is on its way
  struct Delivery {
    PendingPurchase purchase;
    float timeLeft;
  };
  std::vector<Delivery> m_deliveries;
  std::vector<PendingPurchase> m_pending;
  OwnedPurchaseFile m_ownedFile;
  std::vector<OwnedPurchase> m_owned;
  float m_restoreTimeLeft = -1;  // a restore on its way while not negative
  // Every transaction the journal held unconfirmed at the connect, whoever owns it, and those
  // paid since: the ones that may come back.
  std::vector<std::string> m_outstanding;
  std::string m_owner;
  int m_number = 0;  // of this store among the stores of the process
  int m_transactionCounter = 0;
};

}  // namespace engine
