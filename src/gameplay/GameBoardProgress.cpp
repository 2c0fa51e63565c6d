// Saving an unfinished level into the profile flag "active_level" and applying it at the
// next load of the same level.
#include <algorithm>

#include "gameplay/GameBoard.h"
#include "gameplay/LevelProgress.h"
#include "platform/engine/Engine.h"
#include "profile/ProfileSource.h"
#include "profile/User.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"

std::string GameBoard::GetSerializationStr() const {
  if (m_gameplayFinished || !m_boardActive || !m_activeUserCrosswordWords) return "";
  // Letters bought before the first word are progress too: only a level with neither a word
  // found nor a letter open leaves nothing behind.
  const auto anyLetterOpen = [](const std::shared_ptr<CrosswordWord>& word) {
    return word && !word->m_openedSymbols.empty();
  };
  if (m_collectedWords.empty() &&
      std::none_of(m_activeUserCrosswordWords->begin(), m_activeUserCrosswordWords->end(), anyLetterOpen))
    return "";
  return LevelProgress::Build(ProgressId(), Globals::gLastPassedLevelInfo.m_playTime, m_collectedWords,
                              *m_activeUserCrosswordWords);
}

void GameBoard::TryApplaySavedProgress() {
  User* user = RootProfile();
  if (!user) return;
  // The record is used once: it is gone after this load whatever it holds.
  const std::string saved = user->GetFlag("active_level");
  user->SetFlag("active_level", "");
  user->Save(false);
  if (saved.empty() || !m_activeUserCrosswordWords) return;
  LevelProgress progress;
  if (!LevelProgress::Parse(saved, ProgressId(), progress)) return;
  // A record written before the level's words changed would open letters of other words: a
  // collected word the board cannot spell gives it away, and the level starts afresh.
  for (const std::string& word : progress.m_collectedWords) {
    const bool spelled = IsCrosswordWord(word) || std::find(m_allPossibleWords.begin(), m_allPossibleWords.end(),
                                                            word) != m_allPossibleWords.end();
    if (!CommonFunctions::myassert(spelled, "saved level progress of level " + ProgressId() + " holds " + word +
                                                ", which the level does not have: the level starts afresh"))
      return;
  }

  m_levelResumed = true;
  CrosswordList& crossword = *m_activeUserCrosswordWords;
  Globals::gLastPassedLevelInfo.m_playTime = static_cast<float>(progress.m_playTime);
  for (const std::string& word : progress.m_collectedWords) {
    m_collectedWords.push_back(word);
    if (!IsCrosswordWord(word)) continue;
    for (const auto& crosswordWord : crossword)
      if (crosswordWord->m_word == word) crosswordWord->ShowWord(false, 0);
  }
  for (const auto& [wordIndex, letterIndex] : progress.m_openedLetters) {
    if (!CommonFunctions::myassert(wordIndex >= 0 && wordIndex < static_cast<int>(crossword.size()),
                                   "saved level progress names word " + std::to_string(wordIndex) +
                                       " of a crossword of " + std::to_string(crossword.size())))
      continue;
    CrosswordWord& word = *crossword[static_cast<std::size_t>(wordIndex)];
    const auto& opened = word.m_openedSymbols;
    if (std::find(opened.begin(), opened.end(), letterIndex) != opened.end()) continue;
    word.ShowRandomLetter(0, letterIndex, engine::Engine::Get().Random());
  }
}
