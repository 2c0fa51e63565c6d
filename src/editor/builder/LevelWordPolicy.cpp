#include "editor/builder/LevelWordPolicy.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/services/RegularFile.h"
#include "platform/text/Utf8.h"

namespace fs = std::filesystem;

namespace {

// Ranks past this count as half as common as the most frequent words.
constexpr double kHalfCommonRank = 2000.0;
// A hand-listed word without a rank counts like a word of about rank 18000, below every ranked Russian word.
constexpr double kHandListedCommonness = 0.1;
constexpr double kUnrankedCommonness = 0.05;

// The lines of a list, without "#" comments and blank lines; false when the file is missing.
bool ReadList(const fs::path& path, std::vector<std::string>& lines) {
  const std::optional<std::string> text = engine::ReadRegularFile(path.string());
  if (!text) return false;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    lines.push_back(line);
  }
  return true;
}

// A block list: its words, and the category of each from the last "# category: NAME" line
// above it.
void ReadCategorised(const fs::path& path, std::unordered_set<std::string>& into,
                     std::unordered_map<std::string, std::string>& categories, std::vector<std::string>* missing) {
  const std::optional<std::string> text = engine::ReadRegularFile(path.string());
  if (!text) {
    if (missing) missing->push_back(path.string());
    return;
  }
  std::istringstream in(*text);
  constexpr std::string_view kCategory = "# category:";
  std::string category;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(kCategory, 0) == 0) {
      category = line.substr(kCategory.size());
      category.erase(0, category.find_first_not_of(' '));
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    into.insert(line);
    if (!category.empty()) categories.emplace(line, category);
  }
}

void ReadSet(const fs::path& path, std::unordered_set<std::string>& into, std::vector<std::string>* missing) {
  std::vector<std::string> lines;
  if (!ReadList(path, lines)) {
    if (missing) missing->push_back(path.string());
    return;
  }
  into.insert(lines.begin(), lines.end());
}

std::u32string SortedLetters(std::string_view word) {
  std::u32string letters = utf8::Decode(word);
  std::sort(letters.begin(), letters.end());
  return letters;
}

bool EndsWith(const std::string& word, std::string_view ending) {
  return word.size() > ending.size() && word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}

bool IsVowel(char letter) { return std::string_view("aeiou").find(letter) != std::string_view::npos; }

}  // namespace

LevelWordLists LevelWordLists::Load(const fs::path& toolsDir, const std::string& language,
                                    std::vector<std::string>* missing) {
  LevelWordLists lists;
  const fs::path levels = toolsDir / "levels";
  std::vector<std::string> ranked;
  if (ReadList(levels / ("frequency_" + language + ".txt"), ranked)) {
    for (const std::string& line : ranked) {
      std::istringstream fields(line);
      int rank = 0;
      std::string word;
      if (fields >> rank >> word && rank > 0) lists.m_ranks.emplace(word, rank);
    }
  } else if (missing) {
    missing->push_back((levels / ("frequency_" + language + ".txt")).string());
  }
  ReadSet(toolsDir / "dictionaries" / ("blocklist_" + language + ".txt"), lists.m_offensive, missing);
  ReadCategorised(levels / ("blocklist_" + language + ".txt"), lists.m_notForCrosswords, lists.m_blockCategories,
                  missing);
  if (language == "ru") ReadSet(levels / "common_ru.txt", lists.m_handCommon, missing);
  if (language == "ru") ReadSet(levels / "not_derived_ru.txt", lists.m_notInflections, missing);
  if (language == "en") {
    ReadSet(levels / "not_inflections_en.txt", lists.m_notInflections, missing);
    std::vector<std::string> groups;
    if (!ReadList(levels / "irregular_forms_en.txt", groups) && missing)
      missing->push_back((levels / "irregular_forms_en.txt").string());
    for (const std::string& line : groups) {
      std::istringstream forms(line);
      std::vector<std::string> group;
      for (std::string form; forms >> form;) group.push_back(form);
      if (group.size() > 1) lists.m_irregularForms.push_back(std::move(group));
    }
  }
  return lists;
}

LevelWordPolicy::LevelWordPolicy(std::string language, LevelWordLists lists, std::unordered_set<std::string> gameWords)
    : m_language(std::move(language)), m_lists(std::move(lists)), m_gameWords(std::move(gameWords)) {
  for (const std::string& word : m_gameWords) m_wordsByLetters[SortedLetters(word)].push_back(word);
  for (auto& [letters, words] : m_wordsByLetters) std::sort(words.begin(), words.end());
  for (std::size_t g = 0; g < m_lists.m_irregularForms.size(); ++g)
    for (const std::string& form : m_lists.m_irregularForms[g]) m_irregularGroups[form].push_back(g);
}

std::string LevelWordPolicy::CrosswordBlockCategory(const std::string& word) const {
  if (IsOffensive(word)) return "rude";
  if (!m_lists.m_notForCrosswords.count(word)) return std::string();
  const auto found = m_lists.m_blockCategories.find(word);
  return found == m_lists.m_blockCategories.end() ? "kept out of crosswords" : found->second;
}

std::vector<std::string> LevelWordPolicy::RussianStems(const std::string& base) {
  // The stem: the word without its last vowel or soft sign (туча: туч, ель: ел), or whole
  // (сосед); a last к, г, х or ц may turn into ч, ж, ш or ч (рука: ручка, книга: книжка).
  std::vector<std::string> stems = {base};
  for (std::string_view ending : {"а", "я", "о", "е", "ь", "й"})
    if (EndsWith(base, ending)) stems.push_back(base.substr(0, base.size() - ending.size()));
  const std::size_t plain = stems.size();
  for (std::size_t i = 0; i < plain; ++i) {
    for (const auto& [from, to] :
         {std::pair<std::string_view, std::string_view>{"к", "ч"}, {"г", "ж"}, {"х", "ш"}, {"ц", "ч"}})
      if (EndsWith(stems[i], from))
        stems.push_back(stems[i].substr(0, stems[i].size() - from.size()) + std::string(to));
  }
  return stems;
}

bool LevelWordPolicy::IsDerivedFromStems(const std::string& base, const std::vector<std::string>& stems,
                                         const std::string& longer) {
  if (longer.size() <= base.size()) return false;
  // Diminutive endings (тучка, парочка, котик, сынок, ветерок, солнышко), feminine ones
  // (соседка, учительница, героиня, повариха), the young of an animal (котенок, волчонок)
  // and common derivations of a noun (лесник, футболист, братство, радость).
  constexpr std::string_view kSuffixes[] = {"ка",   "очка", "ечка", "онька", "енька", "ушка", "юшка", "ышко",
                                            "ик",   "чик",  "ок",   "ек",    "ерок",  "ица",  "ница", "иха",
                                            "иня",  "ша",   "ушек", "ишка",  "ишко",  "ище",  "ца",   "ко",
                                            "инка", "енок", "онок", "ник",   "ист",   "ство", "ость"};
  for (const std::string& stem : stems) {
    if (utf8::Length(stem) < 2 || longer.compare(0, stem.size(), stem) != 0) continue;
    const std::string_view rest = std::string_view(longer).substr(stem.size());
    for (std::string_view suffix : kSuffixes)
      for (std::string_view ending : {"", "а", "о"})
        if (rest.size() == suffix.size() + ending.size() && rest.substr(0, suffix.size()) == suffix &&
            rest.substr(suffix.size()) == ending)
          return true;
  }
  return false;
}

bool LevelWordPolicy::IsRussianDerivedForm(const std::string& base, const std::string& longer) {
  return longer.size() > base.size() && IsDerivedFromStems(base, RussianStems(base), longer);
}

bool LevelWordPolicy::AreRussianRelatives(const std::string& a, const std::string& b) {
  // A noun with не- before it (правда, неправда), once the rest is a word of four letters or more.
  constexpr std::string_view kNot = "не";
  for (const auto& [longer, shorter] : {std::pair{&a, &b}, std::pair{&b, &a}})
    if (longer->size() == shorter->size() + kNot.size() && longer->rfind(kNot, 0) == 0 &&
        longer->compare(kNot.size(), std::string::npos, *shorter) == 0 && utf8::Length(*shorter) >= 4)
      return true;
  // The follower and the teaching of one stem (турист, туризм).
  for (std::string_view one : {"ист", "изм"})
    for (std::string_view other : {"ист", "изм"})
      if (one != other && EndsWith(a, one) && EndsWith(b, other) && a.size() == b.size() &&
          a.compare(0, a.size() - one.size(), b, 0, b.size() - other.size()) == 0)
        return true;
  return false;
}

std::size_t LevelWordPolicy::SharedWords(const std::vector<std::string>& words,
                                         const std::vector<std::string>& earlier) {
  return static_cast<std::size_t>(std::count_if(words.begin(), words.end(), [&](const std::string& word) {
    return std::find(earlier.begin(), earlier.end(), word) != earlier.end();
  }));
}

bool LevelWordPolicy::SharesTooManyWords(const std::vector<std::string>& words,
                                         const std::vector<std::string>& earlier) {
  return 2 * SharedWords(words, earlier) > words.size();
}

int LevelWordPolicy::MostAnagrams(const std::vector<std::string>& words) {
  std::map<std::u32string, int> counts;
  int most = 0;
  for (const std::string& word : words) most = std::max(most, ++counts[SortedLetters(word)]);
  return most;
}

bool LevelWordPolicy::IsOffensive(const std::string& word) const {
  if (m_lists.m_offensive.count(word)) return true;
  // Plurals of a blocked word are blocked with it: -s, -es; in Russian -ы or -и in place of
  // nothing, -а, -я, -ь or -й.
  for (std::string_view ending : {"s", "es"})
    if (EndsWith(word, ending) && m_lists.m_offensive.count(word.substr(0, word.size() - ending.size()))) return true;
  for (std::string_view ending : {"ы", "и"}) {
    if (!EndsWith(word, ending)) continue;
    const std::string stem = word.substr(0, word.size() - ending.size());
    for (std::string_view singular : {"", "а", "я", "ь", "й"})
      if (m_lists.m_offensive.count(stem + std::string(singular))) return true;
  }
  return false;
}

std::vector<std::string> LevelWordPolicy::BaseFormsOf(const std::string& word) const {
  std::vector<std::string> stems;
  if (m_language != "en" || m_lists.m_notInflections.count(word)) return stems;
  const auto cut = [&](std::size_t letters) { return word.substr(0, word.size() - letters); };
  // A doubled last consonant is undone: stopped, running.
  const auto undoubled = [](const std::string& stem) {
    const std::size_t n = stem.size();
    return n >= 3 && stem[n - 1] == stem[n - 2] && !IsVowel(stem[n - 1]) ? stem.substr(0, n - 1) : std::string();
  };
  if (EndsWith(word, "ies") || EndsWith(word, "ied")) stems.push_back(cut(3) + "y");
  if (EndsWith(word, "es")) stems.push_back(cut(2));
  if (EndsWith(word, "s") && !EndsWith(word, "ss")) stems.push_back(cut(1));
  if (EndsWith(word, "ed")) {
    stems.push_back(cut(2));
    stems.push_back(cut(1));
    stems.push_back(undoubled(cut(2)));
  }
  if (EndsWith(word, "ing")) {
    stems.push_back(cut(3));
    stems.push_back(cut(3) + "e");
    stems.push_back(undoubled(cut(3)));
  }
  std::vector<std::string> bases;
  for (const std::string& stem : stems)
    if (stem.size() >= 3 && stem != word && m_gameWords.count(stem) &&
        std::find(bases.begin(), bases.end(), stem) == bases.end())
      bases.push_back(stem);
  return bases;
}

std::vector<std::string> LevelWordPolicy::DerivedBasesOf(const std::string& word) const {
  std::vector<std::string> bases;
  if (m_language != "en" || m_lists.m_notInflections.count(word)) return bases;
  const auto cut = [&](std::size_t letters) { return word.substr(0, word.size() - letters); };
  std::vector<std::string> stems;
  if (EndsWith(word, "ly")) {
    stems.push_back(cut(2));                                                            // quickly
    if (EndsWith(word, "ily")) stems.push_back(cut(3) + "y");                           // happily
    if (EndsWith(word, "bly") || EndsWith(word, "tly")) stems.push_back(cut(1) + "e");  // terribly, gently
    if (EndsWith(word, "ically")) stems.push_back(cut(4));                              // basically
  }
  for (const char* ending : {"er", "est"}) {
    if (!EndsWith(word, ending)) continue;
    const std::size_t length = std::string_view(ending).size();
    stems.push_back(cut(length));                                                           // harder
    stems.push_back(cut(length - 1));                                                       // wider
    if (EndsWith(word, std::string("i") + ending)) stems.push_back(cut(length + 1) + "y");  // happier
  }
  // Nouns and adjectives made with a suffix, and what each may have lost: socialist,
  // cyclist, pianist, economist; socialism, racism; existence, silence (silent), insurance;
  // powerful, beautiful (beauty); powerless; darkness, happiness; payment, argument (argue);
  // a doer in -or: actor, creator; a noun in -ity or -ty: reality, purity, ability (able),
  // safety, certainty, honesty; invention, creation, information, creative, expensive;
  // musical, national, arrival.
  struct Suffix {
    std::string_view m_ending;
    std::vector<std::string_view> m_restored;
    // Shorter bases are mostly words of their own (pass is not passion's, note not notion's).
    std::size_t m_shortestBase = 3;
  };
  static const Suffix kSuffixes[] = {
      {"ist", {"", "e", "o", "y"}},
      {"ism", {"", "e"}},
      {"ence", {"", "e", "ent"}},
      {"ance", {"", "e", "ant"}},
      {"or", {"", "e"}},
      {"ity", {"", "e"}},
      {"ty", {"", "t"}},
      {"ful", {""}},
      {"less", {""}},
      {"ness", {""}},
      {"ment", {"", "e"}},
      {"ion", {"", "e"}, 4},
      {"ation", {"", "e"}, 4},
      {"ive", {"", "e"}, 4},
      {"al", {"", "e"}, 5},
  };
  for (const Suffix& suffix : kSuffixes) {
    if (!EndsWith(word, std::string(suffix.m_ending))) continue;
    const std::string stem = cut(suffix.m_ending.size());
    const std::size_t first = stems.size();
    for (std::string_view restored : suffix.m_restored) stems.push_back(stem + std::string(restored));
    if (stem.size() >= 3 && stem.back() == stem[stem.size() - 2] && !IsVowel(stem.back()))
      stems.push_back(stem.substr(0, stem.size() - 1));                              // occurrence
    if (stem.back() == 'i') stems.push_back(stem.substr(0, stem.size() - 1) + "y");  // plentiful, emptiness
    if ((suffix.m_ending == "ence" || suffix.m_ending == "ance") && stem.size() >= 3 && stem.back() == 'r' &&
        !IsVowel(stem[stem.size() - 2]))
      stems.push_back(stem.substr(0, stem.size() - 1) + "er");  // entrance, hindrance
    if (suffix.m_ending == "ity" && EndsWith(stem, "il"))
      stems.push_back(stem.substr(0, stem.size() - 2) + "le");  // ability, stability
    stems.erase(std::remove_if(stems.begin() + static_cast<std::ptrdiff_t>(first), stems.end(),
                               [&](const std::string& base) { return base.size() < suffix.m_shortestBase; }),
                stems.end());
  }
  // A negative prefix: un- before a word of three letters or more (unhappy, unknown), in- and
  // im- only before one of six or more, since shorter ones are mostly words of their own
  // (inside, invest, impact).
  constexpr std::size_t kShortestAfterUn = 3, kShortestAfterIn = 6;
  if (word.rfind("un", 0) == 0 && word.size() - 2 >= kShortestAfterUn) stems.push_back(word.substr(2));
  // en- makes a verb of a word of five letters or more: encourage, enlarge, enforce.
  constexpr std::size_t kShortestAfterEn = 5;
  if (word.rfind("en", 0) == 0 && word.size() - 2 >= kShortestAfterEn) stems.push_back(word.substr(2));
  for (const char* prefix : {"in", "im"})
    if (word.rfind(prefix, 0) == 0 && word.size() - 2 >= kShortestAfterIn) stems.push_back(word.substr(2));
  for (const std::string& stem : stems)
    if (stem.size() >= 3 && m_gameWords.count(stem) && std::find(bases.begin(), bases.end(), stem) == bases.end())
      bases.push_back(stem);
  return bases;
}

bool LevelWordPolicy::IsInflection(const std::string& word) const { return !BaseFormsOf(word).empty(); }

LevelWordPolicy::WordForms LevelWordPolicy::FormsOf(const std::string& word) const {
  WordForms forms{word, {}};
  if (m_language == "ru") {
    forms.m_keys = RussianStems(word);
    return forms;
  }
  // Two forms of one word share a base: the word itself, a base its ending leaves, or a group
  // of the irregular table holding either (ate and eating both lead to the group of eat).
  std::vector<std::string> bases = BaseFormsOf(word);
  // A derived word's own base counts too: unhappiness leads to unhappy and to happy.
  for (const std::string& base : DerivedBasesOf(word)) {
    bases.push_back(base);
    for (std::string& further : DerivedBasesOf(base)) bases.push_back(std::move(further));
  }
  bases.push_back(word);
  forms.m_keys = bases;
  for (const std::string& base : bases) {
    const auto groups = m_irregularGroups.find(base);
    if (groups == m_irregularGroups.end()) continue;
    for (std::size_t group : groups->second) forms.m_keys.push_back(std::to_string(group).insert(0, 1, '#'));
  }
  return forms;
}

bool LevelWordPolicy::IsInflectionPair(const WordForms& a, const WordForms& b) const {
  if (a.m_word == b.m_word) return false;
  if (m_language == "ru") {
    // A word of the exceptions table is no derived form (средство is not среда with -ство).
    const auto derives = [&](const WordForms& base, const WordForms& longer) {
      return !m_lists.m_notInflections.count(longer.m_word) &&
             IsDerivedFromStems(base.m_word, base.m_keys, longer.m_word);
    };
    return derives(a, b) || derives(b, a) || AreRussianRelatives(a.m_word, b.m_word);
  }
  return std::any_of(a.m_keys.begin(), a.m_keys.end(), [&](const std::string& key) {
    return std::find(b.m_keys.begin(), b.m_keys.end(), key) != b.m_keys.end();
  });
}

bool LevelWordPolicy::IsInflectionPair(const std::string& a, const std::string& b) const {
  return IsInflectionPair(FormsOf(a), FormsOf(b));
}

int LevelWordPolicy::InflectionPairs(const std::vector<std::string>& words) const {
  std::vector<WordForms> forms;
  for (const std::string& word : words) forms.push_back(FormsOf(word));
  int pairs = 0;
  for (std::size_t i = 0; i < forms.size(); ++i)
    for (std::size_t j = i + 1; j < forms.size(); ++j) pairs += IsInflectionPair(forms[i], forms[j]) ? 1 : 0;
  return pairs;
}

int LevelWordPolicy::Rank(const std::string& word) const {
  const auto found = m_lists.m_ranks.find(word);
  return found == m_lists.m_ranks.end() ? 0 : found->second;
}

bool LevelWordPolicy::IsCommon(const std::string& word) const {
  if (IsOffensive(word) || m_lists.m_notForCrosswords.count(word)) return false;
  if (m_lists.m_handCommon.count(word)) return true;
  const int rank = Rank(word);
  if (rank == 0) return false;
  if (m_language == "en") return rank <= kEnglishBandRank && !IsInflection(word);
  return true;
}

double LevelWordPolicy::Commonness(const std::string& word) const {
  const int rank = Rank(word);
  if (rank > 0) return 1.0 / (1.0 + rank / kHalfCommonRank);
  return m_lists.m_handCommon.count(word) ? kHandListedCommonness : kUnrankedCommonness;
}

bool LevelWordPolicy::IsLeftOutForRarer(const std::string& leftOut, const std::string& inGrid) const {
  return IsLeftOutForRarer(Rank(leftOut), Commonness(leftOut), Commonness(inGrid),
                           utf8::Length(leftOut) == utf8::Length(inGrid));
}

bool LevelWordPolicy::IsLeftOutForRarer(int leftOutRank, double leftOutCommonness, double inGridCommonness,
                                        bool sameLength) {
  return IsVeryCommon(leftOutRank) && sameLength && leftOutCommonness >= kLeftOutRarerFactor * inGridCommonness;
}

std::vector<LevelWordPolicy::LeftOutWord> LevelWordPolicy::CommonWordsLeftOut(
    const std::vector<std::string>& crosswordWords, const std::unordered_set<std::string>& recentWords) const {
  std::vector<std::string> couldBeInGrid;
  for (const std::string& word : BonusWords(crosswordWords))
    if (!recentWords.count(word) && IsVeryCommon(Rank(word)) && IsCommon(word)) couldBeInGrid.push_back(word);
  std::vector<LeftOutWord> leftOut;
  for (const std::string& word : couldBeInGrid) {
    const std::string* rarest = nullptr;
    for (const std::string& inGrid : crosswordWords)
      if (IsLeftOutForRarer(word, inGrid) && (!rarest || Commonness(inGrid) < Commonness(*rarest))) rarest = &inGrid;
    if (rarest) leftOut.push_back({word, *rarest});
  }
  return leftOut;
}

std::vector<std::string> LevelWordPolicy::SpelledWords(const std::u32string& letters) const {
  std::u32string sorted = letters;
  std::sort(sorted.begin(), sorted.end());
  // Every sub-multiset of the letters, once: at most 2^7 for the game's boards.
  std::vector<std::u32string> subsets;
  const std::size_t n = std::min<std::size_t>(sorted.size(), 16);
  for (unsigned mask = 1; mask < (1u << n); ++mask) {
    std::u32string subset;
    for (std::size_t i = 0; i < n; ++i)
      if (mask & (1u << i)) subset.push_back(sorted[i]);
    subsets.push_back(std::move(subset));
  }
  std::sort(subsets.begin(), subsets.end());
  subsets.erase(std::unique(subsets.begin(), subsets.end()), subsets.end());
  std::vector<std::string> words;
  for (const std::u32string& subset : subsets) {
    const auto found = m_wordsByLetters.find(subset);
    if (found != m_wordsByLetters.end()) words.insert(words.end(), found->second.begin(), found->second.end());
  }
  std::sort(words.begin(), words.end());
  return words;
}

std::size_t LevelWordPolicy::SpelledCount(const std::u32string& letters) const { return SpelledWords(letters).size(); }

std::vector<std::string> LevelWordPolicy::BonusWords(const std::vector<std::string>& crosswordWords) const {
  // The board holds each letter as often as the word that needs it most.
  std::map<char32_t, int> most;
  for (const std::string& word : crosswordWords) {
    std::map<char32_t, int> counts;
    for (char32_t letter : utf8::Decode(word)) ++counts[letter];
    for (const auto& [letter, count] : counts) most[letter] = std::max(most[letter], count);
  }
  std::u32string letters;
  for (const auto& [letter, count] : most) letters.append(static_cast<std::size_t>(count), letter);
  std::vector<std::string> bonus;
  for (const std::string& word : SpelledWords(letters))
    if (std::find(crosswordWords.begin(), crosswordWords.end(), word) == crosswordWords.end()) bonus.push_back(word);
  return bonus;
}

bool LevelWordPolicy::BonusCountFits(std::size_t bonusWords, std::size_t letters) {
  const std::size_t least = letters <= static_cast<std::size_t>(kBonusFreeLetters) ? 0 : kMinBonusWords;
  return bonusWords >= least && bonusWords <= static_cast<std::size_t>(MostBonusWords(letters));
}

int LevelWordPolicy::MostBonusWords(std::size_t letters) {
  if (letters >= 9) return kMaxBonusWordsOfNine;
  return letters >= 8 ? kMaxBonusWordsOfEight : kMaxBonusWords;
}

std::vector<std::string> LevelWordPolicy::CrosswordCandidates(int longest) const {
  std::vector<std::string> words;
  const auto consider = [&](const std::string& word) {
    const std::size_t length = utf8::Length(word);
    if (length >= 3 && length <= static_cast<std::size_t>(longest) && m_gameWords.count(word) && IsCommon(word))
      words.push_back(word);
  };
  for (const auto& [word, rank] : m_lists.m_ranks) consider(word);
  for (const std::string& word : m_lists.m_handCommon)
    if (!m_lists.m_ranks.count(word)) consider(word);
  std::sort(words.begin(), words.end(), [&](const std::string& a, const std::string& b) {
    const double ca = Commonness(a), cb = Commonness(b);
    return ca != cb ? ca > cb : a < b;
  });
  return words;
}
