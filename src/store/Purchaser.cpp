/*
 * Carries a purchase from the buy button into the player's profile and back to the store as a
 * confirmation. InitializePurchasing registers this object with the purchase service, whose
 * callbacks then bring prices, deliveries, failures and restore results. A delivery is first
 * granted in the profile, then saved, and confirmed to the service last; one that cannot be saved
 * yet waits in m_awaitingSave until Update sees the preferences written. The ids of credited
 * transactions are kept in a profile flag, so an id found there is not paid again.
 */
#include "store/Purchaser.h"

#include <algorithm>

#include "dialogs/Dialog.h"
#include "dialogs/DialogHost.h"
#include "dialogs/DialogTypes.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/text/TextFields.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"
#include "store/StoreCatalogue.h"
#include "store/StoreDialog.h"
#include "store/catalogue/NoAdsPack.h"

namespace {

// The flag holds the ids joined by semicolons: "a1;b2" gives a1 and b2. Empty pieces are dropped,
// so a flag without ids gives an empty list rather than one empty id.
std::vector<std::string> CreditedIds(const User& user) {
  std::vector<std::string> ids;
  const std::string list = user.GetFlag(Purchaser::kCreditedFlag);
  for (const std::string_view id : engine::text::Split(list, ';'))
    if (!id.empty()) ids.emplace_back(id);
  return ids;
}

}  // namespace

Purchaser::~Purchaser() { OnDestroy(); }

// Clearing m_service makes a second call do nothing, as when the destructor runs after an explicit
// OnDestroy.
void Purchaser::OnDestroy() {
  if (m_service) m_service->Detach(this);
  m_service = nullptr;
}

void Purchaser::InitializePurchasing() {
  engine::IPurchaseService& service = engine::Engine::Get().Purchases();
  // A connected service keeps its registration; until then a further call initializes it again
  // with this same listener.
  if (m_service && m_service->IsConnected()) return;
  m_service = &service;
  std::vector<std::string> ids;
  for (const RealPurchase& pack : Globals::gRealPurchases) ids.push_back(pack.m_sku);
  // Coin packs go into the first list and the no-ads pack, which the player keeps, into the
  // second. That one stays empty while the catalogue has no sku for the pack.
  std::vector<std::string> kept;
  if (const std::string& noAds = NoAdsPack::Catalogue().m_sku; !noAds.empty()) kept.push_back(noAds);
  service.Initialize(ids, kept, this);
}

void Purchaser::Update() {
  if (m_awaitingSave.empty() || !m_service) return;
  const engine::IPreferences& prefs = engine::Engine::Get().Preferences();
  // An unsaved change may be the very credit a waiting id stands for, so a pending save holds the
  // confirmations back just as a failing one does. The credits share these preferences, so one
  // fully saved state releases the whole list.
  if (prefs.SaveFailing() || prefs.HasUnsavedChanges()) return;
  for (const std::string& transactionId : m_awaitingSave) {
    engine::Log("ProcessPurchase: " + transactionId + " is saved now, confirmed to the store");
    m_service->ConfirmPendingPurchase(transactionId);
  }
  m_awaitingSave.clear();
}

// Keeps the credited list from growing with every purchase: an id the service will not deliver
// again needs no guarding. With "a;b;c" stored and only b still deliverable, the flag becomes "b".
void Purchaser::ForgetSettledIds() {
  User* user = RootProfile();
  if (!user || !m_service) return;
  std::vector<std::string> ids = CreditedIds(*user);
  const std::size_t before = ids.size();
  std::erase_if(ids, [&](const std::string& id) { return !m_service->MayDeliverAgain(id); });
  if (ids.size() == before) return;
  std::string list;
  for (const std::string& id : ids) list += (list.empty() ? "" : ";") + id;
  user->SetFlag(kCreditedFlag, list);
}

void Purchaser::OnInitialized(const std::vector<engine::StoreProduct>& products) {
  Globals::gRealPurchasesWasInitialized = true;
  // Before the store delivers what is still pending: every id it may deliver stays known.
  ForgetSettledIds();
  for (const engine::StoreProduct& product : products) {
    RealPurchase* pack = StoreCatalogue::GetRealPurchaseBySKU(product.id);
    if (!pack) continue;  // logged by the lookup
    pack->m_priceStr = product.localizedPriceString;
    pack->m_isoCurrencyCode = product.isoCurrencyCode;
    pack->m_isoPrice = product.localizedPrice;
  }
  IDialogHost* app = Root<IDialogHost>();
  // A store dialog that is already open has to be told about the prices just filled in.
  if (auto* store = app ? dynamic_cast<StoreDialog*>(app->GetDialog(STORE_DIALOG)) : nullptr)
    store->SetCostTextOnButtons();
}

void Purchaser::OnInitializeFailed(const std::string& reason) {
  CommonFunctions::myassert(false, "OnInitializeFailed InitializationFailureReason:" + reason);
}

void Purchaser::BuyConsumable(const std::string& productId) { Buy(productId); }

void Purchaser::BuyNoAdsPack() {
  if (OwnsNoAdsPack()) {
    engine::Log("BuyProductID: the no-ads pack is the player's already, not bought again");
    return;
  }
  Buy(NoAdsPack::Catalogue().m_sku);
}

void Purchaser::RestorePurchases() {
  IDialogHost* app = Root<IDialogHost>();
  if (!Globals::gRealPurchasesWasInitialized || !m_service) {
    if (app) app->CreateInfoDialog(TextIds::kNoConnectionHeader, TextIds::kNoStoreConnection);
    return;
  }
  // A wait dialog that is up and not closing stands for a running purchase or restore; one already
  // on its way out does not block.
  if (Dialog* wait = app ? app->GetDialog(WAIT_DIALOG) : nullptr; wait && !wait->IsOnClose()) {
    engine::Log("RestorePurchases: a purchase is running, not restoring now");
    return;
  }
  if (app) app->StartWaitDialog();
  engine::Log("RestorePurchases: asking the store for the owned purchases");
  m_service->RestorePurchases();
}

void Purchaser::Buy(const std::string& productId) {
  IDialogHost* app = Root<IDialogHost>();
  if (!Globals::gRealPurchasesWasInitialized) {
    if (app) app->StartNoInternetDialogIfNeed();
    return;
  }
  if (!CommonFunctions::myassert(m_service != nullptr, "BuyProductID FAIL. Not initialized.")) return;
  // One purchase at a time: the buttons are blocked while the wait dialog is up.
  if (Dialog* wait = app ? app->GetDialog(WAIT_DIALOG) : nullptr; wait && !wait->IsOnClose()) {
    engine::Log("BuyProductID: a purchase is already running, '" + productId + "' is not started");
    return;
  }
  const engine::StoreProduct* product = m_service->FindProduct(productId);
  if (!CommonFunctions::myassert(
          product && product->availableToPurchase,
          "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"))
    return;
  // Raised only after the checks above, because their early returns would leave it on screen.
  // ProcessPurchase or OnPurchaseFailed takes it down when the service answers.
  if (app) app->StartWaitDialog();
  engine::Log("Purchasing product asychronously: '" + productId + "'");
  m_service->Buy(productId);
}

// Returning without a confirmation leaves the purchase with the store, which is how a delivery
// that could not be granted gets another chance.
void Purchaser::ProcessPurchase(const std::string& productId, const std::string& transactionId) {
  IDialogHost* app = Root<IDialogHost>();
  if (app) app->CloseWaitDialog();
  engine::Log("ProcessPurchase: PASS. Product: '" + productId + "'");
  const std::string& noAds = NoAdsPack::Catalogue().m_sku;
  if (!noAds.empty() && productId == noAds) {
    // Pays no coins, so it needs no record of its transaction: granting it twice is harmless.
    if (!GrantNoAdsPack()) return;
  } else if (WasCredited(transactionId)) {
    // No return here: the coins are already paid, but the store still needs its confirmation, so a
    // repeated delivery goes through the same save check as a new one.
    engine::Log("ProcessPurchase: " + transactionId + " was credited before, not again");
  } else if (!WasRealPurchase(productId, transactionId)) {
    // Not confirmed: the store delivers it again on the next start.
    return;
  }
  // Confirmed only once the coins are on disk; with saving failing (a full disk) the store
  // keeps the purchase and delivers it again at the next start.
  if (engine::Engine::Get().Preferences().SaveFailing()) {
    engine::LogWarning("ProcessPurchase: " + transactionId + " stays with the store until the profile can be saved");
    // The store may deliver an id again while it still waits; listing it once makes Update confirm
    // it once.
    if (std::find(m_awaitingSave.begin(), m_awaitingSave.end(), transactionId) == m_awaitingSave.end())
      m_awaitingSave.push_back(transactionId);
    return;
  }
  if (m_service) m_service->ConfirmPendingPurchase(transactionId);
}

void Purchaser::OnPurchaseFailed(const std::string& productId, engine::PurchaseFailureReason reason) {
  IDialogHost* app = Root<IDialogHost>();
  // This has to come before the restore at the end, since RestorePurchases returns early while a
  // wait dialog is up and not closing.
  if (app) app->CloseWaitDialog();
  engine::Log("OnPurchaseFailed: FAIL. Product: '" + productId +
              "', PurchaseFailureReason: " + engine::PurchaseFailureReasonName(reason));
  // The player pressed buy and was not charged: a silent failure would look like a lost pack.
  if (reason == engine::PurchaseFailureReason::CannotRecord && app)
    app->CreateInfoDialog(TextIds::kPurchaseNotRecordedHeader, TextIds::kPurchaseNotRecorded);
  // The store knows the pack as the player's (bought on another device, or before the profile
  // was lost): it is restored rather than refused.
  if (reason == engine::PurchaseFailureReason::ProductAlreadyOwned) RestorePurchases();
}

// A failure shows the no-connection notice whatever the count; a success with restored at 0 says
// that there was nothing to restore.
void Purchaser::OnPurchasesRestored(bool succeeded, int restored) {
  IDialogHost* app = Root<IDialogHost>();
  if (app) app->CloseWaitDialog();
  engine::Log("RestorePurchases: " +
              std::string(succeeded ? "done, " + std::to_string(restored) + " restored" : "FAIL"));
  if (!app) return;
  if (!succeeded)
    app->CreateInfoDialog(TextIds::kNoConnectionHeader, TextIds::kNoStoreConnection);
  else
    app->CreateInfoDialog(TextIds::kRestorePurchases,
                          restored > 0 ? TextIds::kPurchasesRestored : TextIds::kNothingToRestore);
}

// Without a profile the pack counts as not owned.
bool Purchaser::OwnsNoAdsPack() {
  const User* user = RootProfile();
  return user && user->GetFlag(NoAdsPack::kProfileFlag) == "yes";
}

// False comes back only when there is no profile, and ProcessPurchase then leaves the pack
// unconfirmed. A pack granted before returns true, so that a restored or repeated delivery is
// still confirmed.
bool Purchaser::GrantNoAdsPack() {
  IDialogHost* app = Root<IDialogHost>();
  User* user = RootProfile();
  if (!user) {
    CommonFunctions::myassert(false, "the no-ads pack arrived before the profile exists; it stays with the store");
    return false;
  }
  if (OwnsNoAdsPack()) {
    engine::Log("ProcessPurchase: the no-ads pack was granted before");
    return true;
  }
  user->SetFlag(NoAdsPack::kProfileFlag, "yes");
  // On disk before the store hears that the purchase is done.
  user->Save(false);
  engine::Log("ProcessPurchase: no forced ads from now on");
  if (auto* store = app ? dynamic_cast<StoreDialog*>(app->GetDialog(STORE_DIALOG)) : nullptr) store->ShowNoAdsPack();
  return true;
}

// Without a profile the answer is false too; the delivery then goes on to WasRealPurchase, which
// turns it down for the same reason.
bool Purchaser::WasCredited(const std::string& transactionId) {
  const User* user = RootProfile();
  if (!user || transactionId.empty()) return false;
  const std::vector<std::string> ids = CreditedIds(*user);
  return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

// The result tells ProcessPurchase whether it may go on to the confirmation, not whether coins
// were paid: it is false without a profile, but true for a sku the catalogue does not know.
bool Purchaser::WasRealPurchase(const std::string& purchaseName, const std::string& transactionId) {
  IDialogHost* app = Root<IDialogHost>();
  User* user = RootProfile();
  if (!CommonFunctions::myassert(user != nullptr,
                                 "a purchase arrived before the profile exists; it stays with the store"))
    return false;
  const RealPurchase* pack = StoreCatalogue::GetRealPurchaseBySKU(purchaseName);
  if (!pack) return true;  // nothing to credit; the store may forget it
  if (Dialog* store = app ? app->GetDialog(STORE_DIALOG) : nullptr) store->Close();
  if (!transactionId.empty()) {
    // The id is put in the flag before the Save below, so that it is written along with the coins
    // it stands for. Were it written later and lost, the next delivery would pay the pack again.
    // With "a1" stored and b2 arriving, the flag becomes "a1;b2".
    std::vector<std::string> ids = CreditedIds(*user);
    ids.push_back(transactionId);
    std::string list;
    for (const std::string& id : ids) list += (list.empty() ? "" : ";") + id;
    user->SetFlag(kCreditedFlag, list);
  }
  user->AddCoins(pack->m_count);
  user->SetFlag("was_purchase", "yes");
  // On disk before the store hears that the purchase is done.
  user->Save(false);
  return true;
}
