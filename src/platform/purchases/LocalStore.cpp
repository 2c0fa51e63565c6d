/*
 * Runs the store as a small state machine driven by Advance. Initialize only starts a countdown,
 * Connect runs when it ends, and Buy opens the panel, whose "buy" answer queues a delivery for a
 * later Advance to hand to the listener. A paid purchase sits in two lists: m_deliveries until its
 * delay is over, and m_pending, mirrored in the file, until ConfirmPendingPurchase removes it.
 * Connect replays m_pending, which the constructor filled from disk. Settings and the pending list
 * are read entry by entry, so a bad entry is logged and passed over while the rest still counts.
 */
#include "platform/purchases/LocalStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {

// With no default label a compiler can warn when a new reason is left out; a value outside the
// enum ends at "Unknown".
const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::Unknown:
      break;
  }
  return "Unknown";
}

namespace {

// Accepts 1 to 200 characters and no white space, which the pending file relies on to separate its
// two fields. The unsigned char matters: isalnum is undefined for negative values.
bool IsIdText(const std::string& text) {
  return !text.empty() && text.size() <= 200 && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '_' || c == '-';
  });
}

void ReadSeconds(const pugi::xml_node& node, const char* name, float& value) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return;
  const std::string text = attribute.value();
  float read = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
  // The whole text must be a number: "2s" reads as 2 but stops at the s and is refused. The range
  // test is negated so that NaN, which fails every comparison, is refused too.
  if (error != std::errc() || end != text.data() + text.size() || !(read >= 0 && read <= 3600)) {
    LogWarning(std::string("local store settings: bad ") + name + " \"" + attribute.value() + "\", keeping " +
               std::to_string(value));
    return;
  }
  value = read;
}

}  // namespace

// Both false returns come before the first assignment, so a failed read leaves the settings as
// they were.
bool LocalStoreSettings::ReadFrom(const std::string& xmlText) {
  pugi::xml_document document;
  if (!document.load_string(xmlText.c_str())) {
    LogWarning("local store settings: not an XML document");
    return false;
  }
  const pugi::xml_node root = document.child("local_store");
  if (!root) {
    LogWarning("local store settings: no <local_store> element");
    return false;
  }
  ReadSeconds(root, "connect_delay", connectDelay);
  ReadSeconds(root, "delivery_delay", deliveryDelay);
  connectFails = root.attribute("connect_fails").as_bool(connectFails);
  ignoreConfirmations = root.attribute("ignore_confirmations").as_bool(ignoreConfirmations);
  products.clear();
  for (const pugi::xml_node node : root.children("product")) {
    StoreProduct product;
    product.id = node.attribute("id").as_string();
    product.localizedPriceString = node.attribute("price_text").as_string();
    product.isoCurrencyCode = node.attribute("currency").as_string();
    // A missing price reads as -1 and fails the check below, while a price of 0 passes.
    product.localizedPrice = node.attribute("price").as_double(-1);
    product.availableToPurchase = node.attribute("available").as_bool(true);
    if (!IsIdText(product.id) || product.localizedPriceString.empty() || product.localizedPrice < 0) {
      LogWarning("local store settings: skipping a product without a proper id, price_text or price");
      continue;
    }
    products.push_back(std::move(product));
  }
  return true;
}

std::vector<PendingPurchase> ParsePendingPurchases(const std::string& text) {
  std::vector<PendingPurchase> purchases;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // The file is read in binary mode, so a Windows line ending leaves its \r here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::istringstream fields(line);
    PendingPurchase purchase;
    std::string rest;
    // A line with one field leaves productId empty, and a third field lands in rest; the check
    // below refuses both.
    fields >> purchase.transactionId >> purchase.productId >> rest;
    if (!IsIdText(purchase.transactionId) || !IsIdText(purchase.productId) || !rest.empty()) {
      LogWarning("local store: skipping line " + std::to_string(number) +
                 " of the pending purchases, it is not \"id product\"");
      continue;
    }
    // Only transaction ids are compared: the same product paid for under two ids stays as two
    // purchases. The earlier line wins.
    const bool repeated = std::any_of(purchases.begin(), purchases.end(), [&](const PendingPurchase& p) {
      return p.transactionId == purchase.transactionId;
    });
    if (repeated) {
      LogWarning("local store: purchase " + purchase.transactionId + " is listed twice, keeping one");
      continue;
    }
    purchases.push_back(std::move(purchase));
  }
  return purchases;
}

std::string FormatPendingPurchases(const std::vector<PendingPurchase>& purchases) {
  std::string text;
  for (const PendingPurchase& p : purchases) text += p.transactionId + " " + p.productId + "\n";
  return text;
}

// The clock is held by reference and must outlive the store. Loading here means the pending list
// and the id counter are in place before the first purchase.
LocalStore::LocalStore(LocalStoreSettings settings, std::string pendingFilePath, IClock& clock)
    : m_settings(std::move(settings)), m_pendingFilePath(std::move(pendingFilePath)), m_clock(clock) {
  LoadPending();
}

void LocalStore::Initialize(const std::vector<std::string>& consumableIds, IPurchaseListener* listener) {
  m_listener = listener;
  m_registered = consumableIds;
  // A repeated call during the countdown swaps the listener and the ids that Connect will use,
  // without restarting the wait.
  if (m_connected || m_connecting) return;
  m_connecting = true;
  m_connectTimeLeft = m_settings.connectDelay;
}

void LocalStore::Detach(IPurchaseListener* listener) {
  // A former listener that detaches late must not cut off the one that replaced it.
  if (m_listener == listener) m_listener = nullptr;
}

// The pointer leads into m_products, so it must not be kept across a Connect, which rebuilds that
// list. Before the first connection every id gives nullptr.
const StoreProduct* LocalStore::FindProduct(const std::string& productId) const {
  for (const StoreProduct& product : m_products)
    if (product.id == productId) return &product;
  return nullptr;
}

void LocalStore::Connect() {
  // Cleared first, so that after a failure, or with no listener, a later Initialize can start a
  // new countdown.
  m_connecting = false;
  if (!m_listener) return;
  if (m_settings.connectFails) {
    m_listener->OnInitializeFailed("PurchasingUnavailable");
    return;
  }
  m_products.clear();
  for (const std::string& id : m_registered) {
    const auto priced = std::find_if(m_settings.products.begin(), m_settings.products.end(),
                                     [&](const StoreProduct& p) { return p.id == id; });
    if (priced != m_settings.products.end()) m_products.push_back(*priced);
  }
  // Set before the callback, so the listener can already call Buy from inside OnInitialized.
  m_connected = true;
  m_listener->OnInitialized(m_products);
  // What was paid and never confirmed, in the order it was paid.
  const std::vector<PendingPurchase> unconfirmed = m_pending;
  // The loop walks a copy because ProcessPurchase may confirm at once, which erases from
  // m_pending. The listener is tested each round since it may detach in between.
  for (const PendingPurchase& purchase : unconfirmed)
    if (m_listener) m_listener->ProcessPurchase(purchase.productId, purchase.transactionId);
}

void LocalStore::Buy(const std::string& productId) {
  if (!m_listener) return;
  const StoreProduct* product = FindProduct(productId);
  if (!m_connected) {
    m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  if (!product || !product->availableToPurchase) {
    m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::ProductUnavailable);
    return;
  }
  if (m_buying || !m_panel) {
    // One purchase at a time, as the phone stores do.
    m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::PurchasingUnavailable);
    return;
  }
  // Set before the panel is called: a panel may answer cancel at once, and setting the flag
  // afterwards would block every later purchase.
  m_buying = true;
  // Each panel answers once, whatever its buttons do.
  auto answered = std::make_shared<bool>(false);
  // The answer may be copied, so the flag is shared between the copies. It also captures this, so
  // it must not be called once the store is gone.
  m_panel(*product, [this, productId, answered](bool buy) {
    if (*answered) return;
    *answered = true;
    Answer(productId, buy);
  });
}

void LocalStore::Answer(const std::string& productId, bool buy) {
  if (!buy) {
    m_buying = false;
    if (m_listener) m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::UserCancelled);
    return;
  }
  // Paid: the purchase is on disk before anyone hears of it.
  PendingPurchase purchase{NewTransactionId(), productId};
  m_pending.push_back(purchase);
  SavePending();
  Log("local store: paid " + productId + " as " + purchase.transactionId);
  // m_buying stays set until Advance delivers. If the game ends during the delay, the saved entry
  // is replayed on the next connect.
  m_deliveries.push_back({purchase, m_settings.deliveryDelay});
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
  if (m_settings.ignoreConfirmations) return;
  const auto before = m_pending.size();
  std::erase_if(m_pending, [&](const PendingPurchase& p) { return p.transactionId == transactionId; });
  // An unknown or already confirmed id removes nothing and costs no write.
  if (m_pending.size() != before) SavePending();
}

void LocalStore::Advance(float deltaTime) {
  if (m_connecting) {
    // With a delay of 0.5 and frames of 0.2 s the rest goes 0.3, 0.1, -0.1, so the third frame
    // connects.
    m_connectTimeLeft -= deltaTime;
    if (m_connectTimeLeft <= 0) Connect();
  }
  for (std::size_t i = 0; i < m_deliveries.size();) {
    m_deliveries[i].timeLeft -= deltaTime;
    if (m_deliveries[i].timeLeft > 0) {
      ++i;
      continue;
    }
    // Copied and erased before the callback, and m_buying cleared, so the listener can buy again
    // from inside ProcessPurchase. After the erase, i already points at the next delivery.
    const PendingPurchase purchase = m_deliveries[i].purchase;
    m_deliveries.erase(m_deliveries.begin() + static_cast<std::ptrdiff_t>(i));
    m_buying = false;
    if (m_listener) m_listener->ProcessPurchase(purchase.productId, purchase.transactionId);
  }
}

// The counter separates purchases made in the same millisecond: at time 5000 with the counter at
// 2, the id is "local-5000-3".
std::string LocalStore::NewTransactionId() {
  return "local-" + std::to_string(m_clock.NowMilliseconds()) + "-" + std::to_string(++m_transactionCounter);
}

void LocalStore::LoadPending() {
  if (m_pendingFilePath.empty()) return;
  std::ifstream in(m_pendingFilePath, std::ios::binary);
  if (!in) return;  // nothing pending yet
  std::stringstream text;
  text << in.rdbuf();
  m_pending = ParsePendingPurchases(text.str());
  // Ids made in this run must not meet the ones of earlier runs.
  m_transactionCounter = static_cast<int>(m_pending.size());
}

void LocalStore::SavePending() {
  if (m_pendingFilePath.empty()) return;
  // Written beside and renamed over: a kill leaves the old list or the new one, never half.
  const std::string temporary = m_pendingFilePath + ".tmp";
  {
    // The inner block closes the file before the rename. Flushing first brings write errors to
    // light while the old list is still in place.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << FormatPendingPurchases(m_pending);
    out.flush();
    if (!out) {
      LogError("local store: cannot write " + temporary);
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, m_pendingFilePath, error);
  if (error) LogError("local store: cannot replace " + m_pendingFilePath + ": " + error.message());
}

}  // namespace engine
