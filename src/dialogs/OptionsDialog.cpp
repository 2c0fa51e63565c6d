/*
 * Runs the settings window: it wires the template's buttons, fills in the texts and turns presses
 * into profile changes or further dialogs. The switch states live in the User that RootProfile
 * returns, not here, so a press changes the User first and a Visualize method then reads it back
 * and redraws. Init has to come before any press, since HandleDelayedButtonPress recognises a
 * button by comparing it with the references Init stored.
 */
#include "dialogs/OptionsDialog.h"

#include "consent/UserConsentController.h"
#include "dialogs/DialogHost.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/Purchases.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;

namespace {

// A missing button is passed over in silence, while a button without its overlay is reported and
// otherwise left alone.
void ShowOverlay(const engine::ObjectRef& button, bool visible) {
  SceneObject* overlay = button ? button->FindChild("disabled_obj") : nullptr;
  if (!button) return;
  if (CommonFunctions::myassert(overlay != nullptr, "OptionsDialog: a switch has no disabled_obj"))
    overlay->SetActive(visible);
}

}  // namespace

void OptionsDialog::Awake() { m_dialogType = OPTIONS_DIALOG; }

void OptionsDialog::Init() {
  m_closeButton = WireButton("back/button_close");
  m_moreGamesButton = WireButton("back/button_more_games");
  m_musicButton = WireButton("back/button_music");
  m_soundsButton = WireButton("back/button_sounds");
  m_privacyButton = WireButton("back/button_privacy");
  m_restoreButton = WireButton("back/button_restore");
  if (m_moreGamesButton) CommonFunctions::SetButtonText(m_moreGamesButton.Get(), GameText(TextIds::kMoreGames), 0);
  if (m_privacyButton) CommonFunctions::SetButtonText(m_privacyButton.Get(), GameText(TextIds::kPrivacy), 0);
  if (m_restoreButton) CommonFunctions::SetButtonText(m_restoreButton.Get(), GameText(TextIds::kRestorePurchases), 0);
  // Has to follow the wiring above: with the two references still empty, ShowOverlay would return
  // without touching either overlay.
  VisualizeDisabledSoundMusic();

  SceneObject* version = Owner()->FindPath("back/app_version_text");
  // Stays empty when either the object or its Text is missing; the one check below reports both
  // cases.
  m_appVersionText = version ? version->GetComponent<engine::Text>() : nullptr;
  if (CommonFunctions::myassert(static_cast<bool>(m_appVersionText), "OptionsDialog: no app_version_text"))
    m_appVersionText->text = Engine::Get().applicationVersion;

  SetChildText("back/header", GameText(TextIds::kSettings));

  m_calmMotionButton = WireButton("back/button_calm_motion");
  if (m_calmMotionButton) CommonFunctions::SetButtonText(m_calmMotionButton.Get(), GameText(TextIds::kCalmMotion), 0);
  VisualizeCalmMotion();
}

void OptionsDialog::VisualizeDisabledSoundMusic() {
  const User* user = RootProfile();
  ShowOverlay(m_soundsButton, user && user->m_soundDisabled);
  ShowOverlay(m_musicButton, user && user->m_musicDisabled);
}

// Works the other way round from the overlays: the object shows while the setting is on. With no
// profile this switch reads as off, whereas sound and music then read as on.
void OptionsDialog::VisualizeCalmMotion() {
  if (!m_calmMotionButton) return;
  const User* user = RootProfile();
  SceneObject* on = m_calmMotionButton->FindPath("switch/enabled_obj");
  if (CommonFunctions::myassert(on != nullptr, "OptionsDialog: the calmer-motion switch has no switch/enabled_obj"))
    on->SetActive(user && user->IsCalmMotion());
}

// A null press must stop here: the reference of a missing button also gives null, so the
// comparisons below would take it for that button.
void OptionsDialog::HandleDelayedButtonPress(SceneObject* gameObj) {
  if (!gameObj) return;
  User* user = RootProfile();
  if (gameObj == m_closeButton.Get()) {
    Close();
  } else if (gameObj == m_musicButton.Get()) {
    if (user && user->m_musicDisabled)
      user->EnableMusic();
    else if (user)
      user->DisableMusic();
    VisualizeDisabledSoundMusic();
  } else if (gameObj == m_soundsButton.Get()) {
    if (user && user->m_soundDisabled)
      user->EnableSound();
    else if (user)
      user->DisableSound();
    VisualizeDisabledSoundMusic();
  } else if (gameObj == m_calmMotionButton.Get()) {
    if (user) user->SetCalmMotion(!user->IsCalmMotion());
    VisualizeCalmMotion();
  } else if (gameObj == m_privacyButton.Get()) {
    // The consent question again, so the choice can be changed; it opens above this dialog.
    if (UserConsentController* consent = UserConsentController::Instance)
      consent->ShowDialogAgain();
    else
      CommonFunctions::myassert(false, "OptionsDialog: no consent controller to ask again");
  } else if (gameObj == m_restoreButton.Get()) {
    // The wait dialog and then the answer open above this dialog.
    if (IPurchases* purchases = Root<IPurchases>()) purchases->RestorePurchases();
  } else if (gameObj == m_moreGamesButton.Get() && !m_havePrivacyPolicy) {
    Close();
    // The next dialog slides in once this one has slid out.
    Engine::Get().Tweens().DelayedCall(0.9f, [handle = HostHandle()] {
      // The handle is locked only when the delay ends, so a host that has gone by then gives null
      // and no dialog opens.
      if (const std::shared_ptr<IDialogHost* const> host = handle.lock()) (*host)->CreateMoreGamesDialog();
    });
  }
}
