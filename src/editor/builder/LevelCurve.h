#pragma once
// The difficulty curve of the generated levels: how many letters a level's board has and how
// many words its crossword holds. Levels 1 to 300 rise from three letters and two words to
// seven letters and eight words; seven letters hold to level 400, eight letters follow, nine
// from level 667, and the words per level keep rising in swings of one to level 1000, while
// three-letter words grow rarer. Every 25th level from 325 on is a planned easy breather (five letters and four
// words, six and five from level 601). Apart from the breathers, neither letters nor words
// fall by more than one from one level to the next. The first bands depend on the language
// ("ru"; any other follows the English curve): Russian has fewer short boards of common words.
#include <string_view>
#include <vector>

// What the curve asks of a level.
struct LevelShape {
  int m_letters = 3;   // letters on the board, the length of the longest word
  int m_minWords = 2;  // crossword words
  int m_maxWords = 3;
};

// The most letters any board of the curve has. A board's letters are those of its longest word,
// which lies across a grid as wide as it (9 x 7 at most); ten cells would crowd the ring.
constexpr int kMostBoardLetters = 9;
// The most squares a level's grid may take across and down: 8 x 7, and 9 x 8 on a board of
// nine letters, whose longest word lies across and whose more words need the extra row.
struct LevelGridLimit {
  int m_width = 8;
  int m_height = 7;
};
LevelGridLimit LevelGridLimitForBoard(int boardLetters);

// The most words any level of the curve holds.
constexpr int kMostLevelWords = 10;

// The curve's shape of the level.
LevelShape LevelShapeForLevel(int level, std::string_view language);

// The number of words the curve prefers at the level, before the generator's random extra.
int LevelPreferredWords(int level, std::string_view language);

// The shapes a level may take instead when no board of the curve's length can fill it (every
// such board has served its turns): one letter fewer, then two, never below six letters nor on
// a breather, each with a word fewer at least. Nearest first; empty when there is none.
std::vector<LevelShape> LevelFallbackShapes(int level, std::string_view language);

// A planned easy level amid harder ones.
bool IsBreatherLevel(int level);

// How much the generator likes a three-letter crossword word at the level, against 1 for a
// longer one: 1 up to level 200, falling to 0.25 at level 1000.
double LevelShortWordWeight(int level);

// The most three-letter crossword words the level may hold: no limit to level 400, then 3,
// 2 from level 667 and 1 from level 834.
int LevelMostShortWords(int level);

// The fewest words the level may have after a level of `previousWords` words: one fewer,
// unless the level or the one before is a breather, and never below the shape's minimum.
int LevelLeastWords(int level, int previousWords, std::string_view language);
