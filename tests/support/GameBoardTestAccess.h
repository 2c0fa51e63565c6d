#pragma once
// The level screen's inner state that tests check, and the one value they set, which the game
// itself reaches only through play.
#include <memory>
#include <vector>

#include "gameplay/GameBoard.h"

struct GameBoardTestAccess {
  // The trail segments of the word being spelled.
  static const std::vector<engine::ObjectRef>& WordTrail(const GameBoard& board) { return board.m_selectedWordTrail; }
  // The tutorial hand while it is shown.
  static const engine::ObjectRef& TutorialHand(const GameBoard& board) { return board.m_handToturialObj; }
  // Every square of the drawn grid.
  static const std::vector<std::shared_ptr<CrosswordWordCell>>& GridCells(const GameBoard& board) {
    return board.m_allCreatedCells;
  }
  // The drawn crossword grid of the level.
  static const engine::ObjectRef& DrawnGrid(const GameBoard& board) { return board.m_playerCrosswordVisualization; }
  static bool WinDialogAccelerated(const GameBoard& board) { return board.m_winDialogShouldBeAccelerated; }
  // Takes the loaded level for another number, without loading that level.
  static void SetLevelId(GameBoard& board, int levelId) { board.m_levelId = levelId; }
};
