#include "platform/purchases/LocalStore.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/purchases/StoreRecords.h"
#include "platform/services/RegularFile.h"

namespace engine {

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
    case PurchaseFailureReason::CannotRecord:
      return "CannotRecord";
    case PurchaseFailureReason::ProductAlreadyOwned:
      return "ProductAlreadyOwned";
    case PurchaseFailureReason::Unknown:
      break;
  }
  return "Unknown";
}

namespace {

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
    product.localizedPrice = node.attribute("price").as_double(-1);
    product.availableToPurchase = node.attribute("available").as_bool(true);
    if (!IsRecordId(product.id) || product.localizedPriceString.empty() || product.localizedPrice < 0) {
      LogWarning("local store settings: skipping a product without a proper id, price_text or price");
      continue;
    }
    products.push_back(std::move(product));
  }
  return true;
}

namespace {

bool IsOwnerText(const std::string& text) { return text.size() <= 40 && IsRecordId(text); }

}  // namespace

std::vector<JournalPurchase> ReadPurchaseJournal(const std::string& text) {
  std::vector<JournalPurchase> purchases;
  auto find = [&](const std::string& id) {
    return std::find_if(purchases.begin(), purchases.end(),
                        [&](const JournalPurchase& p) { return p.purchase.transactionId == id; });
  };
  std::vector<std::string> confirmed;  // ids confirmed, so a repeated "paid" cannot revive them
  for (const RecordLine& line : RecordLines(text, "the purchases")) {
    const int number = line.number;
    const std::vector<std::string>& f = line.fields;
    if (f.empty()) continue;
    const auto skip = [&] {
      LogWarning("local store: skipping line " + std::to_string(number) + " of the purchases, it is no record");
    };
    if (f.size() >= 2 && f[0] == "paid") {
      if (f.size() > 4 || f.size() < 3 || !IsRecordId(f[1]) || !IsRecordId(f[2]) ||
          (f.size() == 4 && !IsOwnerText(f[3]))) {
        skip();
        continue;
      }
      if (find(f[1]) != purchases.end() || std::find(confirmed.begin(), confirmed.end(), f[1]) != confirmed.end()) {
        LogWarning("local store: purchase " + f[1] + " is listed twice, keeping one");
        continue;
      }
      purchases.push_back({{f[1], f[2]}, f.size() == 4 ? f[3] : ""});
    } else if (f.size() == 3 && f[0] == "claimed" && IsRecordId(f[1]) && IsOwnerText(f[2])) {
      if (auto it = find(f[1]); it != purchases.end()) it->owner = f[2];
    } else if (f.size() == 2 && f[0] == "confirmed" && IsRecordId(f[1])) {
      if (auto it = find(f[1]); it != purchases.end()) purchases.erase(it);
      if (std::find(confirmed.begin(), confirmed.end(), f[1]) == confirmed.end()) confirmed.push_back(f[1]);
    } else if (f.size() == 2 && IsRecordId(f[0]) && IsRecordId(f[1]) && f[0] != "paid" && f[0] != "claimed" &&
               f[0] != "confirmed") {
      // The form of older versions, which rewrote the whole list.
      if (find(f[0]) != purchases.end()) {
        LogWarning("local store: purchase " + f[0] + " is listed twice, keeping one");
        continue;
      }
      purchases.push_back({{f[0], f[1]}, ""});
    } else {
      skip();
    }
  }
  return purchases;
}

std::vector<PendingPurchase> ParsePendingPurchases(const std::string& text) {
  std::vector<PendingPurchase> pending;
  for (JournalPurchase& p : ReadPurchaseJournal(text)) pending.push_back(std::move(p.purchase));
  return pending;
}

std::string PaidRecord(const PendingPurchase& purchase, const std::string& owner) {
  return "paid " + purchase.transactionId + " " + purchase.productId + " " + owner + "\n";
}

std::string ClaimedRecord(const std::string& transactionId, const std::string& owner) {
  return "claimed " + transactionId + " " + owner + "\n";
}

std::string ConfirmedRecord(const std::string& transactionId) { return "confirmed " + transactionId + "\n"; }

namespace {

// The stores alive in this process, by number; a store of another process is alive while
// that process is.
std::mutex gLiveStoresMutex;
std::vector<int> gLiveStores;
int gLastStoreNumber = 0;

// What the system tells of a process: its state letter and when it started (in clock ticks
// since boot), from /proc/<pid>/stat; nullopt where there is no such file.
struct ProcessStat {
  char state = '?';
  std::string startTime;
};
std::optional<ProcessStat> ReadProcessStat(const std::string& pid) {
  const std::optional<std::string> text = ReadRegularFile("/proc/" + pid + "/stat");
  const std::size_t name = text ? text->rfind(')') : std::string::npos;
  if (name == std::string::npos) return std::nullopt;
  // After the name: state (field 3), then fields 4 to 21, then the start time (field 22).
  std::istringstream fields(text->substr(name + 1));
  ProcessStat stat;
  std::string skipped;
  fields >> stat.state;
  for (int field = 4; field <= 21; ++field) fields >> skipped;
  fields >> stat.startTime;
  return stat;
}

std::string OwnStartTime() {
  const std::optional<ProcessStat> own = ReadProcessStat(std::to_string(::getpid()));
  return own ? own->startTime : "";
}

}  // namespace

bool LocalStore::OwnerIsRunning(const std::string& owner) {
  // "<pid>.<store number>" and, where the system tells, ".<start time of the process>".
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= owner.size();) {
    const std::size_t dot = std::min(owner.find('.', start), owner.size());
    parts.push_back(owner.substr(start, dot - start));
    start = dot + 1;
  }
  long long pid = 0;
  int number = 0;
  const auto whole = [](const std::string& text, auto& value) {
    return !text.empty() && std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
  };
  if (parts.size() < 2 || parts.size() > 3 || !whole(parts[0], pid) || !whole(parts[1], number) || pid <= 0)
    return false;
  if (pid == static_cast<long long>(::getpid())) {
    std::lock_guard lock(gLiveStoresMutex);
    return std::find(gLiveStores.begin(), gLiveStores.end(), number) != gLiveStores.end();
  }
  if (const std::optional<ProcessStat> stat = ReadProcessStat(parts[0])) {
    // A killed process not yet reaped is a zombie; a process id handed to a later process
    // has another start time.
    if (stat->state == 'Z' || stat->state == 'X') return false;
    return parts.size() < 3 || stat->startTime == parts[2];
  }
  if (ReadProcessStat(std::to_string(::getpid()))) return false;  // the system lists processes: gone
  // No process list: there while the system knows its id (a reused id only delays the
  // purchase to a later start, it never loses it).
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

LocalStore::LocalStore(LocalStoreSettings settings, std::string pendingFilePath, IClock& clock,
                       std::string ownedFilePath)
    : m_settings(std::move(settings)),
      m_pendingFilePath(std::move(pendingFilePath)),
      m_clock(clock),
      m_ownedFile(std::move(ownedFilePath)) {
  {
    std::lock_guard lock(gLiveStoresMutex);
    m_number = ++gLastStoreNumber;
    gLiveStores.push_back(m_number);
  }
  m_owner = std::to_string(::getpid()) + "." + std::to_string(m_number);
  if (const std::string started = OwnStartTime(); !started.empty()) m_owner += "." + started;
  if (!m_pendingFilePath.empty()) {
    // Older versions wrote the list beside and renamed it over; a kill could leave that behind.
    std::error_code ignored;
    std::filesystem::remove(m_pendingFilePath + ".tmp", ignored);
  }
}

LocalStore::~LocalStore() {
  std::lock_guard lock(gLiveStoresMutex);
  std::erase(gLiveStores, m_number);
}

void LocalStore::Initialize(const std::vector<std::string>& consumableIds,
                            const std::vector<std::string>& nonConsumableIds, IPurchaseListener* listener) {
  m_listener = listener;
  m_registered = consumableIds;
  m_registered.insert(m_registered.end(), nonConsumableIds.begin(), nonConsumableIds.end());
  m_nonConsumables = nonConsumableIds;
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
  ClaimPending();
  m_owned = m_ownedFile.Read();
  m_connected = true;
  m_listener->OnInitialized(m_products);
  // What was paid and never confirmed, in the order it was paid.
  const std::vector<PendingPurchase> unconfirmed = m_pending;
  for (const PendingPurchase& purchase : unconfirmed)
    if (m_listener) m_listener->ProcessPurchase(purchase.productId, purchase.transactionId);
  const std::vector<OwnedPurchase> owned = m_owned;
  for (const OwnedPurchase& purchase : owned)
    if (m_listener && !purchase.acknowledged && IsNonConsumable(purchase.productId))
      m_listener->ProcessPurchase(purchase.productId, purchase.transactionId);
}

bool LocalStore::IsNonConsumable(const std::string& productId) const {
  return std::find(m_nonConsumables.begin(), m_nonConsumables.end(), productId) != m_nonConsumables.end();
}

bool LocalStore::IsOwned(const std::string& productId) const {
  return std::any_of(m_owned.begin(), m_owned.end(), [&](const OwnedPurchase& p) { return p.productId == productId; });
}

void LocalStore::ClaimPending() {
  if (m_pendingFilePath.empty()) return;
  RegularFile reader = RegularFile::Open(m_pendingFilePath, RegularFile::Mode::Read);
  if (!reader.IsOpen()) {
    if (!reader.Missing()) LogError("local store: cannot read the purchases: " + reader.Problem());
    return;
  }
  // The lock keeps the other copies' appends out while the journal is read and claimed.
  reader.LockExclusive();
  const std::optional<std::string> text = reader.ReadAll();
  if (!text) {
    LogError("local store: cannot read the purchases: " + reader.Problem());
    return;
  }
  std::string claims;
  for (const JournalPurchase& p : ReadPurchaseJournal(*text)) {
    m_outstanding.push_back(p.purchase.transactionId);
    if (!p.owner.empty() && OwnerIsRunning(p.owner)) continue;  // that copy delivers it
    claims += ClaimedRecord(p.purchase.transactionId, m_owner);
    m_pending.push_back(p.purchase);
  }
  if (claims.empty() && !text->empty() && m_outstanding.empty()) {
    // Nothing waits any more: the journal starts again empty.
    if (RegularFile writer = RegularFile::Open(m_pendingFilePath, RegularFile::Mode::Append);
        !writer.IsOpen() || ::ftruncate(writer.Descriptor(), 0) != 0)
      LogWarning("local store: cannot empty the purchases " + m_pendingFilePath);
    return;
  }
  if (claims.empty()) return;
  RegularFile writer = RegularFile::Open(m_pendingFilePath, RegularFile::Mode::Append);
  // Delivered all the same when the claim cannot be written: the game credits a purchase
  // once, whoever else delivers it.
  if (!writer.IsOpen() || !AppendRecords(writer, m_pendingFilePath, claims))
    LogWarning("local store: cannot take over the purchases of " + m_pendingFilePath);
}

bool LocalStore::Confirm(const std::string& transactionId) {
  if (m_pendingFilePath.empty()) return true;
  RegularFile journal = RegularFile::Open(m_pendingFilePath, RegularFile::Mode::Append);
  if (!journal.IsOpen() || !journal.LockExclusive()) {
    LogError("local store: cannot write the purchases: " + journal.Problem());
    return false;
  }
  const std::optional<std::string> text = journal.ReadAll();
  const std::vector<JournalPurchase> waiting = text ? ReadPurchaseJournal(*text) : std::vector<JournalPurchase>{};
  if (text && waiting.size() == 1 && waiting[0].purchase.transactionId == transactionId) {
    // The last one waiting: the journal starts again empty rather than growing for ever.
    if (::ftruncate(journal.Descriptor(), 0) == 0 && journal.Sync()) return true;
  }
  return AppendRecords(journal, m_pendingFilePath, ConfirmedRecord(transactionId));
}

bool LocalStore::Append(const std::string& records) {
  if (m_pendingFilePath.empty()) return true;
  RegularFile journal = RegularFile::Open(m_pendingFilePath, RegularFile::Mode::Append);
  if (!journal.IsOpen() || !journal.LockExclusive()) {
    LogError("local store: cannot write the purchases: " + journal.Problem());
    return false;
  }
  return AppendRecords(journal, m_pendingFilePath, records);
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
  if (IsNonConsumable(productId)) {
    m_owned = m_ownedFile.Read();  // another copy may have sold it since the connect
    if (IsOwned(productId)) {
      m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::ProductAlreadyOwned);
      return;
    }
  }
  m_buying = true;
  // Each panel answers once, whatever its buttons do.
  auto answered = std::make_shared<bool>(false);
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
  // The purchase is on disk before anyone is charged or hears of it: one that cannot be
  // written down is refused, or a full disk would lose a paid pack.
  PendingPurchase purchase{NewTransactionId(), productId};
  if (IsNonConsumable(productId)) {
    if (RecordOwned(purchase)) m_deliveries.push_back({purchase, m_settings.deliveryDelay});
    return;
  }
  if (!Append(PaidRecord(purchase, m_owner))) {
    m_buying = false;
    LogWarning("local store: " + productId + " not sold, the purchase could not be recorded");
    if (m_listener) m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::CannotRecord);
    return;
  }
  m_pending.push_back(purchase);
  m_outstanding.push_back(purchase.transactionId);
  Log("local store: paid " + productId + " as " + purchase.transactionId);
  m_deliveries.push_back({purchase, m_settings.deliveryDelay});
}

bool LocalStore::RecordOwned(const PendingPurchase& purchase) {
  const OwnedPurchaseFile::AddResult result = m_ownedFile.Add(purchase.productId, purchase.transactionId);
  if (result != OwnedPurchaseFile::AddResult::Added) {
    m_buying = false;
    const bool owned = result == OwnedPurchaseFile::AddResult::AlreadyOwned;
    LogWarning("local store: " + purchase.productId + " not sold, " +
               (owned ? "it is owned already" : "the purchase could not be recorded"));
    m_owned = m_ownedFile.Read();
    if (m_listener)
      m_listener->OnPurchaseFailed(
          purchase.productId, owned ? PurchaseFailureReason::ProductAlreadyOwned : PurchaseFailureReason::CannotRecord);
    return false;
  }
  m_owned.push_back({purchase.productId, purchase.transactionId, false});
  Log("local store: paid " + purchase.productId + " as " + purchase.transactionId + ", owned for good");
  return true;
}

void LocalStore::RestorePurchases() {
  if (!m_listener) return;
  if (!m_connected) {
    m_listener->OnPurchasesRestored(false, 0);
    return;
  }
  if (m_restoreTimeLeft < 0) m_restoreTimeLeft = m_settings.deliveryDelay;
}

void LocalStore::FinishRestore() {
  m_restoreTimeLeft = -1;
  // Read again: another copy of the program may have sold something since.
  m_owned = m_ownedFile.Read();
  int restored = 0;
  const std::vector<OwnedPurchase> owned = m_owned;
  for (const OwnedPurchase& purchase : owned) {
    if (!IsNonConsumable(purchase.productId)) continue;
    ++restored;
    if (m_listener) m_listener->ProcessPurchase(purchase.productId, purchase.transactionId);
  }
  Log("local store: restored " + std::to_string(restored) + " owned purchases");
  if (m_listener) m_listener->OnPurchasesRestored(true, restored);
}

void LocalStore::ConfirmPendingPurchase(const std::string& transactionId) {
  if (m_settings.ignoreConfirmations) return;
  const auto owned = std::find_if(m_owned.begin(), m_owned.end(),
                                  [&](const OwnedPurchase& p) { return p.transactionId == transactionId; });
  if (owned != m_owned.end()) {
    // Granted: it stays the player's, and comes back only when purchases are restored.
    if (!owned->acknowledged && m_ownedFile.Acknowledge(transactionId)) owned->acknowledged = true;
    return;
  }
  const auto mine = std::find_if(m_pending.begin(), m_pending.end(),
                                 [&](const PendingPurchase& p) { return p.transactionId == transactionId; });
  if (mine == m_pending.end()) return;
  // A confirmation that cannot be written only means one more delivery at the next start,
  // which the game recognises as credited.
  if (Confirm(transactionId)) {
    m_pending.erase(mine);
    std::erase(m_outstanding, transactionId);
  }
}

bool LocalStore::MayDeliverAgain(const std::string& transactionId) const {
  if (std::any_of(m_owned.begin(), m_owned.end(),
                  [&](const OwnedPurchase& p) { return p.transactionId == transactionId; }))
    return true;  // a restore delivers it again
  return std::find(m_outstanding.begin(), m_outstanding.end(), transactionId) != m_outstanding.end();
}

void LocalStore::Advance(float deltaTime) {
  if (m_connecting) {
    m_connectTimeLeft -= deltaTime;
    if (m_connectTimeLeft <= 0) Connect();
  }
  for (std::size_t i = 0; i < m_deliveries.size();) {
    m_deliveries[i].timeLeft -= deltaTime;
    if (m_deliveries[i].timeLeft > 0) {
      ++i;
      continue;
    }
    const PendingPurchase purchase = m_deliveries[i].purchase;
    m_deliveries.erase(m_deliveries.begin() + static_cast<std::ptrdiff_t>(i));
    m_buying = false;
    if (m_listener) m_listener->ProcessPurchase(purchase.productId, purchase.transactionId);
  }
  if (m_restoreTimeLeft >= 0) {
    m_restoreTimeLeft -= deltaTime;
    if (m_restoreTimeLeft <= 0) FinishRestore();
  }
}

std::string LocalStore::NewTransactionId() {
  // Unique across the copies that share the folder: the owner names the process and the store,
  // the counter the purchase within it; the clock and a random part keep ids of a later
  // process that got the same process id apart.
  static std::random_device entropy;
  char salt[9];
  std::snprintf(salt, sizeof salt, "%08x", static_cast<unsigned>(entropy()));
  return "local-" + std::to_string(m_clock.NowMilliseconds()) + "-" + m_owner + "-" +
         std::to_string(++m_transactionCounter) + "-" + salt;
}

}  // namespace engine
