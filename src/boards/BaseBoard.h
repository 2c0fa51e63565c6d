#pragma once
// The common base of the start screen, the level screen and the crossword editor: the ring of
// letter cells, the drawing of a crossword grid, and the HUD under "Back" (binding and fitting
// by name, stored positions, transitions between the screens, delayed button presses, touch
// blocking under dialogs, background parallax, the coin counter and coins flying into it).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crossword/CrosswordWord.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "shared/DelayedButtonPress.h"

namespace engine {
class SceneObject;
}

class Cell;
class CrosswordWordCell;
class FoxPerson;

class BaseBoard : public engine::Behaviour, public DelayedButtonPress {
 public:
  BaseBoard();
  ~BaseBoard() override;

  const char* TypeName() const override { return "BaseBoard"; }

  // --- Letter ring (BaseBoardRing.cpp) ---
  // The board's cells in creation order.
  std::vector<engine::Ref<Cell>> m_cells;
  // Dictionary words the ring can spell.
  std::vector<std::string> m_allPossibleWords;

  // Creates xCount x yCount cells under "Back", below the screen, each with its place on the
  // ring in m_needPosition, and links every cell to every other.
  void CreateCells(int xCount, int yCount);
  // Destroys every cell and empties m_cells.
  void DeleteCells();
  // Longest first; words of equal length keep their order.
  void SortWordsByLength();
  // Fills m_allPossibleWords with every dictionary word the cells can spell, in walk order.
  void BuildAllPossibleWords();
  void CreateCellsLinks(int xCount, int yCount);
  // The first cell with this column and ring index, or nullptr.
  Cell* GetCellByXYStep(int xStep, int yStep) const;
  // Links both ways, never twice.
  static void LinkCells(Cell* cell1, Cell* cell2);

  // Radius of the ring and the centre it turns around (local space of "Back").
  static float RingRadius(int cellCount);
  engine::Vec3 RingCenter() const;

  // --- Crossword grid (BaseBoardGrid.cpp) ---
  // Template paths of a square and of its shadow (set by LoadResources).
  std::string m_crosswordCellRes;
  std::string m_crosswordCellResShade;
  void LoadResources();
  // Builds one square (with its shadow) per distinct grid position on a new root "crossword",
  // 162 units apart, centred, scaled down to fit maxXSize x maxYSize. Fills each word's
  // m_visualizedText and hands every created cell back in allCreatedCells (bottom row first
  // when needShowAnim). The root has no parent; the caller attaches and places it.
  engine::SceneObject* VisualizeCrossword(const CrosswordList& words, int maxXSize, int maxYSize, bool needShowAnim,
                                          std::vector<std::shared_ptr<CrosswordWordCell>>& allCreatedCells,
                                          bool showDebugInfo);
  static constexpr int kCrosswordCellPitch = 162;

  // --- HUD ---
  engine::Vec3 m_mousePosPrevFrame{0, 0, 0};
  // The mascot on "person/character_root/ferret".
  engine::Ref<FoxPerson> m_foxPerson;
  engine::ObjectRef m_back;
  engine::ObjectRef m_backImage;
  engine::ObjectRef m_dialogsLayer;
  engine::ObjectRef m_buttonLoad;
  engine::ObjectRef m_buttonWin;
  engine::ObjectRef m_buttonDrawDebugInfo;
  engine::ObjectRef m_tutorialTextLabel;
  engine::ObjectRef m_chestButton;
  engine::ObjectRef m_optionsButton;
  engine::ObjectRef m_coinsButton;
  engine::ObjectRef m_buttonPlay;
  engine::ObjectRef m_buttonHint;
  engine::ObjectRef m_buttonShuffle;
  // The hint on a square the player chooses, and the line that asks for the square.
  engine::ObjectRef m_buttonSquareHint;
  engine::ObjectRef m_squareHintPrompt;
  engine::ObjectRef m_personObject;
  engine::ObjectRef m_wordFieldObject;
  engine::ObjectRef m_chestIcon;
  engine::ObjectRef m_debugInfoObject;
  engine::ObjectRef m_circleBack;
  std::vector<engine::ObjectRef> m_layersToBlockRaycast;
  // Fitted local position of each movable HUD object, by name.
  std::map<std::string, engine::Vec3> m_buttonsInitialPositions;
  float m_ignoreInputTimeLeft = 0;
  bool m_boardActive = true;
  int m_userMaxAvailableLevel = 0;

  // Binds the HUD objects; with true also fits them to the screen; then stores positions.
  void MoveAndScaleHudElements(bool needMoveAndScale);
  void StoreButtonsInitialPositions();
  // The stored position of a HUD object (its current position when none was stored).
  engine::Vec3 StoredPosition(const std::string& name) const;
  void UpdatePlayButtonMaxLevel(bool playParticels);
  void UpdatePlayButtonMaxLevelAfterWin(float delay);

  virtual void HideMapHud(bool smooth);
  virtual void ShowMapHud();
  virtual void HideGameHud(bool smooth, bool fromWinDialog);
  virtual void UpdateGameTexts();
  void ShowGameHud();
  void MakeChestHideGameHudActions();
  void HideGameboardCircle();

  void UpdateGyro();
  void SetIgnoreMouseInputTime(float time);
  void BlockRaycastLayers() { SetLayersTakeTouches(false); }
  void UnblockRaycastLayers() { SetLayersTakeTouches(true); }
  // Switches hit-testing of the touch layers on or off (logged for a layer without a group).
  void SetLayersTakeTouches(bool takeTouches);
  // The click handler of every HUD button: a delayed press while the board is active and no
  // ignore time runs.
  void ButtonPress();
  // Flies a coin picture along a bent path into the coin counter, then pays the coins (and,
  // in the same frame, runs onPaid).
  void StartFlyCoinIconToCoins(engine::SceneObject* coinsIcon, int coinsCount, float moveTime, bool fromWinDialog,
                               std::function<void()> onPaid = {});
  void LoadLevelWithFileOpenDialog() {}

  // --- Mascot phrases (BaseBoardMascot.cpp) ---
  // Chooses a phrase of the situation's group ("start_game", "game_complete", "level_passed",
  // "level_passed_fast", "level_passed_many_words", "tutorial") and puts it into the bubble.
  void SetPersonBuubleTextBySituation(const std::string& situation);
  void SetPersonBuubleTextStr(const std::string& text);

  // The board on the application root's object (the level screen or the start screen), or nullptr.
  static BaseBoard* FindRootBoard();
};
