#pragma once
// One word of a crossword laid on the integer grid (x to the right, y downwards), with the
// record of its opened letters. A plain type: the scene side is behind CrosswordWordView. Words of one crossword share
// the list that holds them.
#include <memory>
#include <string>
#include <vector>

#include "common/CommonGlobals.h"
#include "crossword/CrosswordWordView.h"
#include "platform/base/Random.h"

class CrosswordWord;
class CrosswordWordCell;
using CrosswordList = std::vector<std::shared_ptr<CrosswordWord>>;

class CrosswordWord {
 public:
  CrosswordWord(std::string word, CommonGlobals::WORD_DIRECTION direction, int x, int y,
                std::shared_ptr<CrosswordList> parentCrossword, bool additionalWord);

  std::string m_word;
  CommonGlobals::WORD_DIRECTION m_direction;
  int m_x;
  int m_y;
  bool m_opened = false;
  bool m_additionalWord;
  std::vector<int> m_openedSymbols;
  // The crossword this word belongs to (the list that holds it); not owned.
  std::weak_ptr<CrosswordList> m_parentCrossword;
  // The visual cell of each letter, filled when the grid is drawn; the model only holds them.
  std::vector<std::shared_ptr<CrosswordWordCell>> m_visualizedText;
  // What shows the opening on the grid, set with the cells; none for a crossword without a
  // scene (the builder, the level check). Not owned; outlives every word.
  CrosswordWordView* m_view = nullptr;

  // Number of letters (code points).
  int Length() const { return static_cast<int>(m_letters.size()); }
  // Letter i as a one-letter string.
  const std::string& Letter(int i) const { return m_letters[static_cast<std::size_t>(i)]; }
  // Grid square of letter i.
  int LetterX(int i) const { return m_direction == CommonGlobals::HORIZONTAL ? m_x + i : m_x; }
  int LetterY(int i) const { return m_direction == CommonGlobals::VERTICAL ? m_y + i : m_y; }
  // The letter lying on (posx, posy), or "" when the word does not cover that square.
  std::string GetLetterByPos(int posx, int posy) const;

  // --- Opening letters ---
  // The square (posx, posy) was opened by a crossing word: records the letters lying there.
  void WasOpenedLetter(int posx, int posy);
  // Opens the whole word; letters follow 0.05 s apart and crossing words record their squares.
  void ShowWord(bool needEffect, float addDelay);
  // Opens one closed letter: a random one for -1 (animated), else that index (at once). The
  // draw from `random` is made either way, so a given index leaves the stream as a hint would.
  // Returns the letter's cell; nullptr for a word that is already open.
  std::shared_ptr<CrosswordWordCell> ShowRandomLetter(float visualDelay, int rndIdxToUse, engine::IRandom& random);
  static constexpr int kRandomLetter = -1;  // for ShowRandomLetter: any closed letter
  // Opens letter idx with the animated reveal after visualDelay; crossing words record its
  // square. Returns the letter's cell; nullptr (nothing opened) when idx is outside the word
  // or that letter is open already.
  std::shared_ptr<CrosswordWordCell> OpenLetter(int idx, float visualDelay);
  // Passes an opened square on to every word of the crossword, in list order.
  static void WasOpenedLetterInCrossword(const CrosswordList& crossword, int posx, int posy);

 private:
  void ShowLetter(int idx, bool needEffect, float delay, bool ignoreWasOpened);

  std::vector<std::string> m_letters;
};
