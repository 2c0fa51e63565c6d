// The local store's file of purchases, as a store finds it in the data folder at its start:
// the journal reader, its records written back, and a store that connects on the file,
// confirms what it delivers and buys once more; and the same text as the file of owned
// (non-consumable) purchases.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzEngine.h"
#include "platform/purchases/LocalStore.h"
#include "platform/services/FixedClock.h"

namespace {

struct Listener final : engine::IPurchaseListener {
  std::vector<engine::PendingPurchase> delivered;
  int failures = 0;
  void OnInitialized(const std::vector<engine::StoreProduct>&) override {}
  void OnInitializeFailed(const std::string&) override { ++failures; }
  void ProcessPurchase(const std::string& productId, const std::string& transactionId) override {
    delivered.push_back({transactionId, productId});
  }
  void OnPurchaseFailed(const std::string&, engine::PurchaseFailureReason) override { ++failures; }
};

// A data folder of this process, gone with it.
struct DataFolder {
  DataFolder() : path(std::filesystem::temp_directory_path() / ("lumbrix-fuzz-store-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

std::string JournalPath() {
  static const DataFolder folder;
  return (folder.path / "local_store_purchases.txt").string();
}

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Run(engine::LocalStore& store, float seconds) {
  for (float t = 0; t < seconds; t += 0.1f) store.Advance(0.1f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzEngine fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<engine::JournalPurchase> pending = engine::ReadPurchaseJournal(text);
  std::set<std::string> ids;
  for (const engine::JournalPurchase& p : pending)
    FuzzCheck(ids.insert(p.purchase.transactionId).second, "a purchase is pending once");
  // The records of what is pending read back as the same purchases.
  std::string records;
  for (const engine::JournalPurchase& p : pending) records += engine::PaidRecord(p.purchase, p.owner);
  const std::vector<engine::JournalPurchase> again = engine::ReadPurchaseJournal(records);
  FuzzCheck(again == pending, "the pending purchases written back read the same");

  // Owned purchases: each product once, and written back they read the same.
  const std::vector<engine::OwnedPurchase> owned = engine::ReadOwnedPurchases(text);
  std::set<std::string> products;
  std::string ownedRecords;
  for (const engine::OwnedPurchase& p : owned) {
    FuzzCheck(products.insert(p.productId).second, "a product is owned once");
    ownedRecords += engine::OwnedRecord(p.productId, p.transactionId);
    if (p.acknowledged) ownedRecords += engine::AcknowledgedRecord(p.transactionId);
  }
  FuzzCheck(engine::ReadOwnedPurchases(ownedRecords) == owned, "the owned purchases written back read the same");

  // A store of a new process on that file: it delivers only pending purchases, each once,
  // and once it has confirmed them all and sold one more, only that one waits.
  const std::string path = JournalPath();
  std::filesystem::remove(path);
  {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  engine::LocalStoreSettings settings;
  settings.connectDelay = 0;
  settings.deliveryDelay = 3600;
  settings.products.push_back({"pack1", "1", "EUR", 1, true});
  engine::FixedClock clock(1'700'000'000'000);
  engine::LocalStore store(settings, path, clock);
  std::function<void(bool)> answer;
  store.SetConfirmationPanel([&](const engine::StoreProduct&, std::function<void(bool)> a) { answer = std::move(a); });
  Listener listener;
  store.Initialize({"pack1"}, &listener);
  Run(store, 0.2f);
  std::set<std::string> delivered;
  for (const engine::PendingPurchase& p : listener.delivered) {
    FuzzCheck(ids.count(p.transactionId) == 1, "only a pending purchase is delivered");
    FuzzCheck(delivered.insert(p.transactionId).second, "a purchase is delivered once");
    FuzzCheck(store.MayDeliverAgain(p.transactionId), "a delivered purchase may come back until confirmed");
  }
  for (const engine::PendingPurchase& p : listener.delivered) store.ConfirmPendingPurchase(p.transactionId);
  store.Buy("pack1");
  FuzzCheck(static_cast<bool>(answer), "the store asks to confirm a purchase");
  answer(true);
  FuzzCheck(store.Pending().size() == 1, "the new purchase waits");
  std::vector<engine::PendingPurchase> waiting;
  for (const engine::JournalPurchase& p : engine::ReadPurchaseJournal(ReadBack(path)))
    if (!delivered.count(p.purchase.transactionId)) waiting.push_back(p.purchase);
  // What no one delivered (its owner still runs) stays; the new purchase is there once.
  std::size_t kept = 0;
  for (const engine::JournalPurchase& p : pending) kept += delivered.count(p.purchase.transactionId) ? 0 : 1;
  FuzzCheck(waiting.size() == kept + 1, "the file holds the undelivered purchases and the new one");
  FuzzCheck(!waiting.empty() && waiting.back() == store.Pending()[0], "the new purchase is the last record");
  return 0;
}
