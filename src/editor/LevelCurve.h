#pragma once
// The difficulty curve of the generated levels: how many letters a level's board has and how
// many words its crossword holds. Levels 1 to 300 rise from three letters and two words to
// seven letters and eight words; later levels keep seven letters and swing between six and
// eight words. Every 25th level from 325 on is a planned easy breather of five letters and
// four words. Apart from the breathers, neither letters nor words fall by more than one from
// one level to the next. The first bands depend on the language ("ru"; any other follows the
// English curve): Russian has fewer short boards of common words.
#include <string_view>

// What the curve asks of a level.
struct LevelShape {
  int m_letters = 3;   // letters on the board, the length of the longest word
  int m_minWords = 2;  // crossword words
  int m_maxWords = 3;
};

// The most letters any board of the curve has.
constexpr int kMostBoardLetters = 7;

// The curve's shape of the level.
LevelShape LevelShapeForLevel(int level, std::string_view language);

// The number of words the curve prefers at the level, before the generator's random extra.
int LevelPreferredWords(int level, std::string_view language);

// A planned easy level amid harder ones.
bool IsBreatherLevel(int level);

// The fewest words the level may have after a level of `previousWords` words: one fewer,
// unless the level or the one before is a breather, and never below the shape's minimum.
int LevelLeastWords(int level, int previousWords, std::string_view language);
