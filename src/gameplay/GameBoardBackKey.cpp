// The back key on the level screen: the player leaves an unfinished level for the start
// screen; its progress, stored by the caller as on a focus loss, resumes it next time.
#include "boards/MapBoard.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenHandle.h"

namespace {

// The grid slides out (HideCrossword: its squares staggered, then their flight); it is
// destroyed once it has gone.
constexpr float kGridGoneAfter = LevelScreenLayout::kGridSlideOutSpread + LevelScreenLayout::kGridSlideOutTime + 0.2f;

}  // namespace

bool GameBoard::CanLeaveByBackKey() const {
  return m_boardActive && !m_gameplayFinished && m_symbolCellsWasShown && m_ignoreInputTimeLeft <= 0 &&
         !IsDelayedButtonPressPending() && m_activeUserCrosswordWords != nullptr;
}

void GameBoard::LeaveLevelForStartScreen(BaseBoard& startScreen) {
  ClearWord(false);
  EndTutorialHandEarly();
  HideTutorialTextLabel();
  // The level's own delayed steps (the tutorial label, a hint's check) must not act later.
  for (engine::TweenHandle& call : m_levelCalls) call.Cancel();
  m_levelCalls.clear();
  HideSymbolCells();
  HideCrossword();
  // The grid leaves on its own; the next level builds a new one.
  if (engine::SceneObject* grid = m_playerCrosswordVisualization.Get()) DestroyLater(grid, kGridGoneAfter);
  m_playerCrosswordVisualization = {};
  m_allCreatedCells.clear();
  m_boardActive = false;
  HideGameHud(true, false);
  startScreen.m_boardActive = true;
  startScreen.ShowMapHud();
  // The fox speaks of the level waiting (when play resumes it), not of the last one won.
  if (auto* map = dynamic_cast<MapBoard*>(&startScreen)) map->SetPhraseForTheNextLevel();
}
