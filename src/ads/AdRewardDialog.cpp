/*
 * Shows the coin reward and, on the close press, starts the coin icon flying to the level screen's
 * coins. Init must run before a press is handled, because it stores the close button, the coin and
 * the store flag that HandleDelayedButtonPress reads. A store that is due opens through a delayed
 * call that outlives the press.
 */
#include "ads/AdRewardDialog.h"

#include <string>

#include "boards/BaseBoard.h"
#include "boards/LevelScreen.h"
#include "boards/Screens.h"
#include "dialogs/DialogHost.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"

using engine::SceneObject;

namespace {

engine::Text* TextOf(SceneObject* object) { return object ? object->GetComponent<engine::Text>() : nullptr; }

}  // namespace

void AdRewardDialog::Awake() { m_dialogType = AD_REWARD_DIALOG; }

void AdRewardDialog::Init(bool needStoreAfterClose) {
  m_needStoreAfterClose = needStoreAfterClose;
  m_closeButton = WireButton("back/button_close");
  if (m_closeButton) CommonFunctions::SetButtonText(m_closeButton.Get(), GameText(17), 0);
  SetChildText("back/header", GameText(18));
  SetChildText("back/reward_string", GameText(3));

  SceneObject* label = Owner()->FindPath("back/reward_string");
  SceneObject* count = Owner()->FindPath("back/reward_string_count");
  SetChildText("back/reward_string_count", std::to_string(Globals::gCoinsAdReward));
  engine::Text* labelText = TextOf(label);
  engine::Text* countText = TextOf(count);
  // Half widths are added because each x is taken as a text's centre: a label at 0, 200 wide, and
  // a count 60 wide put the count at 100 + 30 + 10 = 140.
  if (labelText && countText)
    count->localPosition.x =
        label->localPosition.x + labelText->PreferredWidth() / 2 + countText->PreferredWidth() / 2 + 10;
  m_coinObj = Owner()->FindPath("back/coin_icon");
  CommonFunctions::myassert(static_cast<bool>(m_coinObj), "AdRewardDialog: no coin_icon");
  if (SceneObject* coin = m_coinObj.Get(); coin && countText) {
    // Continuing that example, the coin lands at 140 + 30 + 50 = 220.
    coin->localPosition.x = count->localPosition.x + countText->PreferredWidth() / 2 + 50;
    if (auto* canvas = coin->GetComponent<engine::Canvas>()) {
      // Drawn above the dialogs while it flies.
      canvas->overrideSorting = true;
      canvas->sortingLayerName = "DialogsLayer";
    }
  }
}

void AdRewardDialog::HandleDelayedButtonPress(SceneObject* gameObj) {
  // Null is refused first, so an empty m_closeButton cannot match it.
  if (!gameObj || gameObj != m_closeButton.Get()) return;
  const IScreens* screens = Root<IScreens>();
  ILevelScreen* screen = screens ? screens->LevelScreen() : nullptr;
  if (screen && m_coinObj)
    screen->Board().StartFlyCoinIconToCoins(m_coinObj.Get(), Globals::gCoinsAdReward, 1.0f, false);
  Close();
  if (m_needStoreAfterClose && screens) {
    // Tied to the root's object: nothing opens once the root is gone.
    engine::Engine::Get().Tweens().DelayedCall(screens->RootObject(), kStoreAgainDelay, [handle = HostHandle()] {
      // The callback holds a weak handle and not the dialog, so a host gone by then is skipped.
      if (const std::shared_ptr<IDialogHost* const> host = handle.lock()) (*host)->CreateStoreDialog();
    });
  }
}
