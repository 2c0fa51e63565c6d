#pragma once
// Which words a level may use, and how much the generator likes each: the common band of
// crossword words (English: base forms among the 20 000 most frequent spoken words; Russian:
// nouns among the 10 000 most frequent forms or on the hand-checked everyday list), the
// English inflection test, the offensive words no level may hold, and the bonus words the
// letters of a level offer in the game's dictionary. The generator and the level check share
// it, so what one makes the other accepts.
#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The word lists of tools/levels and tools/dictionaries for one language.
struct LevelWordLists {
  std::unordered_map<std::string, int> m_ranks;        // frequency rank, 1 = most frequent
  std::unordered_set<std::string> m_handCommon;        // hand-checked everyday words
  std::unordered_set<std::string> m_notForCrosswords;  // fine as bonus words, never in a grid
  std::unordered_set<std::string> m_offensive;         // never anywhere in a level
  std::unordered_set<std::string> m_notInflections;    // words the form tests misjudge
  // The category ("death", "religion", ...) of each word of m_notForCrosswords, from the
  // "# category:" lines of its block list.
  std::unordered_map<std::string, std::string> m_blockCategories;
  // Groups of forms of one word that no ending rule finds: eat ate eaten, big bigger biggest.
  std::vector<std::vector<std::string>> m_irregularForms;

  // Reads the lists of `language` under `toolsDir` (the repository's tools folder). Files
  // that are missing are named in `missing`; the lists read so far are kept.
  static LevelWordLists Load(const std::filesystem::path& toolsDir, const std::string& language,
                             std::vector<std::string>* missing);
};

class LevelWordPolicy {
 public:
  // English crossword words are base forms within this rank.
  static constexpr int kEnglishBandRank = 20000;
  // How many bonus words a level may offer; boards of three letters may offer none, since
  // three letters seldom spell a third word (in Russian never a third common noun).
  static constexpr int kMinBonusWords = 1;
  static constexpr int kMaxBonusWords = 40;
  // Boards of eight letters spell more: they may offer up to this many.
  static constexpr int kMaxBonusWordsOfEight = 100;
  // Nine letters spell more again (the median English board of nine spells about 100).
  static constexpr int kMaxBonusWordsOfNine = 150;
  static int MostBonusWords(std::size_t letters);
  static constexpr int kBonusFreeLetters = 3;

  // `gameWords`: the game's dictionary, which decides what the player may trace.
  LevelWordPolicy(std::string language, LevelWordLists lists, std::unordered_set<std::string> gameWords);

  const std::string& Language() const { return m_language; }

  bool IsOffensive(const std::string& word) const;
  // Why the word never goes into a crossword: the category of its block list ("kept out of
  // crosswords" when it has none, "rude" for an offensive word); empty when it may.
  std::string CrosswordBlockCategory(const std::string& word) const;
  // English only: the word is another dictionary word with -s, -es, -ed, -d or -ing.
  bool IsInflection(const std::string& word) const;
  // True when the two are forms of one word: one an inflection of the other, two forms of
  // the irregular table (eat, ate), or in Russian a noun and its diminutive or feminine form
  // (туча, тучка; сосед, соседка).
  bool IsInflectionPair(const std::string& a, const std::string& b) const;
  // What IsInflectionPair compares, worked out once for a word that is tested against many:
  // in English the word, the bases its endings leave, the base of an adverb or a comparative and its
  // groups of the irregular table; in
  // Russian the stems its diminutive or feminine forms begin with.
  struct WordForms {
    std::string m_word;
    std::vector<std::string> m_keys;
  };
  WordForms FormsOf(const std::string& word) const;
  bool IsInflectionPair(const WordForms& a, const WordForms& b) const;
  // Russian: `longer` is the diminutive or feminine form of `base` (минута, минутка).
  static bool IsRussianDerivedForm(const std::string& base, const std::string& longer);
  // Russian: one noun is the other with не- before it (правда, неправда), or the two are the
  // follower and the teaching of one stem (турист, туризм).
  static bool AreRussianRelatives(const std::string& a, const std::string& b);
  // A letter board (the multiset of the ring's letters) serves at most this many levels, a
  // second time only this many levels after its last, and then with at most half of the
  // earlier level's crossword words.
  static constexpr int kMostBoardUses = 2;
  static constexpr int kBoardReuseGap = 150;
  // How many of `words` the earlier level's `earlier` holds; a reuse may share at most half.
  static std::size_t SharedWords(const std::vector<std::string>& words, const std::vector<std::string>& earlier);
  static bool SharesTooManyWords(const std::vector<std::string>& words, const std::vector<std::string>& earlier);
  // A level holds at most this many crossword words of one letter set (ate, eat).
  static constexpr int kMostAnagrams = 2;
  // The most crossword words that share one letter set.
  static int MostAnagrams(const std::vector<std::string>& words);
  // How many pairs of the words are a word and its inflection.
  int InflectionPairs(const std::vector<std::string>& words) const;
  // In the common band: fit for a crossword.
  bool IsCommon(const std::string& word) const;
  // 1 for the most frequent words, falling towards 0 for rare ones; the generator's weight.
  double Commonness(const std::string& word) const;
  // The frequency rank, 0 when the word is not ranked.
  int Rank(const std::string& word) const;

  // Every word of the game's dictionary the letters spell (each letter used at most once).
  std::vector<std::string> SpelledWords(const std::u32string& letters) const;
  // How many game words the letters spell; the same as SpelledWords(letters).size().
  std::size_t SpelledCount(const std::u32string& letters) const;
  // The bonus words a level offers: the words its letters spell that are not in its grid.
  std::vector<std::string> BonusWords(const std::vector<std::string>& crosswordWords) const;
  // Whether `bonusWords` bonus words suit a board of `letters` letters.
  static bool BonusCountFits(std::size_t bonusWords, std::size_t letters);

  // A word the board spells but the grid leaves out is "very common" up to this rank; when the
  // grid holds a word of its length at most half as common, a player wonders why.
  static constexpr int kVeryCommonRank = 5000;
  static bool IsVeryCommon(int rank) { return rank > 0 && rank <= kVeryCommonRank; }
  static constexpr double kLeftOutRarerFactor = 2.0;

  // True when the very common `leftOut` and `inGrid` have the same length and `inGrid` is at
  // most 1 / kLeftOutRarerFactor as common: `leftOut` belongs in the grid instead.
  bool IsLeftOutForRarer(const std::string& leftOut, const std::string& inGrid) const;
  // The same test on the words' figures looked up beforehand.
  static bool IsLeftOutForRarer(int leftOutRank, double leftOutCommonness, double inGridCommonness, bool sameLength);

  // A very common word of the board left out as a bonus word while a rarer word of its length
  // is in the grid.
  struct LeftOutWord {
    std::string m_leftOut;
    std::string m_inGrid;
  };
  // Each word of the board that could be a crossword word (in the common band, not among
  // `recentWords`, which the level may not use again) and is left out for a rarer one, with the
  // rarest crossword word it would replace; in alphabetical order of the left-out words.
  std::vector<LeftOutWord> CommonWordsLeftOut(const std::vector<std::string>& crosswordWords,
                                              const std::unordered_set<std::string>& recentWords) const;

  // The common band's words of three to `longest` letters in the game's dictionary, most
  // common first: the crossword words the generator draws from.
  std::vector<std::string> CrosswordCandidates(int longest) const;

 private:
  // The dictionary words the word would be with its ending taken off.
  std::vector<std::string> BaseFormsOf(const std::string& word) const;
  // English: the word an adverb in -ly or a comparative in -er or -est is made from, when the
  // game has it: quickly, happily, gently, basically, wider, hardest, happier give quick,
  // happy, gentle, basic, wide, hard, happy (a doer in -er, such as teacher, gives its verb
  // too), and the word a common suffix or negative prefix was added to: socialist, existence,
  // powerful, powerless, darkness, payment, unhappy, invisible give social, exist, power,
  // power, dark, pay, happy, visible. Such a word is no inflection (it may be a crossword
  // word) but shares a level with its base no more than an inflection does.
  std::vector<std::string> DerivedBasesOf(const std::string& word) const;
  // Russian: what a diminutive or feminine form of `base` begins with (туча: туча, туч).
  static std::vector<std::string> RussianStems(const std::string& base);
  // `longer` is one of the stems of `base` with a diminutive or feminine ending.
  static bool IsDerivedFromStems(const std::string& base, const std::vector<std::string>& stems,
                                 const std::string& longer);

  std::string m_language;
  LevelWordLists m_lists;
  std::unordered_set<std::string> m_gameWords;
  // The game's words by their sorted letters.
  std::unordered_map<std::u32string, std::vector<std::string>> m_wordsByLetters;
  // Per word of the irregular table, the groups it belongs to (a form may end two words).
  std::unordered_map<std::string, std::vector<std::size_t>> m_irregularGroups;
};
