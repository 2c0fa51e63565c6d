#pragma once
// Statistics of the level being played or just finished.

class PassedLevelInfo {
 public:
  float m_playTime = 0;
  int m_crosswordWordsCount = 0;
  int m_collectedAddWord = 0;
  int m_addWordsInCrossword = 0;

  void Reset() {
    m_playTime = 0;
    m_crosswordWordsCount = m_collectedAddWord = m_addWordsInCrossword = 0;
  }
  // Sets the three counts; the play time stays.
  void Init(int crosswordWordsCount, int collectedAddWord, int addWordsInCrossword) {
    m_crosswordWordsCount = crosswordWordsCount;
    m_collectedAddWord = collectedAddWord;
    m_addWordsInCrossword = addWordsInCrossword;
  }
};
