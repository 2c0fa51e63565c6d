#pragma once
// The store: coins for a rewarded ad in the first row, then the four coin packs bought with
// real money through the purchase service.
#include <vector>

#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class StoreDialog : public Dialog {
 public:
  static constexpr int kRows = 5;
  // How far the packs move up when the ad row goes.
  static constexpr float kAdRowHeight = 160;

  engine::ObjectRef m_closeButton;
  bool m_adBackHided = false;
  // The rows' buy buttons, row 1 (the ad) first.
  std::vector<engine::ObjectRef> m_buyButtons;

  void Awake() override;
  const char* TypeName() const override { return "StoreDialog"; }
  // The back key presses the close button.
  engine::SceneObject* BackKeyButton() const override { return m_closeButton.Get(); }

  void Init();
  void InitButtons();
  // The ad row's caption and the packs' prices (the store's, once it has connected).
  void SetCostTextOnButtons();
  // Removes the ad row when no rewarded ad is ready; only looked at when the store opens.
  void CheckIfAdAvailable();
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;
};
