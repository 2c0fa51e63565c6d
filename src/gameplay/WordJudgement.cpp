/*
 * Sorts a released word by looking it up in the crossword and among the words collected so far;
 * the dictionary's answer is passed in. The order of the tests matters: unknown words leave first,
 * then repeats, then bonus words, and only a new crossword word is split into closed or already
 * open.
 */
#include "gameplay/WordJudgement.h"

#include <algorithm>

#include "platform/text/Utf8.h"

int FindCrosswordWord(const CrosswordList& crossword, const std::string& word, bool closedOnly) {
  for (std::size_t i = 0; i < crossword.size(); ++i) {
    const CrosswordWord* candidate = crossword[i].get();
    if (candidate && candidate->m_word == word && !(closedOnly && candidate->m_opened)) return static_cast<int>(i);
  }
  return -1;
}

WordVerdict JudgeWord(const std::string& word, bool isDictionaryWord, const std::vector<std::string>& collectedWords,
                      const CrosswordList& crossword) {
  // The level's own words always count: a dictionary that lacks them (cut short, missing,
  // another spelling) must not make the level unwinnable.
  const int anyIndex = FindCrosswordWord(crossword, word, false);
  if (!isDictionaryWord && anyIndex < 0)
    return {utf8::Length(word) > 1 ? WordJudgement::WRONG_WORD : WordJudgement::NOTHING, -1};
  const bool foundBefore = std::find(collectedWords.begin(), collectedWords.end(), word) != collectedWords.end();
  if (foundBefore)
    return {anyIndex >= 0 ? WordJudgement::REPEATED_CROSSWORD_WORD : WordJudgement::REPEATED_BONUS_WORD, anyIndex};
  if (anyIndex < 0) return {WordJudgement::BONUS_WORD, -1};
  // The same text may stand in the list twice: with entry 0 open and entry 2 closed, anyIndex is 0
  // but the verdict carries 2.
  const int closedIndex = FindCrosswordWord(crossword, word, true);
  if (closedIndex >= 0) return {WordJudgement::OPEN_CROSSWORD_WORD, closedIndex};
  return {WordJudgement::OPENED_CROSSWORD_WORD, anyIndex};
}
