/*
 * Goes through the levels in order and logs each breach of the word rules. The policy object
 * answers what a word or a list of words is; the function itself remembers which boards and word
 * sets earlier levels used. Each level is checked word by word, then as a board, as a word set and
 * for the bonus words its letters offer. History only looks backwards, so a repeat is reported at
 * the later level.
 */
#include "editor/builder/LevelWordGates.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "editor/builder/LevelWordPolicy.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

// The result adds errors and warnings together, so it tells how many lines were logged but not how
// serious they are. A repeatWindow of 0 leaves no earlier level to compare words with.
int CheckLevelWordGates(const std::vector<std::vector<std::string>>& levels, const LevelWordPolicy& policy,
                        int repeatWindow) {
  int findings = 0;
  const auto error = [&](int level, const std::string& text) {
    engine::LogError("level " + std::to_string(level) + ": " + text);
    ++findings;
  };
  const auto warning = [&](int level, const std::string& text) {
    engine::LogWarning("level " + std::to_string(level) + ": " + text);
    ++findings;
  };
  // Keyed by the sorted words, so two levels match whatever order their words are in.
  std::map<std::vector<std::string>, int> firstLevelOfSet;
  // Per board (the sorted letters of the longest word), the levels that dealt it.
  std::map<std::u32string, std::vector<std::size_t>> boardLevels;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const int level = static_cast<int>(k) + 1;
    const std::vector<std::string>& words = levels[k];
    std::size_t letters = 0;
    for (const std::string& word : words) {
      // Measured before any continue, so a rejected word still counts towards the board size that
      // the bonus limits depend on.
      letters = std::max(letters, utf8::Length(word));
      if (policy.IsOffensive(word)) {
        error(level, "offensive word " + word + " in the crossword");
        // IsCommon is also false for offensive and blocked words, so going on would report the
        // same word again as rare.
        continue;
      }
      const std::string category = policy.CrosswordBlockCategory(word);
      if (!category.empty()) {
        error(level, "crossword word " + word + " is kept out of crosswords (" + category + ")");
        continue;
      }
      if (!policy.IsCommon(word)) {
        const bool inflection = policy.IsInflection(word);
        warning(level, "rare crossword word " + word +
                           (inflection ? " (an inflection: only a bonus word)" : " (outside the common band)"));
      }
      // Words longer than three letters are already reported by the editor's check.
      if (utf8::Length(word) > 3) continue;
      // Comparing before subtracting keeps the unsigned index from wrapping in the first levels.
      // With a window of 5, level 8 (k = 7) looks at indices 2 to 6, which are levels 3 to 7.
      for (std::size_t back = k > static_cast<std::size_t>(repeatWindow) ? k - repeatWindow : 0; back < k; ++back)
        if (std::find(levels[back].begin(), levels[back].end(), word) != levels[back].end())
          warning(level, "word " + word + " was used in level " + std::to_string(back + 1));
    }

    std::u32string board;
    for (const std::string& word : words)
      if (utf8::Length(word) > board.size()) board = utf8::Decode(word);
    std::sort(board.begin(), board.end());
    // Levels are appended in rising order, so front() is the board's first use and back() its
    // latest.
    std::vector<std::size_t>& dealt = boardLevels[board];
    const std::string boardText = utf8::Encode(board);
    // With a limit of 2, the third level on a board is the first to fail.
    if (static_cast<int>(dealt.size()) >= LevelWordPolicy::kMostBoardUses)
      error(level, "board " + boardText + " used more than " + std::to_string(LevelWordPolicy::kMostBoardUses) +
                       " times (first in level " + std::to_string(dealt.front() + 1) + ")");
    // The gap is inclusive: with 150, a board of level 1 is still an error in level 151 and passes
    // from level 152.
    if (!dealt.empty() && static_cast<int>(k - dealt.back()) <= LevelWordPolicy::kBoardReuseGap)
      error(level, "board " + boardText + " again within " + std::to_string(LevelWordPolicy::kBoardReuseGap) +
                       " levels of level " + std::to_string(dealt.back() + 1));
    for (std::size_t before : dealt)
      if (LevelWordPolicy::SharesTooManyWords(words, levels[before]))
        error(level, "board " + boardText + " shares " +
                         std::to_string(LevelWordPolicy::SharedWords(words, levels[before])) + " of " +
                         std::to_string(words.size()) + " words with level " + std::to_string(before + 1));
    // Added only after the checks above, or the level would be compared with itself.
    dealt.push_back(k);

    std::vector<std::string> sorted = words;
    std::sort(sorted.begin(), sorted.end());
    // emplace leaves an existing entry alone, so a third copy still names the first level, not the
    // second.
    const auto [earlier, fresh] = firstLevelOfSet.emplace(sorted, level);
    if (!fresh) error(level, "the same words as level " + std::to_string(earlier->second));

    std::string pairs;
    for (std::size_t i = 0; i < words.size(); ++i)
      for (std::size_t j = i + 1; j < words.size(); ++j)
        if (policy.IsInflectionPair(words[i], words[j]))
          pairs += (pairs.empty() ? "" : ", ") + words[i] + "/" + words[j];
    if (!pairs.empty()) warning(level, "two forms of one word: " + pairs);
    // Three words such as ate, eat and tea exceed the limit of 2.
    if (LevelWordPolicy::MostAnagrams(words) > LevelWordPolicy::kMostAnagrams)
      warning(level, "more than " + std::to_string(LevelWordPolicy::kMostAnagrams) + " words of one letter set");

    // A word of the last levels may not come back, so leaving it out is no fault.
    std::unordered_set<std::string> recent;
    for (std::size_t back = k > static_cast<std::size_t>(repeatWindow) ? k - repeatWindow : 0; back < k; ++back)
      recent.insert(levels[back].begin(), levels[back].end());
    for (const LevelWordPolicy::LeftOutWord& pair : policy.CommonWordsLeftOut(words, recent))
      warning(level, "common word " + pair.m_leftOut + " is left out while rarer " + pair.m_inGrid + " is in the grid");

    const std::vector<std::string> bonus = policy.BonusWords(words);
    for (const std::string& word : bonus)
      if (policy.IsOffensive(word)) error(level, "offensive word " + word + " on offer as a bonus word");
    // Four to seven letters need 1 to 40 bonus words; three or fewer may offer none.
    if (!LevelWordPolicy::BonusCountFits(bonus.size(), letters))
      warning(level,
              "offers " + std::to_string(bonus.size()) + " bonus words; a level offers " +
                  std::to_string(letters <= LevelWordPolicy::kBonusFreeLetters ? 0 : LevelWordPolicy::kMinBonusWords) +
                  " to " + std::to_string(LevelWordPolicy::MostBonusWords(letters)));
  }
  return findings;
}
