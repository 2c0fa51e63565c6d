#include "editor/builder/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "crossword/LevelFile.h"
#include "editor/builder/CrosswordBuilder.h"
#include "editor/builder/CrosswordLayout.h"
#include "editor/builder/CrosswordPrefixLayouts.h"
#include "editor/builder/LevelWordPolicy.h"
#include "editor/builder/WorkerPool.h"
#include "platform/services/SeededRandom.h"
#include "platform/text/Utf8.h"
#include "shared/Globals.h"

namespace {

// Seed words less common than this (about rank 6000) come after the common ones.
constexpr double kCommonSeed = 0.25;

// Squares of a layout's bounding box per word: a board wider than this crowds a phone.
constexpr int kComfortableWidth = 7;

// A layout's score: each crossing adds, the box's area (per kAreaPerPoint squares), how far it
// is from square and each column past kComfortableWidth take away.
constexpr double kCrossingPoints = 12.0;
constexpr double kAreaPerPoint = 3.0;
constexpr double kOffSquarePoints = 2.0;
constexpr double kTooWidePoints = 8.0;

// A rare seed word ranks as if it had been used this many times more.
constexpr int kRareSeedExtraUses = 3;
// In kOneMoreWordChances of kOneMoreWordDraws levels, one word more than the curve prefers.
constexpr int kOneMoreWordChances = 3;
constexpr int kOneMoreWordDraws = 10;

std::u32string SortedLetters(const std::string& word) {
  std::u32string letters = utf8::Decode(word);
  std::sort(letters.begin(), letters.end());
  return letters;
}

struct LayoutScore {
  double m_value = 0;
  int m_width = 0;
  int m_height = 0;
  int m_crossings = 0;
};

// Compact, near-square layouts with many crossings score best.
LayoutScore ScoreLayout(const CrosswordList& layout) {
  LayoutScore score;
  CalcCrosswordSize(layout, score.m_width, score.m_height);
  std::map<std::pair<int, int>, int> covered;
  for (const auto& word : layout)
    for (int i = 0; i < word->Length(); ++i) ++covered[{word->LetterX(i), word->LetterY(i)}];
  for (const auto& [square, count] : covered) score.m_crossings += count - 1;
  const int wider = std::max(0, score.m_width - kComfortableWidth);
  score.m_value = kCrossingPoints * score.m_crossings - score.m_width * score.m_height / kAreaPerPoint -
                  kOffSquarePoints * std::abs(score.m_width - score.m_height) - kTooWidePoints * wider;
  return score;
}

// The layout moved so that its top-left square is (0, 0).
std::shared_ptr<CrosswordList> MovedToOrigin(const CrosswordList& layout) {
  int minX = 1000, minY = 1000;
  for (const auto& word : layout) {
    minX = std::min(minX, word->m_x);
    minY = std::min(minY, word->m_y);
  }
  auto moved = std::make_shared<CrosswordList>();
  for (const auto& word : layout)
    moved->push_back(std::make_shared<CrosswordWord>(word->m_word, word->m_direction, word->m_x - minX,
                                                     word->m_y - minY, moved, false));
  return moved;
}

}  // namespace

bool LevelHasCoinWord(int level) { return level >= 5 && level % 3 == 0; }

LevelGenerator::LevelGenerator(const std::vector<std::string>& crosswordWords, std::uint32_t seed) : m_seed(seed) {
  const int longest = kMostBoardLetters;
  std::unordered_map<std::string, bool> seen;
  for (const std::string& word : crosswordWords) {
    const int length = static_cast<int>(utf8::Length(word));
    if (length < 3 || length > longest || !seen.emplace(word, true).second) continue;
    m_words.push_back({word, SortedLetters(word), length});
  }
  m_timesUsed.assign(m_words.size(), 0);
  m_commonness.assign(m_words.size(), 1.0);
  m_lastUsedLevel.assign(m_words.size(), -1);
  for (int w = 0; w < static_cast<int>(m_words.size()); ++w)
    m_wordIndex.emplace(m_words[static_cast<std::size_t>(w)].m_word, w);

  // Every word is a possible seed; its sub-words are the other words its letters spell,
  // found by looking up each smaller multiset of its letters (at most 2^7 of them).
  std::unordered_map<std::u32string, std::vector<int>> wordsByLetters;
  for (int w = 0; w < static_cast<int>(m_words.size()); ++w)
    wordsByLetters[m_words[static_cast<std::size_t>(w)].m_sortedLetters].push_back(w);
  m_seedsByLength.resize(static_cast<std::size_t>(longest) + 1);
  for (int s = 0; s < static_cast<int>(m_words.size()); ++s) {
    const std::u32string& letters = m_words[static_cast<std::size_t>(s)].m_sortedLetters;
    Seed entry{s, {}};
    std::vector<std::u32string> subsets;
    for (unsigned mask = 1; mask < (1u << letters.size()); ++mask) {
      std::u32string subset;
      for (std::size_t i = 0; i < letters.size(); ++i)
        if (mask & (1u << i)) subset.push_back(letters[i]);
      subsets.push_back(std::move(subset));
    }
    std::sort(subsets.begin(), subsets.end());
    subsets.erase(std::unique(subsets.begin(), subsets.end()), subsets.end());
    for (const std::u32string& subset : subsets) {
      const auto found = wordsByLetters.find(subset);
      if (found == wordsByLetters.end()) continue;
      for (int w : found->second)
        if (w != s) entry.m_subWords.push_back(w);
    }
    // In list order, so the draws do not depend on the hash map.
    std::sort(entry.m_subWords.begin(), entry.m_subWords.end());
    if (!entry.m_subWords.empty()) m_seedsByLength[letters.size()].push_back(std::move(entry));
  }
}

void LevelGenerator::UsePolicy(const LevelWordPolicy* policy) {
  m_policy = policy;
  m_ranks.assign(m_words.size(), 0);
  m_isCommon.assign(m_words.size(), false);
  m_forms.clear();
  for (std::size_t w = 0; w < m_words.size(); ++w) {
    m_commonness[w] = policy ? policy->Commonness(m_words[w].m_word) : 1.0;
    if (!policy) continue;
    m_ranks[w] = policy->Rank(m_words[w].m_word);
    m_isCommon[w] = policy->IsCommon(m_words[w].m_word);
    m_forms.push_back(policy->FormsOf(m_words[w].m_word));
  }
  // What each board spells, on the pool's threads when there are some (UseThreads first).
  std::vector<Seed*> seeds;
  for (auto& ofLength : m_seedsByLength)
    for (Seed& seed : ofLength) seeds.push_back(&seed);
  const auto spell = [&](std::size_t i) {
    seeds[i]->m_spelled =
        policy ? policy->SpelledCount(m_words[static_cast<std::size_t>(seeds[i]->m_word)].m_sortedLetters) : 0;
  };
  if (m_pool) {
    m_pool->ParallelFor(seeds.size(), spell);
  } else {
    for (std::size_t i = 0; i < seeds.size(); ++i) spell(i);
  }
}

bool LevelGenerator::AcceptableWordSet(const Seed& seed, const std::vector<int>& words) const {
  // Each test refuses on its own, so the cheap ones go first.
  if (m_policy) {
    const std::size_t letters = m_words[static_cast<std::size_t>(seed.m_word)].m_sortedLetters.size();
    const std::size_t bonus = seed.m_spelled > words.size() ? seed.m_spelled - words.size() : 0;
    if (!LevelWordPolicy::BonusCountFits(bonus, letters)) return false;
    // LevelWordPolicy::MostAnagrams on the letter sets the words already have.
    int mostAnagrams = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::u32string& of = m_words[static_cast<std::size_t>(words[i])].m_sortedLetters;
      int anagrams = 0;
      for (std::size_t j = 0; j <= i; ++j)
        if (m_words[static_cast<std::size_t>(words[j])].m_sortedLetters == of) ++anagrams;
      mostAnagrams = std::max(mostAnagrams, anagrams);
    }
    if (mostAnagrams > LevelWordPolicy::kMostAnagrams) return false;
  }
  std::vector<std::string> sorted;
  for (int word : words) sorted.push_back(m_words[static_cast<std::size_t>(word)].m_word);
  std::sort(sorted.begin(), sorted.end());
  if (m_wordSets.count(sorted)) return false;
  const auto earlier = m_boardLevels.find(m_words[static_cast<std::size_t>(seed.m_word)].m_sortedLetters);
  if (earlier != m_boardLevels.end()) {
    for (int before : earlier->second) {
      std::vector<std::string> earlierWords;
      for (int word : m_history[static_cast<std::size_t>(before)])
        earlierWords.push_back(m_words[static_cast<std::size_t>(word)].m_word);
      if (LevelWordPolicy::SharesTooManyWords(sorted, earlierWords)) return false;
    }
  }
  if (!m_policy) return true;
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j)
      if (m_policy->IsInflectionPair(m_forms[static_cast<std::size_t>(words[i])],
                                     m_forms[static_cast<std::size_t>(words[j])]))
        return false;
  return true;
}

void LevelGenerator::RememberLevel(const std::vector<std::string>& words) {
  std::vector<int> indices;
  std::u32string letters;
  for (const std::string& word : words) {
    const std::u32string sorted = SortedLetters(word);
    if (sorted.size() > letters.size()) letters = sorted;
    const auto found = m_wordIndex.find(word);
    if (found == m_wordIndex.end()) continue;
    indices.push_back(found->second);
    ++m_timesUsed[static_cast<std::size_t>(found->second)];
    m_lastUsedLevel[static_cast<std::size_t>(found->second)] = static_cast<int>(m_history.size());
  }
  std::vector<std::string> sorted = words;
  std::sort(sorted.begin(), sorted.end());
  m_wordSets.insert(std::move(sorted));
  m_boardLevels[letters].push_back(static_cast<int>(m_history.size()));
  m_history.push_back(std::move(indices));
  m_historyLetters.push_back(std::move(letters));
}

bool LevelGenerator::RecentlyUsed(int word) const {
  // Used within the window when the last level that used it lies inside.
  const std::size_t window = static_cast<std::size_t>(std::max(0, m_repeatWindow));
  const std::size_t from = m_history.size() > window ? m_history.size() - window : 0;
  const int last = m_lastUsedLevel[static_cast<std::size_t>(word)];
  return last >= 0 && static_cast<std::size_t>(last) >= from;
}

int LevelGenerator::ShortWords(const std::vector<int>& words) const {
  return static_cast<int>(std::count_if(
      words.begin(), words.end(), [&](int word) { return m_words[static_cast<std::size_t>(word)].m_length == 3; }));
}

bool LevelGenerator::BoardFree(const std::u32string& letters) const {
  const auto found = m_boardLevels.find(letters);
  if (found == m_boardLevels.end()) return true;
  return static_cast<int>(
      found->second.size())<LevelWordPolicy::kMostBoardUses&& static_cast<int>(m_history.size()) - found->second.back()>
      LevelWordPolicy::kBoardReuseGap;
}

std::vector<int> LevelGenerator::WordsThatMayComeIn(const std::vector<int>& free) const {
  // Words of --words need not be in the common band; only common ones may come in, and only
  // very common ones are ever left out for a rarer word.
  std::vector<int> comingIn;
  if (!m_policy) return comingIn;
  for (int word : free)
    if (m_isCommon[static_cast<std::size_t>(word)] &&
        LevelWordPolicy::IsVeryCommon(m_ranks[static_cast<std::size_t>(word)]))
      comingIn.push_back(word);
  return comingIn;
}

void LevelGenerator::PutCommonWordsIn(const std::vector<int>& comingIn, std::vector<int>& picked) const {
  if (!m_policy) return;
  const auto commonness = [&](int word) { return m_commonness[static_cast<std::size_t>(word)]; };
  const auto leftOutFor = [&](int word, int inGrid) {
    const std::size_t w = static_cast<std::size_t>(word), g = static_cast<std::size_t>(inGrid);
    return LevelWordPolicy::IsLeftOutForRarer(m_ranks[w], m_commonness[w], m_commonness[g],
                                              m_words[w].m_length == m_words[g].m_length);
  };
  if (comingIn.empty()) return;
  // Each swap puts a more common word in place of a rarer one, so the loop ends.
  for (;;) {
    std::size_t rarest = picked.size();
    int better = -1;
    for (std::size_t p = 0; p < picked.size(); ++p) {
      int best = -1;
      for (int word : comingIn) {
        if (std::find(picked.begin(), picked.end(), word) != picked.end()) continue;
        if (leftOutFor(word, picked[p]) && (best < 0 || commonness(word) > commonness(best))) best = word;
      }
      if (best >= 0 && (rarest == picked.size() || commonness(picked[p]) < commonness(picked[rarest]))) {
        rarest = p;
        better = best;
      }
    }
    if (better < 0) return;
    picked[rarest] = better;
  }
}

std::optional<GeneratedLevel> LevelGenerator::Generate(int level) {
  const LevelShape shape = LevelShapeForLevel(level, m_language);
  int least = LevelLeastWords(level, m_history.empty() ? 0 : static_cast<int>(m_history.back().size()), m_language);
  if (std::optional<GeneratedLevel> made = GenerateShape(level, shape, least)) return made;
  // When the boards of the curve's length have all served their turns, a board of one letter
  // fewer with a word fewer keeps the run going.
  for (const LevelShape& smaller : LevelFallbackShapes(level, m_language)) {
    least = std::max(smaller.m_minWords, least - 1);
    if (std::optional<GeneratedLevel> made = GenerateShape(level, smaller, least)) return made;
  }
  return std::nullopt;
}

std::optional<GeneratedLevel> LevelGenerator::GenerateShape(int level, const LevelShape& shape, int least) {
  engine::SeededRandom random(m_seed * 2654435761u + static_cast<std::uint32_t>(level));
  const double shortWeight = LevelShortWordWeight(level);
  const int mostShort = LevelMostShortWords(level);

  // Seeds whose word and board are free to use, freshest first.
  struct Choice {
    const Seed* m_seed;
    int m_freeCount;
    int m_rank;
  };
  std::vector<Choice> choices;
  for (const Seed& seed : m_seedsByLength[static_cast<std::size_t>(shape.m_letters)]) {
    if (RecentlyUsed(seed.m_word) || !BoardFree(m_words[static_cast<std::size_t>(seed.m_word)].m_sortedLetters))
      continue;
    // Only the free words' count here: of the thousands of seeds, a draw looks at a few dozen.
    Choice choice{&seed, 0, 0};
    for (int word : seed.m_subWords)
      if (!RecentlyUsed(word)) ++choice.m_freeCount;
    // Too many bonus words with the most words the shape allows, or none with the fewest.
    if (m_policy &&
        !LevelWordPolicy::BonusCountFits(
            seed.m_spelled - std::min<std::size_t>(seed.m_spelled, static_cast<std::size_t>(shape.m_maxWords)),
            static_cast<std::size_t>(shape.m_letters)) &&
        !LevelWordPolicy::BonusCountFits(
            seed.m_spelled - std::min<std::size_t>(seed.m_spelled, static_cast<std::size_t>(least)),
            static_cast<std::size_t>(shape.m_letters)))
      continue;
    if (choice.m_freeCount + 1 < least) continue;
    // Among equally used seeds, common words first: a rare seed word ranks as used once more.
    const bool rareSeed = m_commonness[static_cast<std::size_t>(seed.m_word)] < kCommonSeed;
    choice.m_rank = m_timesUsed[static_cast<std::size_t>(seed.m_word)] + (rareSeed ? kRareSeedExtraUses : 0);
    choices.push_back(std::move(choice));
  }
  // A random order first, then the stable sort by rank keeps it among equals.
  for (std::size_t i = choices.size(); i > 1; --i)
    std::swap(choices[i - 1], choices[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
  std::stable_sort(choices.begin(), choices.end(),
                   [](const Choice& a, const Choice& b) { return a.m_rank < b.m_rank; });

  // The count the curve prefers now, then fewer words when that many cannot be laid out.
  int wanted = LevelPreferredWords(level, m_language);
  if (wanted < shape.m_maxWords && random.Range(0, kOneMoreWordDraws) < kOneMoreWordChances) ++wanted;
  wanted = std::max(wanted, least);
  constexpr std::size_t kSeedsPerCount = 24;
  // Most sets of many words cannot be laid out; on nine letters a seed gets more draws to find
  // one, so the last third's word count keeps rising.
  const int drawsPerSeed = shape.m_letters >= kMostBoardLetters ? 8 : 3;
  // The first seeds for each word count, and only when none of them gives a level, the rest:
  // late in the run the common words of the first seeds' boards may only make sets that
  // earlier levels already had.
  const std::size_t passEnds[] = {std::min(kSeedsPerCount, choices.size()), choices.size()};
  const auto passStart = [&](std::size_t of) { return of == 0 ? 0 : passEnds[0]; };
  std::size_t pass = 0;
  int count = wanted;
  std::size_t c = 0;
  int draw = 0;
  // The word sets in the order they are tried, drawn one after another from `random`: for each
  // pass, each word count, each seed of the pass, a few draws. Whether a set can be laid out
  // does not change the draws, so sets can be drawn ahead of their trial.
  const auto nextPass = [&] {
    if (++pass >= std::size(passEnds)) return false;
    count = wanted;
    c = passEnds[0];
    return true;
  };
  std::vector<std::vector<int>> freeOf(choices.size());
  std::vector<std::vector<double>> weightsOf(choices.size());
  std::vector<std::vector<int>> comingInOf(choices.size());
  std::vector<int> poolWords;
  std::vector<double> poolWeights;
  const auto nextAttempt = [&](Attempt& attempt) -> bool {
    for (; count >= least || nextPass(); --count, c = passStart(pass)) {
      for (; c < passEnds[pass]; ++c, draw = 0) {
        const Choice& choice = choices[c];
        if (choice.m_freeCount + 1 < count || draw >= drawsPerSeed) continue;
        ++draw;
        // The free words of a board and their weights stay the same through a level: worked
        // out at its first draw. Longer, more common and less used words are likelier picks.
        std::vector<int>& free = freeOf[c];
        std::vector<double>& weights = weightsOf[c];
        if (free.empty()) {
          for (int word : choice.m_seed->m_subWords) {
            if (RecentlyUsed(word)) continue;
            const double length = m_words[static_cast<std::size_t>(word)].m_length - 1.0;
            const double used = 1.0 + m_timesUsed[static_cast<std::size_t>(word)];
            const double common = m_commonness[static_cast<std::size_t>(word)];
            const double shortWord = m_words[static_cast<std::size_t>(word)].m_length == 3 ? shortWeight : 1.0;
            free.push_back(word);
            weights.push_back(shortWord * length * length * common * common / (used * used));
          }
          comingInOf[c] = WordsThatMayComeIn(free);
        }
        poolWords = free;
        poolWeights = weights;
        std::vector<int>& picked = attempt.m_words;
        picked.assign(1, choice.m_seed->m_word);
        while (static_cast<int>(picked.size()) < count && !poolWords.empty()) {
          double total = 0;
          for (double weight : poolWeights) total += weight;
          double at = random.Range(0.0f, 1.0f) * total;
          std::size_t pick = 0;
          while (pick + 1 < poolWords.size() && at >= poolWeights[pick]) at -= poolWeights[pick++];
          picked.push_back(poolWords[pick]);
          poolWords.erase(poolWords.begin() + static_cast<std::ptrdiff_t>(pick));
          poolWeights.erase(poolWeights.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        attempt.m_comingIn = &comingInOf[c];
        attempt.m_seed = choice.m_seed;
        attempt.m_drawSeed = static_cast<std::uint32_t>(random.Range(0, 1 << 30));
        return true;
      }
    }
    return false;
  };
  // The rules (which draw nothing), then the layout search.
  const auto judge = [&](Attempt& attempt) -> std::optional<GeneratedLevel> {
    PutCommonWordsIn(*attempt.m_comingIn, attempt.m_words);
    if (ShortWords(attempt.m_words) > mostShort || !AcceptableWordSet(*attempt.m_seed, attempt.m_words))
      return std::nullopt;
    return TryWordSet(level, attempt.m_words, attempt.m_drawSeed);
  };
  const auto remember = [&](std::optional<GeneratedLevel>& made) {
    RememberLevel(made->m_words);
    return std::move(made);
  };

  // The sets are judged in that order; the first that can be laid out wins. Most levels take
  // one of the first few, judged on this thread alone: waking threads for them would cost
  // more than they save.
  if (!m_pool) {
    Attempt attempt;
    while (nextAttempt(attempt))
      if (std::optional<GeneratedLevel> made = judge(attempt)) return remember(made);
    return std::nullopt;
  }
  std::vector<Attempt> attempts(m_pool->Slots());
  std::vector<std::optional<GeneratedLevel>> made(attempts.size());
  const WorkerPool::Found found = m_pool->FirstInOrder(
      static_cast<std::size_t>(std::max(0, m_setsJudgedAlone)),
      [&](std::size_t slot) { return nextAttempt(attempts[slot]); },
      [&](std::size_t slot) {
        made[slot] = judge(attempts[slot]);
        return made[slot].has_value();
      });
  if (found.m_index == WorkerPool::kNone) return std::nullopt;
  return remember(made[found.m_slot]);
}

void LevelGenerator::UseThreads(int threads) { m_pool = threads > 1 ? std::make_shared<WorkerPool>(threads) : nullptr; }

std::optional<GeneratedLevel> LevelGenerator::TryWordSet(int level, const std::vector<int>& words,
                                                         std::uint32_t drawSeed) const {
  engine::SeededRandom random(drawSeed);
  // The words longest first (in their order among equals), with their letter counts.
  std::vector<int> longestFirst = words;
  std::stable_sort(longestFirst.begin(), longestFirst.end(), [&](int a, int b) {
    return m_words[static_cast<std::size_t>(a)].m_length > m_words[static_cast<std::size_t>(b)].m_length;
  });
  std::vector<std::string> base;
  std::vector<std::size_t> lengths;
  for (int word : longestFirst) {
    base.push_back(m_words[static_cast<std::size_t>(word)].m_word);
    lengths.push_back(static_cast<std::size_t>(m_words[static_cast<std::size_t>(word)].m_length));
  }

  // Every order when there are few, else the longest-first order and random ones; an order
  // holds indices into `base`.
  std::vector<std::vector<int>> orders;
  std::vector<int> identity(base.size());
  std::iota(identity.begin(), identity.end(), 0);
  std::size_t permutations = 1;
  for (std::size_t i = 2; i <= base.size(); ++i) permutations *= i;
  if (permutations <= static_cast<std::size_t>(m_ordersPerWordSet)) {
    std::vector<int> index = identity;
    do {
      orders.push_back(index);
    } while (std::next_permutation(index.begin(), index.end()));
  } else {
    orders.push_back(identity);
    while (static_cast<int>(orders.size()) < m_ordersPerWordSet) {
      std::vector<int> order = identity;
      for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
      orders.push_back(std::move(order));
    }
  }
  // The orders in ascending order of their words, so that each shares its leading words with
  // the one searched before it and only lays the words after them.
  std::vector<std::size_t> visit(orders.size());
  std::iota(visit.begin(), visit.end(), 0);
  std::sort(visit.begin(), visit.end(), [&](std::size_t a, std::size_t b) { return orders[a] < orders[b]; });

  // Words that begin or end on another word's letter only when the strict rule finds nothing.
  // The orders are searched side by side; the best of each is kept, and the first order's
  // best that no later one beats wins, as in one pass over the orders.
  struct OrderBest {
    std::shared_ptr<CrosswordList> m_layout;
    LayoutScore m_score;
  };
  // The builder's search of an order (CrosswordBuilder::TryBuildCrossword with its defaults)
  // on the faster shared layouts: word by word, and of the whole layouts only as many as the
  // builder collects before it stops. One order's search takes some microseconds, a set's
  // orders well under a tenth of a millisecond: waking a thread for them costs more than it
  // saves, so they run here, and threads share the word sets instead (Generate). Orders
  // without a place in `laid` are left out.
  const auto searchOrders = [&](bool canBeFirstLastLetter, const std::vector<OrderBest>* laid) {
    thread_local CrosswordPrefixLayouts layouts;
    CrosswordPrefixLayouts::Settings settings;
    settings.m_canBeFirstLastLetter = canBeFirstLastLetter;
    // The grid the board's letters allow (its longest word is the first).
    const LevelGridLimit grid = LevelGridLimitForBoard(static_cast<int>(lengths.front()));
    settings.m_xSizeLimit = grid.m_width;
    settings.m_ySizeLimit = grid.m_height;
    layouts.Start(settings, base);
    std::vector<OrderBest> bestOfOrder(orders.size());
    const std::vector<int>* before = nullptr;  // the order whose depths the layouts hold
    for (std::size_t o : visit) {
      if (laid && !(*laid)[o].m_layout) continue;
      const std::vector<int>& order = orders[o];
      const std::size_t orderLength = order.size();
      // An order that puts a long word across the short side is out before any search.
      bool canLie = true;
      for (std::size_t w = 0; w < orderLength && canLie; ++w)
        canLie = CrosswordPrefixLayouts::CanLie(settings, lengths[static_cast<std::size_t>(order[w])], w);
      if (!canLie) continue;
      // The depths of the leading words it shares with the order before stay; the last depth
      // of a whole order holds only the layouts collected, so it never does.
      std::size_t keep = 0;
      if (before)
        while (keep + 1 < orderLength && keep < layouts.Depth() && (*before)[keep] == order[keep]) ++keep;
      layouts.Truncate(keep);
      before = &order;
      if (keep > 0 && layouts.LayoutCount() == 0) continue;
      for (std::size_t w = keep; w < orderLength; ++w) {
        const bool last = w + 1 == orderLength;
        if (layouts.Extend(order[w], last ? CrosswordBuilder::kStopCollectingAfter + 1 : SIZE_MAX) == 0) break;
      }
      if (layouts.Depth() != orderLength || layouts.LayoutCount() == 0) continue;
      OrderBest& mine = bestOfOrder[o];
      for (std::size_t i = 0; i < layouts.LayoutCount(); ++i) {
        std::shared_ptr<CrosswordList> layout = layouts.MakeLayout(i);
        const LayoutScore score = ScoreLayout(*layout);
        if (!mine.m_layout || score.m_value > mine.m_score.m_value) mine = {std::move(layout), score};
      }
    }
    return bestOfOrder;
  };
  const auto bestOf = [](const std::vector<OrderBest>& bestOfOrder) {
    const OrderBest* best = nullptr;
    for (const OrderBest& order : bestOfOrder)
      if (order.m_layout && (!best || order.m_score.m_value > best->m_score.m_value)) best = &order;
    return best;
  };
  // Without the strict rule a word has every place it has with it, so an order that cannot be
  // laid so cannot be laid strictly either. Most sets of many words cannot be laid at all:
  // searching without the rule first ends them after one search, and the strict search then
  // only looks at the orders that can be laid.
  const std::vector<OrderBest> loose = searchOrders(true, nullptr);
  const OrderBest* chosen = bestOf(loose);
  if (!chosen) return std::nullopt;
  const std::vector<OrderBest> strict = searchOrders(false, &loose);
  if (const OrderBest* strictBest = bestOf(strict)) chosen = strictBest;
  const std::shared_ptr<CrosswordList>& best = chosen->m_layout;
  const LayoutScore& bestScore = chosen->m_score;

  std::shared_ptr<CrosswordList> crossword = MovedToOrigin(*best);
  if (LevelHasCoinWord(level) && crossword->size() > 1) {
    // The longest word after the first carries the coins.
    std::size_t coin = 1;
    for (std::size_t i = 2; i < crossword->size(); ++i)
      if ((*crossword)[i]->Length() > (*crossword)[coin]->Length()) coin = i;
    (*crossword)[coin]->m_additionalWord = true;
  }
  GeneratedLevel result;
  result.m_level = level;
  for (const auto& word : *crossword) result.m_words.push_back(word->m_word);
  result.m_text = LevelFile::SerializeWithCoinWords(*crossword);
  result.m_width = bestScore.m_width;
  result.m_height = bestScore.m_height;
  result.m_crossings = bestScore.m_crossings;
  return result;
}
