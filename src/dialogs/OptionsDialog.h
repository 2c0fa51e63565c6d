#pragma once
// The music and sound switches, the application's version, the way to the more-games dialog and
// restoring purchases.
#include "dialogs/Dialog.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class OptionsDialog : public Dialog {
 public:
  engine::ObjectRef m_closeButton;
  engine::ObjectRef m_moreGamesButton;
  engine::ObjectRef m_musicButton;
  engine::ObjectRef m_soundsButton;
  // The third switch, calmer motion; its "switch/enabled_obj" shows while it is on.
  engine::ObjectRef m_calmMotionButton;
  // Opens the consent question again.
  engine::ObjectRef m_privacyButton;
  // Asks the store to deliver the owned purchases again (the no-ads pack).
  engine::ObjectRef m_restoreButton;
  // While true the more-games button does nothing.
  bool m_havePrivacyPolicy = false;
  // The text element of "back/app_version_text" in the template.
  engine::Ref<engine::Text> m_appVersionText;

  void Awake() override;
  const char* TypeName() const override { return "OptionsDialog"; }
  // The back key presses the close button.
  engine::SceneObject* BackKeyButton() const override { return m_closeButton.Get(); }

  void Init();
  void HandleDelayedButtonPress(engine::SceneObject* gameObj) override;
  // Each switch's crossed-out overlay is visible exactly while the switch is off.
  void VisualizeDisabledSoundMusic();
  void VisualizeCalmMotion();
};
