#pragma once
// Coins for a rewarded ad watched outside the win dialog: they fly to the coin counter when
// the dialog is closed, and the store opens again when this dialog took its place.
#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class AdRewardDialog : public Dialog {
 public:
  // Seconds from the close press to the store opening again.
  static constexpr float kStoreAgainDelay = 1.1f;

  engine::ObjectRef m_closeButton;
  engine::ObjectRef m_coinObj;
  bool m_needStoreAfterClose = false;

  void Awake() override;
  const char* TypeName() const override { return "AdRewardDialog"; }
  // The back key presses the close button.
  engine::SceneObject* BackKeyButton() const override { return m_closeButton.Get(); }

  void Init(bool needStoreAfterClose);
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;
};
