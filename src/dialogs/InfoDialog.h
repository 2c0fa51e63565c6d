#pragma once
// A header and a message, both game-text ids, with a close button.
#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class InfoDialog : public Dialog {
 public:
  engine::ObjectRef m_closeButton;

  void Awake() override;
  const char* TypeName() const override { return "InfoDialog"; }
  // The back key presses the close button.
  engine::SceneObject* BackKeyButton() const override { return m_closeButton.Get(); }

  void Init(int headrerTextId, int textId);
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;
};
