#include "store/StoreDialog.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/GameRoot.h"
#include "shared/Globals.h"
#include "store/StoreCatalogue.h"

using engine::SceneObject;

void StoreDialog::Awake() { m_dialogType = STORE_DIALOG; }

void StoreDialog::Init() {
  InitButtons();
  SetCostTextOnButtons();
  CheckIfAdAvailable();
  SetChildText("header/text", GameText(10));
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
}

void StoreDialog::CheckIfAdAvailable() {
  if (m_adBackHided) return;
  IGameRoot* app = Globals::gGameRoot;
  if (app && app->IsAdAvailable(false)) return;
  m_adBackHided = true;
  if (SceneObject* adRow = Owner()->FindChild("back_1")) adRow->SetActive(false);
  for (int i = 2; i <= kRows; ++i)
    if (SceneObject* row = Owner()->FindChild("back_" + std::to_string(i))) row->localPosition.y += kAdRowHeight;
}

void StoreDialog::HandleDelayedButtonPress(SceneObject* gameObj) {
  if (!gameObj) return;
  if (gameObj == m_closeButton.Get()) {
    Close();
    return;
  }
  int index = -1;
  for (std::size_t i = 0; i < m_buyButtons.size(); ++i)
    if (m_buyButtons[i].Get() == gameObj) index = static_cast<int>(i);
  if (index < 0) return;
  IGameRoot* app = Globals::gGameRoot;
  if (!app) return;
  if (index == 0) {
    app->StartShowAd(false);
    return;
  }
  app->BuyConsumable(StoreCatalogue::RealPurchaseSku(index));
}
