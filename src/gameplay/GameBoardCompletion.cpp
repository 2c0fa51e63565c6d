// The end of a level: input closes, the ring and the grid slide out, the chest flies up, the
// win dialog opens and the level is recorded as completed. A tap hurries the waits.
#include "boards/BoardLayout.h"
#include "boards/Cell.h"
#include "boards/CrosswordWordCell.h"
#include "dialogs/DialogHost.h"
#include "dialogs/WinDialog.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "gameplay/WinCountdown.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenTimer.h"
#include "platform/ui/Components.h"
#include "profile/CalmMotion.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "shared/RootService.h"

using engine::Engine;
using engine::SceneObject;
using engine::Vec3;

using namespace LevelScreenLayout;

namespace {

// Fades the alpha of a colour from 1 to 0, keeping the colour it has now.
template <class Component>
void FadeOut(SceneObject* owner, Component* component, float delay) {
  if (!owner || !component) return;
  // The colour is captured once, so each step changes only the alpha and the tint stays as it was
  // when the fade was set up.
  const engine::Color color = component->color;
  Engine::Get()
      .Tweens()
      .Value(owner, 1, 0, kGridFadeOutTime,
             [target = engine::Ref<Component>(component), color](float alpha) {
               // The component is looked up again at each step, since it may be destroyed while
               // the fade or its delay is still running.
               if (Component* c = target.Get()) c->color = color.WithAlpha(alpha);
             })
      .SetDelay(delay);
}

}  // namespace

// Starts the win sequence if the last word is open. addVisualDelay pushes back the whole sequence,
// so the letters or words just opened can finish their reveal before the board leaves.
void GameBoard::CheckCrosswordFullyOpened(float addVisualDelay) {
  // Once finished the sequence runs once; later checks change nothing.
  if (m_gameplayFinished || !IsCrosswordFullyOpened()) return;
  m_gameplayFinished = true;
  // The lock is only ever lengthened: with 3 seconds left and 2 needed, it stays at 3.
  if (m_ignoreInputTimeLeft < addVisualDelay + kWinInputLockTime)
    m_ignoreInputTimeLeft = addVisualDelay + kWinInputLockTime;
  auto& tweens = Engine::Get().Tweens();
  // Both slide-outs are kept in m_levelCalls so they can be cancelled together with the level's
  // other delayed steps.
  m_levelCalls.push_back(tweens.DelayedCall(Owner(), addVisualDelay + kWinHideBoardDelay, [this] {
    HideTutorialTextLabel();
    HideSymbolCells();
    HideGameboardCircle();
    PlayBoardSound("start_board");
  }));
  m_levelCalls.push_back(
      tweens.DelayedCall(Owner(), addVisualDelay + kWinHideCrosswordDelay, [this] { HideCrossword(); }));
  // Starts the first of two countdowns. When it runs out the chest flies and sets the second one,
  // which opens the win dialog.
  m_timeToStartChestFlyToWinDialog = addVisualDelay + kWinChestFlyDelay;
  const int crosswordWords = static_cast<int>(m_activeUserCrosswordWords->size());
  // The counts are taken here, while the crossword is still held; it is dropped once the win
  // dialog has been created.
  Globals::gLastPassedLevelInfo.Init(crosswordWords, GetCollectedNotInCrosswordWordsCount(), GetBonusWordsOnOffer());
}

// Sends the ring's cells and the hint and shuffle buttons below the bottom edge. Both a won level
// and leaving by the back key use it. The cells are destroyed on arrival, while the buttons are
// only moved and remain for later use.
void GameBoard::HideSymbolCells() {
  auto& tweens = Engine::Get().Tweens();
  const float halfHeight = static_cast<float>(Globals::gGameHeight / 2);
  for (std::size_t i = 0; i < m_cells.size(); ++i) {
    Cell* cell = m_cells[i].Get();
    if (!cell) continue;
    tweens.MoveLocal(cell->Owner(), {0, -halfHeight - kCellsSlideOutDepth, 0}, kCellSlideOutTime)
        .SetEase(engine::Ease::InOutBack)
        .SetDelay(kCellSlideOutStagger * static_cast<float>(i))
        .OnComplete(engine::DestroyWhenCalled(cell->Owner()));
  }
  // The list is emptied at once although the cells are still flying; each destroys itself when its
  // own tween ends, so nothing here needs to track them any more.
  m_cells.clear();
  if (SceneObject* hint = m_buttonHint.Get()) {
    // Only the height changes: x and z come from the stored layout place, not from wherever the
    // button happens to be now.
    const Vec3 stored = StoredPosition("button_hint");
    tweens.MoveLocal(hint, {stored.x, -halfHeight - kHudSlideOutDepth, stored.z}, kHudSlideOutTime);
  }
  if (SceneObject* squareHint = m_buttonSquareHint.Get()) {
    const Vec3 stored = StoredPosition("button_square_hint");
    tweens.MoveLocal(squareHint, {stored.x, -halfHeight - kHudSlideOutDepth, stored.z}, kHudSlideOutTime);
  }
  if (SceneObject* shuffle = m_buttonShuffle.Get()) {
    const Vec3 stored = StoredPosition("button_shuffle");
    tweens.MoveLocal(shuffle, {stored.x, -halfHeight - kHudSlideOutDepth, stored.z}, kHudSlideOutTime)
        .SetDelay(kShuffleSlideOutDelay);
  }
}

// Drops the squares and their shadows below the screen one after another, fading them on the way.
// It destroys nothing and keeps m_allCreatedCells; removing the grid is left to the callers' later
// steps.
void GameBoard::HideCrossword() {
  m_levelInfo.Hide(true);
  auto& tweens = Engine::Get().Tweens();
  const float squares = static_cast<float>(m_allCreatedCells.size());
  const float bottom = static_cast<float>(-(Globals::gGameHeight / 2) - kGridOffscreenMargin);
  for (std::size_t i = 0; i < m_allCreatedCells.size(); ++i) {
    // Divides a fixed spread among the squares, so a large grid takes no longer to start leaving
    // than a small one. With ten squares, the sixth waits half the spread and the last nine tenths
    // of it. An empty grid never reaches this division.
    const float delay = kGridSlideOutSpread / squares * static_cast<float>(i);
    SceneObject* square = m_allCreatedCells[i]->m_object.Get();
    SceneObject* shadow = m_allCreatedCells[i]->m_shadowObject.Get();
    if (square) {
      const Vec3 p = square->WorldPosition();
      tweens.MoveWorld(square, {p.x, bottom, p.z}, kGridSlideOutTime).SetEase(engine::Ease::InOutQuart).SetDelay(delay);
      // Both backs are faded, so the square disappears whether it was open or closed.
      for (const char* child : {"back_opened", "back_closed"})
        if (SceneObject* back = square->FindChild(child))
          FadeOut(square, back->GetComponent<engine::Image>(), delay + kGridFadeOutDelay);
      if (SceneObject* text = square->FindChild("text"))
        FadeOut(square, text->GetComponent<engine::Text>(), delay + kGridFadeOutDelay);
    }
    if (shadow) {
      const Vec3 p = shadow->WorldPosition();
      tweens.MoveWorld(shadow, {p.x, bottom, p.z}, kGridSlideOutTime)
          .SetEase(engine::Ease::InOutQuart)
          .SetDelay(delay + kGridShadowLag);
      FadeOut(shadow, shadow->GetComponent<engine::Image>(), delay + kGridFadeOutDelay);
    }
  }
}

// Moves the chest icon onto the dialogs layer and flies it along a curve to its place on the win
// dialog, where its opening animation and particles start.
void GameBoard::StartFlyChestToWinDialog() {
  PlayBoardSound("chest_open");
  SceneObject* chest = m_chestIcon.Get();
  SceneObject* layer = m_dialogsLayer.Get();
  if (SceneObject* button = m_chestButton.Get()) {
    const Vec3 stored = StoredPosition("chest_button");
    // The button is put straight above the top edge, without a tween.
    button->localPosition = {stored.x, static_cast<float>(Globals::gGameHeight / 2 + BoardLayout::kHudHiddenMargin),
                             stored.z};
  }
  if (chest && layer) {
    if (auto* canvas = chest->GetComponent<engine::Canvas>()) {
      // The scene's "DialogsLayer" sorting layer lies above the dialogs: the chest stays in
      // front of the win dialog that opens under it.
      canvas->overrideSorting = true;
      canvas->sortingLayerName = "DialogsLayer";
    }
    // Must come before the curve is built, because the curve starts from the chest's local
    // position and its end is given in the layer's coordinates.
    chest->SetParent(layer, true);
    const float dialogScale = Globals::gNeedDlgLayerScale;
    const auto local = CommonFunctions::BuildFlyCurve(
        chest->localPosition, {kChestTargetX * dialogScale, kChestTargetY * dialogScale, 0},
        BoardLayout::kFlightBendAngle, BoardLayout::kFlightBendShare, BoardLayout::kFlightBendCentreDivider);
    std::array<Vec3, 4> path;
    // The curve was computed in the layer's local space, while the tween moves the chest through
    // world points.
    for (std::size_t i = 0; i < path.size(); ++i) path[i] = layer->TransformPoint(local[i]);
    Engine::Get()
        .Tweens()
        .MoveBezier(chest, path, CalmMotion::Flight(kChestFlightTime))
        .OnComplete([ref = engine::ObjectRef(chest)] {
          // Resolved on arrival, since the chest may have been destroyed during the flight.
          SceneObject* arrived = ref.Get();
          if (!arrived) return;
          engine::Animator::SetTriggerInTree(arrived, "open");
          CommonFunctions::PlayAllParticleSystems(arrived);
        });
  }
  // Set even when the chest or the layer is absent, so the win dialog does not depend on the
  // flight.
  m_timeToCreateWinDialog = kWinDialogAfterChestFlight;
}

void GameBoard::UpdateTimeStartChestFlyToWinDialog() {
  if (TickWinCountdown(m_timeToStartChestFlyToWinDialog, Engine::Get().DeltaTime(), m_winDialogShouldBeAccelerated))
    StartFlyChestToWinDialog();
}

// Ends the win sequence: opens the dialog, hands it a side level's reward and title, and records a
// numbered level as completed.
void GameBoard::UpdateTimeToCreateWinDialog() {
  if (!TickWinCountdown(m_timeToCreateWinDialog, Engine::Get().DeltaTime(), m_winDialogShouldBeAccelerated)) return;
  // Must be counted before the crossword is released below: without a crossword IsCrosswordWord is
  // false for every word, so all collected words would count as bonus words.
  const int bonusWords = GetCollectedNotInCrosswordWordsCount();
  IDialogHost* app = Root<IDialogHost>();
  // A side level's owner records its win first (and keeps what it owes through a kill).
  const int sideReward = m_sideLevel && m_sideLevel->m_onWon ? m_sideLevel->m_onWon() : 0;
  WinDialog* dialog = app ? app->CreateWinDialog(bonusWords) : nullptr;
  if (dialog && m_sideLevel) {
    dialog->UseLevelReward(sideReward, m_sideLevel->m_onRewardPaid);
    if (!m_sideLevel->m_winTitle.empty()) dialog->UseTitle(m_sideLevel->m_winTitle);
  }
  if (dialog)
    engine::Log("level " + ProgressId() + " won: win dialog opened with " + std::to_string(bonusWords) +
                " bonus words, " + std::to_string(dialog->m_coinsRewardCount) + " coins");
  else
    CommonFunctions::myassert(false, "level " + ProgressId() + " won but no win dialog opened");
  // Only numbered levels advance the profile here; a side level has reported its win through
  // m_onWon. This happens even if no dialog opened.
  if (User* user = RootProfile(); user && !m_sideLevel) user->LevelCompleted(m_levelId);
  // From here no level is being played: the bonus list no longer opens and the back key cannot
  // leave.
  m_activeUserCrosswordWords.reset();
}

// Takes effect only while one of the two countdowns is running, so a tap at another time does not
// hurry a later win.
void GameBoard::AccelerateWinDialog() {
  if (m_timeToStartChestFlyToWinDialog > 0 || m_timeToCreateWinDialog > 0) m_winDialogShouldBeAccelerated = true;
}

void GameBoard::StartChestDropCoinsAnim() { engine::Animator::SetTriggerInTree(m_chestIcon.Get(), "drop_coins"); }

// Besides the base HUD, ends a waiting square hint and removes the level line and the grid at
// once, without a slide.
void GameBoard::HideGameHud(bool smooth, bool fromWinDialog) {
  BaseBoard::HideGameHud(smooth, fromWinDialog);
  CancelSquareHint();
  m_levelInfo.Hide(false);
  m_allCreatedCells.clear();
  // LeaveLevelForStartScreen empties this reference before calling here, so its grid can finish
  // sliding out instead of being destroyed now.
  if (SceneObject* grid = m_playerCrosswordVisualization.Get()) Engine::Get().GetScene().Destroy(grid);
}
