/*
 * Measures a finished run of levels against a word policy and writes the result as two Markdown
 * tables. One walk over the levels adds up the totals of the first table, looking back over the
 * preceding levels for repeats, while the policy decides which words are common, ranked, inflected
 * or on offer as bonus. The short-board figures come from the policy's word list alone, not from
 * the levels. A second walk, in blocks of levels, fills the second table. Everything is held in
 * locals, so calls do not affect each other.
 */
#include "editor/LevelFigures.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <unordered_set>

#include "editor/LevelWordPolicy.h"
#include "platform/text/Utf8.h"

namespace {

// The last row may cover fewer levels: 250 levels give the rows 1–100, 101–200 and 201–250.
constexpr std::size_t kLevelsPerRow = 100;

std::string Percent(std::size_t part, std::size_t whole) {
  char text[32];
  // An empty whole prints as 0.0 % instead of dividing by zero; 1 of 8 prints as 12.5 %.
  std::snprintf(text, sizeof text, "%.1f %%", whole ? 100.0 * double(part) / double(whole) : 0.0);
  return text;
}

// "least–most (mean)" of the values.
std::string Spread(const std::vector<std::size_t>& values) {
  // Must come first: the minimum and maximum of an empty list have no element to read, and the
  // mean would divide by zero.
  if (values.empty()) return "-";
  double sum = 0;
  for (std::size_t value : values) sum += double(value);
  char text[64];
  std::snprintf(text, sizeof text, "%zu–%zu (%.1f)", *std::min_element(values.begin(), values.end()),
                *std::max_element(values.begin(), values.end()), sum / double(values.size()));
  return text;
}

// The boards of `letters` letters whose common words could fill the curve's smallest level: at
// least `words` crossword words and, from four letters on, a bonus word besides. Such boards
// decide how long the short bands can last without a word coming back within 20 levels.
std::size_t CountShortBoards(const LevelWordPolicy& policy, std::size_t letters, std::size_t words) {
  // Keyed by sorted letters, so words that are anagrams of each other count as one board.
  std::set<std::u32string> boards;
  for (const std::string& word : policy.CrosswordCandidates(static_cast<int>(letters))) {
    // The length is in letters, not bytes, which matters for Cyrillic words.
    if (utf8::Length(word) != letters) continue;
    std::u32string board = utf8::Decode(word);
    std::sort(board.begin(), board.end());
    boards.insert(board);
  }
  std::size_t fitting = 0;
  for (const std::u32string& board : boards) {
    const std::vector<std::string> spelled = policy.SpelledWords(board);
    const auto common =
        static_cast<std::size_t>(std::count_if(spelled.begin(), spelled.end(), [&](const std::string& w) {
          return utf8::Length(w) >= 3 && policy.IsCommon(w);
        }));
    const std::size_t leastBonus = letters <= static_cast<std::size_t>(LevelWordPolicy::kBonusFreeLetters) ? 0 : 1;
    // The extra word need not be common: with four letters and three words, a board spelling three
    // common words and one rare one counts, but one spelling just those three does not.
    fitting += common >= words && spelled.size() >= words + leastBonus ? 1 : 0;
  }
  return fitting;
}

}  // namespace

std::string DescribeLevelFigures(const std::vector<std::vector<std::string>>& levels, const LevelWordPolicy& policy,
                                 int repeatWindow) {
  std::size_t words = 0, outsideBand = 0, unranked = 0, repeating = 0, inflectionPairs = 0;
  std::size_t leftOutLevels = 0, leftOutPairs = 0, mostCommonOfLength = 0;
  std::map<std::string, std::size_t> uses;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    std::unordered_set<std::string> recent;
    // Index k is level k + 1, so with a window of 20 and k = 25 this gathers indices 5 to 24,
    // levels 6 to 25. The comparison comes before the subtraction because the unsigned difference
    // would wrap near the start.
    for (std::size_t back = k > static_cast<std::size_t>(repeatWindow) ? k - repeatWindow : 0; back < k; ++back)
      recent.insert(levels[back].begin(), levels[back].end());
    const std::size_t pairs = policy.CommonWordsLeftOut(levels[k], recent).size();
    leftOutPairs += pairs;
    leftOutLevels += pairs > 0 ? 1 : 0;
    // A crossword word is the most common of its length when no word the board spells, free to
    // use and in the common band, is more common.
    std::vector<std::string> couldBeInGrid;
    for (const std::string& word : policy.BonusWords(levels[k]))
      if (!recent.count(word) && policy.IsCommon(word)) couldBeInGrid.push_back(word);
    // Only a strictly more common word of equal length disqualifies, so ties count in the word's
    // favour, and with no candidates every word of the level counts.
    for (const std::string& word : levels[k])
      mostCommonOfLength += std::none_of(couldBeInGrid.begin(), couldBeInGrid.end(),
                                         [&](const std::string& other) {
                                           return utf8::Length(other) == utf8::Length(word) &&
                                                  policy.Commonness(other) > policy.Commonness(word);
                                         })
                                ? 1
                                : 0;
    for (const std::string& word : levels[k]) {
      ++words;
      ++uses[word];
      outsideBand += policy.IsCommon(word) ? 0 : 1;
      unranked += policy.Rank(word) > 0 ? 0 : 1;
      bool seen = false;
      for (std::size_t back = k > static_cast<std::size_t>(repeatWindow) ? k - repeatWindow : 0; back < k; ++back)
        seen = seen || std::find(levels[back].begin(), levels[back].end(), word) != levels[back].end();
      // Adds one however many levels of the window hold the word. Words of three letters count
      // here too, unlike in the level checker's repeat report.
      repeating += seen ? 1 : 0;
    }
    inflectionPairs += static_cast<std::size_t>(policy.InflectionPairs(levels[k]));
  }
  std::string mostRepeated;
  std::size_t mostUses = 0;
  // The map runs in byte order and only a higher count replaces the leader, so a tie goes to the
  // word that sorts first and the output stays the same from run to run.
  for (const auto& [word, count] : uses)
    if (count > mostUses) {
      mostRepeated = word;
      mostUses = count;
    }

  std::ostringstream out;
  out << "| figure | value |\n|---|---|\n";
  out << "| levels | " << levels.size() << " |\n";
  out << "| crossword words (distinct) | " << words << " (" << uses.size() << ") |\n";
  out << "| outside the common band | " << outsideBand << " (" << Percent(outsideBand, words) << ") |\n";
  out << "| not in the frequency list | " << unranked << " (" << Percent(unranked, words) << ") |\n";
  out << "| repeating a word of the previous " << repeatWindow << " levels | " << repeating << " |\n";
  out << "| word-and-inflection pairs | " << inflectionPairs << " |\n";
  out << "| levels leaving a very common word out for a rarer one | " << leftOutLevels << " (" << leftOutPairs
      << " words) |\n";
  out << "| crossword words the most common of their length on the board | " << mostCommonOfLength << " ("
      << Percent(mostCommonOfLength, words) << ") |\n";
  // The pairs 3, 2 and 4, 3 are the letters and least words of the curve's first two bands; the
  // label spells them out, so all three change together.
  out << "| boards of three letters with two common words, of four with three | " << CountShortBoards(policy, 3, 2)
      << ", " << CountShortBoards(policy, 4, 3) << " |\n";
  // The blank line after this row ends the first table, so the next header starts a new one.
  out << "| most repeated word | " << mostRepeated << " (" << mostUses << " levels) |\n\n";
  out << "| levels | letters | crossword words | bonus words on offer |\n|---|---|---|---|\n";
  for (std::size_t first = 0; first < levels.size(); first += kLevelsPerRow) {
    std::vector<std::size_t> letters, counts, bonus;
    for (std::size_t k = first; k < std::min(levels.size(), first + kLevelsPerRow); ++k) {
      std::size_t longest = 0;
      // The longest word stands for the board, since its letters are the ones the other words are
      // spelled from.
      for (const std::string& word : levels[k]) longest = std::max(longest, utf8::Length(word));
      letters.push_back(longest);
      counts.push_back(levels[k].size());
      bonus.push_back(policy.BonusWords(levels[k]).size());
    }
    out << "| " << first + 1 << "–" << std::min(levels.size(), first + kLevelsPerRow) << " | " << Spread(letters)
        << " | " << Spread(counts) << " | " << Spread(bonus) << " |\n";
  }
  return out.str();
}
