#include "store/StoreDialog.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Components.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/AdsService.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/Purchases.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"
#include "store/StoreCatalogue.h"
#include "store/catalogue/NoAdsPack.h"

using engine::SceneObject;

void StoreDialog::Awake() { m_dialogType = STORE_DIALOG; }

void StoreDialog::Init() {
  InitButtons();
  SetCostTextOnButtons();
  CheckIfAdAvailable();
  SetChildText("header/text", GameText(10));
}

namespace {

constexpr const char* kNoAdsRow = "back_no_ads";
constexpr engine::Color kOwnedTint{0.62f, 0.72f, 0.66f, 1};

bool OwnsNoAdsPack() {
  const User* user = RootProfile();
  return user && user->GetFlag(NoAdsPack::kProfileFlag) == "yes";
}

}  // namespace

void StoreDialog::ShowNoAdsPack() {
  SceneObject* button = m_noAdsButton.Get();
  if (!button) return;
  const bool owned = OwnsNoAdsPack();
  CommonFunctions::SetButtonText(button, owned ? GameText(TextIds::kNoAdsPackOwned) : NoAdsPack::Catalogue().m_priceStr,
                                 0);
  if (auto* press = button->GetComponent<engine::Button>()) press->interactable = !owned;
  // An owned pack's button is muted: nothing is left to buy there.
  if (auto* image = button->GetComponent<engine::Image>()) image->color = owned ? kOwnedTint : engine::Color::White();
}

void StoreDialog::InitButtons() {
  m_closeButton = WireButton("close_button");
  m_buyButtons.clear();
  for (int i = 1; i <= kRows; ++i) {
    const std::string row = "back_" + std::to_string(i);
    SetChildText(row + "/header_text", GameText(10 + i));
    int coins = Globals::gCoinsAdReward;
    if (i > 1) {
      const RealPurchase* pack = StoreCatalogue::GetRealPurchaseBySKU(StoreCatalogue::RealPurchaseSku(i - 1));
      coins = pack ? pack->m_count : 0;
    }
    SetChildText(row + "/coins_count_back/coins_count_text", CommonFunctions::SeparateDigits(std::to_string(coins)));
    m_buyButtons.emplace_back(WireButton(row + "/buy_button"));
  }
  const std::string row = kNoAdsRow;
  SetChildText(row + "/header_text", GameText(TextIds::kNoAdsPack));
  SetChildText(row + "/description_text", GameText(TextIds::kNoAdsPackDescription));
  m_noAdsButton = WireButton(row + "/buy_button");
}

void StoreDialog::SetCostTextOnButtons() {
  for (std::size_t p = 0; p < m_buyButtons.size(); ++p) {
    SceneObject* button = m_buyButtons[p].Get();
    if (!button) continue;
    std::string text = GameText(16);
    if (p > 0) {
      const RealPurchase* pack =
          StoreCatalogue::GetRealPurchaseBySKU(StoreCatalogue::RealPurchaseSku(static_cast<int>(p)));
      text = pack ? pack->m_priceStr : "";
    }
    CommonFunctions::SetButtonText(button, text, 0);
  }
  ShowNoAdsPack();
}

void StoreDialog::CheckIfAdAvailable() {
  if (m_adBackHided) return;
  const IAdsService* ads = Root<IAdsService>();
  if (ads && ads->IsAdAvailable(false)) return;
  m_adBackHided = true;
  if (SceneObject* adRow = Owner()->FindChild("back_1")) adRow->SetActive(false);
  for (int i = 2; i <= kRows; ++i)
    if (SceneObject* row = Owner()->FindChild("back_" + std::to_string(i))) row->localPosition.y += kAdRowHeight;
  if (SceneObject* row = Owner()->FindChild(kNoAdsRow)) row->localPosition.y += kAdRowHeight;
}

void StoreDialog::HandleDelayedButtonPress(SceneObject* gameObj) {
  if (!gameObj) return;
  if (gameObj == m_closeButton.Get()) {
    Close();
    return;
  }
  if (gameObj == m_noAdsButton.Get()) {
    if (OwnsNoAdsPack()) return;  // never bought twice
    if (IPurchases* purchases = Root<IPurchases>()) purchases->BuyNoAdsPack();
    return;
  }
  int index = -1;
  for (std::size_t i = 0; i < m_buyButtons.size(); ++i)
    if (m_buyButtons[i].Get() == gameObj) index = static_cast<int>(i);
  if (index < 0) return;
  if (index == 0) {
    if (IAdsService* ads = Root<IAdsService>()) ads->StartShowAd(false);
    return;
  }
  if (IPurchases* purchases = Root<IPurchases>()) purchases->BuyConsumable(StoreCatalogue::RealPurchaseSku(index));
}
