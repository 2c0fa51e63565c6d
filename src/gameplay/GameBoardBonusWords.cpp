// The level screen's bonus words: which found words are not crossword words, how many the
// board offers, the chest that collects them, its pulses and its list.
#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/DialogHost.h"
#include "gameplay/GameBoard.h"
#include "gameplay/LevelScreenLayout.h"
#include "gameplay/WordBadges.h"
#include "gameplay/WordJudgement.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/TweenTimer.h"
#include "shared/GameTexts.h"
#include "shared/Globals.h"
#include "shared/RootService.h"
#include "shared/TextIds.h"

using engine::Engine;
using engine::SceneObject;

using namespace LevelScreenLayout;

bool GameBoard::IsCrosswordWord(const std::string& word) const {
  return m_activeUserCrosswordWords && FindCrosswordWord(*m_activeUserCrosswordWords, word, false) >= 0;
}

int GameBoard::GetCollectedNotInCrosswordWordsCount() const {
  int count = 0;
  for (const std::string& word : m_collectedWords)
    if (!IsCrosswordWord(word)) ++count;
  return count;
}

int GameBoard::GetBonusWordsOnOffer() const {
  // Counted word by word: a crossword word the dictionary lacks is not among the words the
  // board spells, so taking the crossword's size off them would count too few.
  return static_cast<int>(std::count_if(m_allPossibleWords.begin(), m_allPossibleWords.end(),
                                        [this](const std::string& word) { return !IsCrosswordWord(word); }));
}

std::vector<std::string> GameBoard::GetCollectedBonusWords() const {
  std::vector<std::string> words;
  for (const std::string& word : m_collectedWords)
    if (!IsCrosswordWord(word)) words.push_back(word);
  return words;
}

void GameBoard::ShowBonusWordsList() {
  // The chest flies up to the win dialog once the level is won: its list is the dialog's count.
  if (m_gameplayFinished || !m_activeUserCrosswordWords) return;
  if (IDialogHost* app = Root<IDialogHost>()) app->CreateBonusWordsDialog(GetCollectedBonusWords());
}

void GameBoard::BlinkCollectedAdditionalWordsCount() {
  SceneObject* chest = m_chestButton.Get();
  if (!chest) return;
  const float s = Globals::gNeedHudScale;
  auto& tweens = Engine::Get().Tweens();
  engine::TweenSequence blink;
  blink.Then(tweens.Scale(chest, {kChestBlinkScale * s, kChestBlinkScale * s, 1}, kChestBlinkHalfTime));
  blink.Then(tweens.Scale(chest, {s, s, 1}, kChestBlinkHalfTime));
}

bool GameBoard::IsChestFull() const {
  const int onOffer = GetBonusWordsOnOffer();
  return onOffer > 0 && GetCollectedNotInCrosswordWordsCount() >= onOffer;
}

void GameBoard::CelebrateFullChest() {
  WordBadges::ShowBonusMark(m_chestButton.Get(), RootGameText(TextIds::kChestFull));
  PlayBoardSound("chest_open");
  SceneObject* chest = m_chestButton.Get();
  if (!chest) return;
  // Two big pulses where a bonus word gets one small one.
  const float s = Globals::gNeedHudScale;
  auto& tweens = Engine::Get().Tweens();
  engine::TweenSequence pulse;
  for (int i = 0; i < 2; ++i) {
    pulse.Then(tweens.Scale(chest, {kChestFullScale * s, kChestFullScale * s, 1}, kChestBlinkHalfTime));
    pulse.Then(tweens.Scale(chest, {s, s, 1}, kChestBlinkHalfTime));
  }
}
