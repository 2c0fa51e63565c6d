#pragma once
// Four other games of the same maker; a game button opens that game's store page.
#include <string>

#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class MoreGamesDialog : public Dialog {
 public:
  engine::ObjectRef m_closeButton;
  engine::ObjectRef m_pindrelButton;
  engine::ObjectRef m_corvaleButton;
  engine::ObjectRef m_corvale2Button;
  engine::ObjectRef m_tessvaneButton;

  void Awake() override;
  const char* TypeName() const override { return "MoreGamesDialog"; }
  // The back key presses the close button.
  engine::SceneObject* BackKeyButton() const override { return m_closeButton.Get(); }

  void Init();
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;
  // The store address of a game button; empty for anything else.
  std::string StoreAddressOf(const engine::SceneObject* button) const;
};
