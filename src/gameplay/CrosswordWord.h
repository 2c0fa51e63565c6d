#pragma once
// One word of a crossword laid on the integer grid (x to the right, y downwards), with the
// record of its opened letters. Words of one crossword share the list that holds them.
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"

class CrosswordWord;
class CrosswordWordCell;
using CrosswordList = std::vector<std::shared_ptr<CrosswordWord>>;

class CrosswordWord {
 public:
  CrosswordWord(std::string word, Globals::WORD_DIRECTION direction, int x, int y,
                std::shared_ptr<CrosswordList> parentCrossword, bool additionalWord);

  std::string m_word;
  Globals::WORD_DIRECTION m_direction;
  int m_x;
  int m_y;
  bool m_opened = false;
  bool m_additionalWord;
  std::vector<int> m_openedSymbols;
  // The crossword this word belongs to (the list that holds it); not owned.
  std::weak_ptr<CrosswordList> m_parentCrossword;
  // The visual cell of each letter, filled when the grid is drawn.
  std::vector<std::shared_ptr<CrosswordWordCell>> m_visualizedText;

  // Number of letters (code points).
  int Length() const { return static_cast<int>(m_letters.size()); }
  // Letter i as a one-letter string.
  const std::string& Letter(int i) const { return m_letters[static_cast<std::size_t>(i)]; }
  // Grid square of letter i.
  int LetterX(int i) const { return m_direction == Globals::HORIZONTAL ? m_x + i : m_x; }
  int LetterY(int i) const { return m_direction == Globals::VERTICAL ? m_y + i : m_y; }
  // The letter lying on (posx, posy), or "" when the word does not cover that square.
  std::string GetLetterByPos(int posx, int posy) const;

 private:
  std::vector<std::string> m_letters;
};
