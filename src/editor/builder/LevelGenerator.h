#pragma once
// Batch generation of levels with the editor's strict crossword builder. For each level the
// difficulty curve gives the number of letters on the board and of words in the crossword;
// a seed word of that length gives the letters, crossword words are drawn from the common
// words those letters allow, the builder lays them out in several orders, and the most
// compact layout with the most crossings wins. Words of more than three letters are not
// repeated within the last levels, and no level repeats an earlier one's word set. With a
// word policy, common words are likelier picks, a very common word of the board is never
// left out as a bonus word for a rarer word of its length, the board must offer a fitting
// number of bonus words, a level holds no two forms of one word nor more than two words of one
// letter set, and a board comes back at most once, long after, with other words. Everything is
// fixed by the seed and the earlier levels.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/builder/LevelCurve.h"
#include "editor/builder/LevelWordPolicy.h"

class WorkerPool;

// Levels from 5 on carry a coin word on every third level.
bool LevelHasCoinWord(int level);

struct GeneratedLevel {
  int m_level = 0;
  std::vector<std::string> m_words;  // in file order
  std::string m_text;                // the level file's text, ending in ";"
  int m_width = 0;
  int m_height = 0;
  int m_crossings = 0;
};

class LevelGenerator {
 public:
  // The words a crossword may use (each at most kMostBoardLetters letters, in the game's and the editor's
  // dictionaries); the seed fixes every draw.
  LevelGenerator(const std::vector<std::string>& crosswordWords, std::uint32_t seed);

  // Weights the picks by how common each word is and holds each level to the policy's rules;
  // the policy must outlive the generator. Runs on the threads of UseThreads, when called after it.
  void UsePolicy(const LevelWordPolicy* policy);

  // The language whose curve the levels follow (LevelCurve.h).
  std::string m_language = "ru";
  // A word is not used again within this many levels.
  int m_repeatWindow = 20;
  // Orders of the words tried per word set.
  int m_ordersPerWordSet = 16;
  // Word sets of a level judged on the caller alone before the other threads join: most
  // levels take one of the first few.
  int m_setsJudgedAlone = 32;

  // The words of the level before the next one to generate (levels are remembered in order).
  void RememberLevel(const std::vector<std::string>& words);
  // The next level, numbered `level`; remembered on success. None when no word set of the
  // curve's shape can be laid out.
  std::optional<GeneratedLevel> Generate(int level);
  // Searches on this many threads from now on (1: on the caller alone). The levels do not
  // depend on it.
  void UseThreads(int threads);

 private:
  struct Candidate {
    std::string m_word;
    std::u32string m_sortedLetters;
    int m_length = 0;
  };
  struct Seed {
    int m_word = 0;               // index into m_words
    std::vector<int> m_subWords;  // other words its letters allow
    std::size_t m_spelled = 0;    // game words its letters spell (with a policy)
  };

  // One word set to try, as drawn: the words, the seed of its orders, the seed word and the
  // free words of its board that may come in (for the rules, applied when the set is judged).
  struct Attempt {
    std::vector<int> m_words;
    const std::vector<int>* m_comingIn = nullptr;
    const Seed* m_seed = nullptr;
    std::uint32_t m_drawSeed = 0;
  };

  // The next level with a board of the shape's letters and `least` to the shape's most words.
  std::optional<GeneratedLevel> GenerateShape(int level, const LevelShape& shape, int least);
  bool RecentlyUsed(int word) const;
  int ShortWords(const std::vector<int>& words) const;
  // The board of these letters may deal the next level: used fewer than the most times, and
  // long enough ago.
  bool BoardFree(const std::u32string& letters) const;
  // With a policy: while a word of `comingIn` (WordsThatMayComeIn) and a picked word of its
  // length at most half as common remain, the rarest such picked word gives way to the most
  // common such word, so no very common word of the letters is left out as a bonus word.
  void PutCommonWordsIn(const std::vector<int>& comingIn, std::vector<int>& picked) const;
  // Of a board's free words, those PutCommonWordsIn may put in: very common and in the band.
  std::vector<int> WordsThatMayComeIn(const std::vector<int>& free) const;
  // The policy's rules for a level of these words, and no earlier level's word set.
  bool AcceptableWordSet(const Seed& seed, const std::vector<int>& words) const;
  std::optional<GeneratedLevel> TryWordSet(int level, const std::vector<int>& words, std::uint32_t drawSeed) const;

  std::vector<Candidate> m_words;
  std::vector<std::vector<Seed>> m_seedsByLength;  // index: letter count
  std::vector<int> m_timesUsed;                    // per word, over all remembered levels
  std::vector<int> m_lastUsedLevel;                // per word, the last remembered level using it, or -1
  std::unordered_map<std::string, int> m_wordIndex;
  std::vector<std::vector<int>> m_history;       // words of remembered levels, as indices
  std::vector<std::u32string> m_historyLetters;  // the letter set of each remembered level
  // Per letter set, the remembered levels (indices into m_history) that dealt it.
  std::unordered_map<std::u32string, std::vector<int>> m_boardLevels;
  std::set<std::vector<std::string>> m_wordSets;  // each remembered level's words, sorted
  std::vector<double> m_commonness;               // per word: 1 without a policy
  // Per word, looked up once with a policy: its rank, whether it is in the common band, and
  // what tells its forms apart.
  std::vector<int> m_ranks;
  std::vector<bool> m_isCommon;
  std::vector<LevelWordPolicy::WordForms> m_forms;
  const LevelWordPolicy* m_policy = nullptr;
  std::uint32_t m_seed;
  std::shared_ptr<WorkerPool> m_pool;
};
