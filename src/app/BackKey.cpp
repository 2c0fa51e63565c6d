#include "app/BackKey.h"

#include <algorithm>

#include "app/GameApp.h"
#include "boards/MapBoard.h"
#include "consent/UserConsentController.h"
#include "dialogs/Dialog.h"
#include "gameplay/GameBoard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Components.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

namespace {

bool BackKeyPressedThisFrame() {
  const auto& keys = engine::Engine::Get().GetInput().KeysPressed();
  return std::find(keys.begin(), keys.end(), engine::Key::Escape) != keys.end();
}

bool ConsentAwaited(const GameApp& app) {
  const MapBoard* map = app.m_mapBoard.Get();
  const UserConsentController* consent = map ? map->_userConsentController.Get() : nullptr;
  if (!consent) consent = UserConsentController::Instance;
  return consent && consent->IsAwaitingConsent();
}

// The dialog in front, the last one opened; nullptr while any listed dialog is sliding out.
Dialog* FrontDialog(const GameApp& app) {
  for (const auto& ref : app.m_dialogs)
    if (const Dialog* dialog = ref.Get(); !dialog || dialog->IsOnClose()) return nullptr;
  return app.m_dialogs.back().Get();
}

// The start screen may quit when it is settled: its HUD shown, no press or play pending.
bool StartScreenSettled(const MapBoard& map) {
  const engine::SceneObject* play = map.m_buttonPlay.Get();
  return map.m_boardActive && map.m_ignoreInputTimeLeft <= 0 && !map.IsDelayedButtonPressPending() &&
         (!play || play->ActiveInHierarchy());
}

}  // namespace

void BackKey::Update(GameApp& app, float deltaTime) {
  if (m_settleTimeLeft > 0) m_settleTimeLeft -= deltaTime;
  if (m_quitArmedTimeLeft > 0) {
    m_quitArmedTimeLeft -= deltaTime;
    if (m_quitArmedTimeLeft <= 0) HidePressAgainNotice();
  }
  if (BackKeyPressedThisFrame()) Press(app);
}

void BackKey::ShowPressAgainNotice(GameApp& app) {
  engine::Scene& scene = engine::Engine::Get().GetScene();
  engine::SceneObject* notice = m_notice.Get();
  if (!notice) {
    // A dark pill low on the screen, over everything, that takes no touches.
    notice = scene.CreateObject(kNoticeName);
    auto& canvas = notice->AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingLayerName = "DialogsLayer";
    const float s = Globals::gNeedHudScale;
    notice->SetRectSize({720 * s, 100 * s});
    notice->localPosition = {0, static_cast<float>(-Globals::gGameHeight / 2) + 130 * s, 0};
    auto& pill = notice->AddComponent<engine::Image>();
    pill.sprite = "sprites/counter_pill";
    pill.color = {0.24f, 0.17f, 0.15f, 0.92f};
    pill.raycastTarget = false;
    engine::SceneObject* label = scene.CreateObject("text", notice);
    label->SetRectSize({660 * s, 80 * s});
    auto& text = label->AddComponent<engine::Text>();
    text.color = engine::Color::White();
    text.bestFit = true;
    text.bestFitMinSize = static_cast<int>(18 * s);
    text.bestFitMaxSize = static_cast<int>(42 * s);
    text.fontSize = text.bestFitMaxSize;
    m_notice = notice;
  }
  if (engine::SceneObject* label = notice->FindChild("text"))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = app.GetGameText(kPressAgainTextId);
  notice->SetActive(true);
}

void BackKey::HidePressAgainNotice() {
  if (engine::SceneObject* notice = m_notice.Get()) notice->SetActive(false);
}

BackKey::Outcome BackKey::Press(GameApp& app) {
  if (m_settleTimeLeft > 0 || ConsentAwaited(app) || CommonFunctions::IsPlatformScreenShown()) return Outcome::Ignored;
  if (!app.m_dialogs.empty()) {
    // A press that goes elsewhere is not the second press that quits.
    m_quitArmedTimeLeft = 0;
    HidePressAgainNotice();
    // A dialog still sliding out counts as a transition; one without a close button must be
    // answered (the win dialog, the wait indicator).
    Dialog* front = FrontDialog(app);
    return front && front->PressBackKey() ? Outcome::PressedDialogButton : Outcome::Ignored;
  }
  GameBoard* level = app.m_gameBoard.Get();
  MapBoard* map = app.m_mapBoard.Get();
  if (level && level->m_boardActive) {
    m_quitArmedTimeLeft = 0;
    HidePressAgainNotice();
    // The square hint waiting for its square is the step back from the level.
    if (level->CancelSquareHint()) return Outcome::CancelledSquareHint;
    if (!map || !level->CanLeaveByBackKey()) return Outcome::Ignored;
    // Stored exactly as when the app loses the focus: playing on resumes the level.
    app.StoreUnfinishedLevelProgress();
    level->LeaveLevelForStartScreen(*map);
    m_settleTimeLeft = kSettleTime;
    engine::Log("back key: level " + std::to_string(level->LevelId()) + " left for the start screen");
    return Outcome::LeftLevel;
  }
  if (!map || !StartScreenSettled(*map)) return Outcome::Ignored;
  if (m_quitArmedTimeLeft <= 0) {
    // As phones do: a single press, easily made by mistake, does not end the game.
    m_quitArmedTimeLeft = kSecondPressTime;
    ShowPressAgainNotice(app);
    return Outcome::AskedToPressAgain;
  }
  HidePressAgainNotice();
  engine::Log("back key: quitting from the start screen");
  if (app.m_user) app.m_user->Save(false);
  engine::Engine::Get().RequestQuit();
  return Outcome::Quit;
}
