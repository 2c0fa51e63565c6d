// The level screen's buttons: a hint for coins, the shuffle of the ring, the settings and
// coin counter, the chest, the debug buttons.
#include <algorithm>

#include "boards/Cell.h"
#include "boards/CrosswordWordCell.h"
#include "dialogs/DialogHost.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "hints/Hint.h"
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

void OpenStoreDialog() {
  if (IDialogHost* app = Root<IDialogHost>()) app->CreateStoreDialog();
}

void OpenOptionsDialog() {
  if (IDialogHost* app = Root<IDialogHost>()) app->CreateOptionsDialog();
}

}  // namespace

// Runs the action of a button press once TakeDelayedButtonPress hands one over; frames without one
// end at the null check. The button is told apart by object identity, so a press that matches none
// of the board's buttons does nothing.
void GameBoard::HandleDelayedButtonPress() {
  SceneObject* button = TakeDelayedButtonPress(Engine::Get().DeltaTime());
  if (!button) return;
  if (button == m_buttonHint.Get()) {
    // A hint pressed just before the completing word acts after it: with nothing left to
    // open, nothing is charged.
    if (m_gameplayFinished || IsCrosswordFullyOpened()) return;
    // Payment comes before the effect: UseHint charges nothing itself, so it must be called only
    // after TryPay succeeded. With no profile, or when the payment is refused, the store opens
    // instead.
    User* user = RootProfile();
    if (user && Hint::TryPay(*user))
      UseHint();
    else
      OpenStoreDialog();
  } else if (button == m_buttonSquareHint.Get()) {
    PressSquareHint();
  } else if (button == m_buttonShuffle.Get()) {
    ShuffleCells();
  } else if (button == m_optionsButton.Get()) {
    OpenOptionsDialog();
  } else if (button == m_buttonDrawDebugInfo.Get()) {
    DrawCrosswordDebugInfo();
  } else if (button == m_buttonWin.Get()) {
    // Opens the words still closed, then goes through the same completion check as a played level,
    // so the normal win sequence follows.
    if (m_activeUserCrosswordWords)
      for (const auto& word : *m_activeUserCrosswordWords)
        if (!word->m_opened) word->ShowWord(false, 0);
    CheckCrosswordFullyOpened(kDebugWinRevealTime);
  } else if (button == m_buttonLoad.Get()) {
    LoadLevelWithFileOpenDialog();
  } else if (button == m_coinsButton.Get()) {
    OpenStoreDialog();
  } else if (button == m_chestButton.Get()) {
    ShowBonusWordsList();
  }
}

// Opens one letter of the crossword and sends sparks to its square from the hint button. The price
// must already have been taken by the caller.
void GameBoard::UseHint() {
  // Read before the letter opens, because that letter may complete the last closed word and the
  // answer afterwards would differ.
  const bool anyClosed =
      m_activeUserCrosswordWords && std::any_of(m_activeUserCrosswordWords->begin(), m_activeUserCrosswordWords->end(),
                                                [](const auto& word) { return !word->m_opened; });
  // The letter opens as the sparks arrive, however long they fly.
  const float flight = CalmMotion::Flight(kHintFlightTime);
  const std::shared_ptr<CrosswordWordCell> cell = Hint::OpenRandomLetter(m_activeUserCrosswordWords.get(), flight);
  if (cell && cell->m_object && m_buttonHint)
    SpawnAndFlyParticleObj(m_buttonHint->WorldPosition(), cell->m_object->WorldPosition(), flight);
  else if (anyClosed)
    CommonFunctions::myassert(false, "a hint opened no letter");
  // The opened letter may have finished the crossword; the delay holds the win sequence back while
  // the letter is revealed.
  CheckCrosswordFullyOpened(kHintRevealTime);
}

// Gives each cell of the ring a new place by drawing random arrangements until no cell keeps its
// old one. With three cells, two of the six arrangements qualify; with two cells, only the swap
// does.
void GameBoard::ShuffleCells() {
  // With one cell no arrangement moves every cell.
  if (m_gameplayFinished || !m_symbolCellsWasShown || m_cells.size() < 2) return;
  std::vector<Cell*> cells;
  for (const auto& ref : m_cells)
    if (Cell* cell = ref.Get()) cells.push_back(cell);
  // Counted again because refs whose cell is gone were dropped above, and a single cell would keep
  // the loop below running forever.
  if (cells.size() < 2) return;
  auto& random = Engine::Get().Random();
  std::vector<Vec3> places;
  bool everyCellMoves = false;
  while (!everyCellMoves) {
    std::vector<Vec3> rest;
    for (Cell* cell : cells) rest.push_back(cell->m_needPosition);
    places.clear();
    // Moves places from rest to places one at a time, so each place is handed out exactly once per
    // draw.
    while (!rest.empty()) {
      const int index = random.Range(0, static_cast<int>(rest.size()));
      places.push_back(rest[static_cast<std::size_t>(index)]);
      rest.erase(rest.begin() + index);
    }
    everyCellMoves = true;
    // Compares target places, not where the cells are drawn. The loop can end only if the ring's
    // places differ enough for such an arrangement to exist.
    for (std::size_t i = 0; i < cells.size() && everyCellMoves; ++i)
      everyCellMoves = !Vec3::NearlyEqual(places[i], cells[i]->m_needPosition);
  }
  // Lowered until the cells land, which refuses a second shuffle and leaving by the back key
  // meanwhile.
  m_symbolCellsWasShown = false;
  auto& tweens = Engine::Get().Tweens();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i]->m_needPosition = places[i];
    tweens.MoveLocal(cells[i]->Owner(), places[i], CalmMotion::Flight(kCellFlyInTime))
        .SetEase(CalmMotion::On() ? engine::Ease::InOutSine : engine::Ease::InOutBack)
        .SetDelay(CalmMotion::Flight(kCellFlyInStagger) * static_cast<float>(i));
  }
  PlayBoardSound("shuffle");
  // The last cell starts after size - 1 staggers and then needs one full flight: with six cells,
  // five staggers plus one flight.
  const float settle =
      CalmMotion::Flight(kCellFlyInStagger) * static_cast<float>(cells.size() - 1) + CalmMotion::Flight(kCellFlyInTime);
  // Kept with the level's calls so that leaving the level cancels it and it cannot raise the flag
  // later.
  m_levelCalls.push_back(tweens.DelayedCall(Owner(), settle, [this] { m_symbolCellsWasShown = true; }));
}
