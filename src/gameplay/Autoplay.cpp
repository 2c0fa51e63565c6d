#include "gameplay/Autoplay.h"

#include <algorithm>
#include <string>

#include "app/GameApp.h"
#include "app/Globals.h"
#include "gameplay/Cell.h"
#include "gameplay/GameBoard.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "profile/User.h"
#include "words/CommonFunctions.h"

using engine::Engine;
using engine::InputEvent;

Autoplay::Autoplay(int levelsToWin) : m_levelsToWin(levelsToWin) {}

std::vector<engine::Vec2> Autoplay::PlanStroke(const GameBoard& board) const {
  if (!board.m_activeUserCrosswordWords) return {};
  const CrosswordWord* word = nullptr;
  for (const auto& candidate : *board.m_activeUserCrosswordWords)
    if (!candidate->m_opened) {
      word = candidate.get();
      break;
    }
  if (!word) return {};
  Engine& engine = Engine::Get();
  const engine::Screen& screen = engine.GetScreen();
  std::vector<const Cell*> used;
  std::vector<engine::Vec2> stroke;
  for (int i = 0; i < word->Length(); ++i) {
    const Cell* found = nullptr;
    for (const auto& ref : board.m_cells) {
      const Cell* cell = ref.Get();
      if (cell && cell->m_char == word->Letter(i) && std::find(used.begin(), used.end(), cell) == used.end()) {
        found = cell;
        break;
      }
    }
    if (!found) {
      engine::LogWarning("autoplay: no cell left for letter " + word->Letter(i) + " of " + word->m_word);
      return {};
    }
    used.push_back(found);
    const engine::Vec3 p = engine.MainCamera().WorldToScreen(found->Owner()->WorldPosition(), screen.Width(), screen.Height());
    stroke.emplace_back(p.x, p.y);
  }
  return stroke;
}

void Autoplay::Finish(int frame) {
  m_finished = true;
  if (Globals::gGameApp && Globals::gGameApp->m_user) {
    User& user = *Globals::gGameApp->m_user;
    user.Save(false);
    engine::Log("autoplay: won " + std::to_string(m_levelsWon) + " levels in " + std::to_string(frame) + " frames; max_level " +
                user.GetFlag("max_level"));
  }
  Engine::Get().RequestQuit();
}

void Autoplay::BeforeFrame(engine::HeadlessBackend& backend, int frame) {
  if (m_finished || frame < m_busyUntilFrame) return;
  GameBoard* board = Globals::gGameApp ? Globals::gGameApp->m_gameBoard.Get() : nullptr;
  if (!board || !board->m_boardActive) return;
  if (!m_listening) {
    m_listening = true;
    board->m_onWinDialogDue = [this](int levelId) {
      ++m_levelsWon;
      m_nextLevel = levelId + 1;
    };
  }

  if (m_nextLevel > 0) {
    const int next = m_nextLevel;
    m_nextLevel = 0;
    if ((m_levelsToWin > 0 && m_levelsWon >= m_levelsToWin) || !CommonFunctions::IsHaveLevel(next)) {
      Finish(frame);
      return;
    }
    engine::Log("autoplay: level " + std::to_string(next));
    board->PlayLevelDirectly(next);
    return;
  }

  const engine::Screen& screen = Engine::Get().GetScreen();
  if (board->m_gameplayFinished) {
    // One tap per level hurries the wait for the chest and the dialog.
    if (m_tappedLevel != board->m_levelId && board->m_timeToStartChestFlyToWinDialog > 0) {
      m_tappedLevel = board->m_levelId;
      const engine::Vec2 centre(static_cast<float>(screen.Width()) / 2, static_cast<float>(screen.Height()) / 2);
      backend.QueueAt(frame, InputEvent::Down(centre));
      backend.QueueAt(frame + 1, InputEvent::Up(centre));
      m_busyUntilFrame = frame + 2;
    }
    return;
  }
  if (!board->m_symbolCellsWasShown || !board->m_selectedWord.empty()) return;
  const std::vector<engine::Vec2> stroke = PlanStroke(*board);
  if (stroke.empty()) return;
  // One frame per letter: press on the first cell, move onto each next one, release on the last.
  backend.QueueAt(frame, InputEvent::Down(stroke[0]));
  for (std::size_t i = 1; i < stroke.size(); ++i) backend.QueueAt(frame + static_cast<int>(i), InputEvent::Move(stroke[i]));
  const int release = frame + static_cast<int>(stroke.size());
  backend.QueueAt(release, InputEvent::Up(stroke.back()));
  m_busyUntilFrame = release + 2;
}
