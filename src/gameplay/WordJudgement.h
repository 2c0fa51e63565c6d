#pragma once
// What a released word is worth: a closed crossword word to open, a crossword word whose
// letters are all open already, a bonus word for the chest, a word found before, or a wrong
// word. Only the bookkeeping; the level screen plays the answers.
#include <string>
#include <vector>

#include "crossword/CrosswordWord.h"

enum class WordJudgement {
  NOTHING,                  // nothing selected, or a single letter that is no word
  OPEN_CROSSWORD_WORD,      // new; m_wordIndex is the first closed crossword word with this text
  OPENED_CROSSWORD_WORD,    // new, a crossword word already open through hints and crossings
  BONUS_WORD,               // new dictionary word outside the crossword
  REPEATED_CROSSWORD_WORD,  // found before; m_wordIndex is the first crossword word with this text
  REPEATED_BONUS_WORD,      // found before, outside the crossword
  WRONG_WORD,               // two letters or more, neither in the dictionary nor in the crossword
};

struct WordVerdict {
  WordJudgement m_kind = WordJudgement::NOTHING;
  int m_wordIndex = -1;
  // True when the word is accepted as new (and goes into the collected words).
  bool IsCollected() const {
    return m_kind == WordJudgement::OPEN_CROSSWORD_WORD || m_kind == WordJudgement::OPENED_CROSSWORD_WORD ||
           m_kind == WordJudgement::BONUS_WORD;
  }
};

// The index of the first crossword word with exactly this text (closed only, if asked), or -1.
int FindCrosswordWord(const CrosswordList& crossword, const std::string& word, bool closedOnly);

// A crossword word counts as a word whether or not the dictionary holds it.
WordVerdict JudgeWord(const std::string& word, bool isDictionaryWord, const std::vector<std::string>& collectedWords,
                      const CrosswordList& crossword);
