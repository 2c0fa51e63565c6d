#include "gameplay/CrosswordWord.h"

#include "words/Utf8.h"

CrosswordWord::CrosswordWord(std::string word, Globals::WORD_DIRECTION direction, int x, int y,
                             std::shared_ptr<CrosswordList> parentCrossword, bool additionalWord)
    : m_word(std::move(word)),
      m_direction(direction),
      m_x(x),
      m_y(y),
      m_additionalWord(additionalWord),
      m_parentCrossword(parentCrossword),
      m_letters(utf8::Letters(m_word)) {}

std::string CrosswordWord::GetLetterByPos(int posx, int posy) const {
  for (int i = 0; i < Length(); ++i)
    if (LetterX(i) == posx && LetterY(i) == posy) return Letter(i);
  return "";
}
