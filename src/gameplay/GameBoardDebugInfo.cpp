// The debug view of the level: the grid drawn again with every letter shown, and the bonus
// words on offer in a label under it.
#include <string>

#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Components.h"
#include "shared/Globals.h"

using engine::Engine;
using engine::SceneObject;

using namespace LevelScreenLayout;

// Builds the debug view afresh on each call, so it can be run again at any time: the grid and
// label left from the last call are destroyed first, and with no crossword the method stops there.
void GameBoard::DrawCrosswordDebugInfo() {
  engine::Scene& scene = Engine::Get().GetScene();
  if (SceneObject* grid = m_playerCrosswordVisualization.Get()) scene.Destroy(grid);
  if (SceneObject* list = scene.Find("debug_big_text_label")) scene.Destroy(list);
  if (!m_activeUserCrosswordWords) return;
  const float s = Globals::gNeedHudScale;
  // These cells belong to the grid destroyed above, so the list is emptied before it is handed on
  // for the new one.
  m_allCreatedCells.clear();
  SceneObject* grid =
      VisualizeCrossword(*m_activeUserCrosswordWords, static_cast<int>(Globals::gNeedGameBoundsScaleX * kGridMaxWidth),
                         static_cast<int>(static_cast<float>(Globals::gGameHeight) - kGridReservedHeight * s), true,
                         m_allCreatedCells, true);
  m_playerCrosswordVisualization = grid;
  if (grid) {
    // Parented before it is placed, because localPosition is measured from m_back.
    grid->SetParent(m_back.Get(), false);
    grid->localPosition = {0, s * static_cast<float>(kGridCentreY), 0};
  }
  // Keeps the possible words the crossword does not use, each followed by a space.
  std::string bonusWords;
  for (const std::string& word : m_allPossibleWords)
    if (!IsCrosswordWord(word)) bonusWords += word + " ";
  SceneObject* label = InstantiateUnder(m_debugBigTextLabelObj, m_back.Get());
  if (!label) return;
  // The next call finds the label by this name in order to destroy it.
  label->SetName("debug_big_text_label");
  if (auto* text = label->GetComponent<engine::Text>()) text->text = bonusWords;
  label->localScale = {1, 1, 1};
  label->localPosition = {0, kDebugWordsLabelY, 0};
}
