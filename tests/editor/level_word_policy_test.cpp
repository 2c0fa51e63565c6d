// The word policy of the level tools (common band, inflections, offensive words, bonus words),
// the check's word rules on a small resources folder of their own, and generation under the
// shipped word lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "crossword/LevelFile.h"
#include "editor/builder/LevelFigures.h"
#include "editor/builder/LevelGenerator.h"
#include "editor/builder/LevelGeneratorCommands.h"
#include "editor/builder/LevelWordGates.h"
#include "editor/builder/LevelWordPolicy.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

// Gathers literals into the owning string set that the word lists and the policy's dictionary are
// given as. A word listed twice is held once.
std::unordered_set<std::string> Words(std::initializer_list<const char*> words) {
  std::unordered_set<std::string> set;
  for (const char* word : words) set.insert(word);
  return set;
}

// The policy the batch tool builds from the shipped word lists and the game's dictionary; the
// lists it could not read are left in `missing`.
LevelWordPolicy ShippedPolicy(const std::string& language, std::vector<std::string>& missing) {
  // The tools folder lies beside the resources folder, so both are reached from their common
  // parent. The word lists come from tools and the dictionary from resources, one word per line
  // with blank lines skipped.
  const std::string root = std::string(LUMBRIX_RESOURCES_DIR) + "/..";
  std::unordered_set<std::string> game;
  std::ifstream in(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/dictionary_" + language + ".txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) game.insert(line);
  // The dictionary is handed over by move, which is fine because the local set is not read again.
  // The names of unread lists reach the caller through the pointer to `missing`.
  return LevelWordPolicy(language, LevelWordLists::Load(root + "/tools", language, &missing), std::move(game));
}

// A small policy with known ranks, so that expected results can be worked out by hand. The words
// overlap on purpose: stop, spot, post, pot, top and opt share one board, and cat/cats,
// stop/stopped, run/running and city/cities give forms of one word. A word added here can change
// the bonus words, counts and candidate order that several tests expect.
LevelWordPolicy EnglishPolicy() {
  LevelWordLists lists;
  // A lower rank means a more frequent word. pot is set past the limit of the common band at
  // 25000, and act, post and opt have no rank at all, so both ways of falling outside the band can
  // be tested.
  lists.m_ranks = {{"cat", 100},  {"cats", 150},  {"stop", 300}, {"stopped", 900}, {"news", 400},
                   {"thing", 50}, {"pot", 25000}, {"top", 700},  {"spot", 2000},   {"make", 60}};
  // Both look like regular endings of words in the dictionary below, news as new + s and thing as
  // the + ing. Only this list keeps them from being taken as inflections.
  lists.m_notInflections = Words({"news", "thing"});
  lists.m_notForCrosswords = Words({"spot"});
  lists.m_offensive = Words({"crap"});
  return LevelWordPolicy("en", std::move(lists),
                         Words({"cat",  "cats",  "act",  "stop",   "stopped", "news", "new",    "thing", "the",
                                "pot",  "top",   "spot", "post",   "opt",     "make", "making", "run",   "running",
                                "bake", "baked", "city", "cities", "glass",   "bus",  "crap"}));
}

TEST(LevelWordPolicyTest, EnglishInflectionsAreRegularEndingsOfAnotherWord) {
  const LevelWordPolicy policy = EnglishPolicy();
  struct Case {
    const char* word;
    bool inflection;
  };
  // The true cases cover the spelling changes of the regular endings: a plain s (cats), a doubled
  // consonant (stopped, running), a dropped e (baked, making) and y turned into ies (cities).
  // glass and bus also end in s, but the dictionary holds neither "glas" nor "bu".
  const Case cases[] = {
      {"cats", true},   {"stopped", true}, {"running", true}, {"baked", true}, {"cities", true},
      {"making", true}, {"cat", false},    {"glass", false},  {"bus", false},  {"news", false},  // hand exception
      {"thing", false},                                                                          // not "the"+ing
  };
  for (const Case& c : cases) EXPECT_EQ(policy.IsInflection(c.word), c.inflection) << c.word;
  // One pair is given with the longer word first and the next with the shorter first, since a pair
  // has no order. cat and act share their letters but not a stem.
  EXPECT_TRUE(policy.IsInflectionPair("cats", "cat"));
  EXPECT_TRUE(policy.IsInflectionPair("stop", "stopped"));
  EXPECT_FALSE(policy.IsInflectionPair("cat", "act"));
  // The count is of pairs, not of inflected words: cat/cats and stop/stopped make 2, and top
  // belongs to neither.
  EXPECT_EQ(policy.InflectionPairs({"cat", "cats", "stop", "stopped", "top"}), 2);
}

// Two forms of one word, whether an ending or the table of irregular forms makes them (ate
// and eating both lead to eat), and no unrelated pair.
TEST(LevelWordPolicyTest, FormsOfOneWordAreFoundByEndingsAndTheIrregularTable) {
  LevelWordLists lists;
  // Each row holds the forms of one word, starting with its base form. Any two words of a row must
  // pair, even when neither is the base, as with ate and eaten.
  lists.m_irregularForms = {
      {"eat", "ate", "eaten"},      {"run", "ran"},         {"meet", "met"},       {"give", "gave", "given"},
      {"big", "bigger", "biggest"}, {"see", "saw", "seen"}, {"lie", "lay", "lain"}};
  // Each of these reads as a base word plus a regular ending: see + d, ear + ly and corn + er. The
  // base words are all in the dictionary, so without the exceptions the three would pair with
  // them.
  lists.m_notInflections = Words({"seed", "early", "corner"});
  const LevelWordPolicy policy(
      "en", std::move(lists),
      Words({"eat",    "ate",    "eaten", "eating",    "tea",     "run",     "ran",     "running",
             "meet",   "met",    "give",  "gave",      "given",   "big",     "biggest", "see",
             "seed",   "seen",   "ten",   "tend",      "ban",     "band",    "cat",     "cats",
             "act",    "lie",    "lied",  "lay",       "quick",   "quickly", "happy",   "happily",
             "gentle", "gently", "basic", "basically", "ear",     "early",   "immense", "immensely",
             "wide",   "wider",  "hard",  "hardest",   "happier", "corn",    "corner"}));
  struct Case {
    const char *a, *b;
    bool forms;
  };
  // lied and lay pair only by joining both ways of finding a form: the ending leads lied to lie,
  // and the table leads lay to lie. ten/tend and ban/band are in no exception list, so the ending
  // rule itself must not take a bare d after n as a past tense.
  const Case cases[] = {
      {"eat", "ate", true},     {"eat", "eaten", true},   {"ate", "eaten", true}, {"ate", "eating", true},
      {"run", "ran", true},     {"ran", "running", true}, {"meet", "met", true},  {"give", "gave", true},
      {"big", "biggest", true}, {"see", "seen", true},    {"cat", "cats", true},  {"see", "seed", false},
      {"ten", "tend", false},   {"ban", "band", false},   {"eat", "tea", false},  {"cat", "act", false},
      {"lie", "lied", true},    {"lie", "lay", true},     {"lied", "lay", true},
  };
  // An adverb in -ly or a comparative and its adjective; early is no form of ear, corner none
  // of corn.
  const Case derived[] = {
      {"quick", "quickly", true},   {"happy", "happily", true},     {"gentle", "gently", true},
      {"basic", "basically", true}, {"immense", "immensely", true}, {"wide", "wider", true},
      {"hard", "hardest", true},    {"happy", "happier", true},     {"ear", "early", false},
      {"corn", "corner", false},
  };
  // Every pair is asked in both orders, so a lookup that strips an ending from only its first or
  // only its second argument would fail here.
  const auto expectPair = [&](const Case& c) {
    EXPECT_EQ(policy.IsInflectionPair(c.a, c.b), c.forms) << c.a << "/" << c.b;
    EXPECT_EQ(policy.IsInflectionPair(c.b, c.a), c.forms) << c.b << "/" << c.a;
  };
  for (const Case& c : cases) expectPair(c);
  for (const Case& c : derived) expectPair(c);
  // The exception must hold for the single word too, not just for the pair see/seed.
  EXPECT_FALSE(policy.IsInflection("seed"));
  EXPECT_FALSE(policy.IsInflection("quickly"));  // an adverb may still be a crossword word
  // Three forms of one word make three pairs: eat/ate, eat/eaten and ate/eaten. tea has the
  // letters of eat but adds nothing.
  EXPECT_EQ(policy.InflectionPairs({"eat", "ate", "eaten", "tea"}), 3);
}

// The shipped lists: the table and the exceptions of the ending rule together.
TEST(LevelWordPolicyTest, TheShippedListsTellFormsOfOneWordFromUnrelatedWords) {
  std::vector<std::string> missing;
  const LevelWordPolicy policy = ShippedPolicy("en", missing);
  // The message is evaluated only when the assertion fails, that is when `missing` has an entry,
  // so front() is never called on an empty vector. Stopping here also reports an unread list by
  // name instead of as a string of wrong pairs.
  ASSERT_TRUE(missing.empty()) << missing.front();
  struct Case {
    const char *a, *b;
    bool forms;
  };
  // later and lately pair although neither is built on the other: both lead to late. feed/fee and
  // see/seed have the shape of a past tense in -d and must stay apart.
  const Case cases[] = {{"eat", "ate", true},           {"eaten", "eat", true}, {"run", "ran", true},
                        {"meet", "met", true},          {"give", "gave", true}, {"big", "biggest", true},
                        {"lie", "lied", true},          {"see", "seed", false}, {"ten", "tend", false},
                        {"ban", "band", false},         {"feed", "fee", false}, {"eat", "tea", false},
                        {"immense", "immensely", true}, {"day", "daily", true}, {"ear", "early", false},
                        {"later", "lately", true},      {"low", "lower", true}, {"corn", "corner", false}};
  for (const Case& c : cases) EXPECT_EQ(policy.IsInflectionPair(c.a, c.b), c.forms) << c.a << "/" << c.b;
}

// A suffix or a negative prefix makes a relative that shares no level with its word; the
// shipped exceptions keep look-alikes apart.
TEST(LevelWordPolicyTest, TheShippedListsTellDerivedWordsFromLookAlikes) {
  struct Case {
    const char* language;
    const char *a, *b;
    bool forms;
  };
  // True pairs may be a word and its relative, or two relatives of one stem, such as powerful and
  // powerless from power. unhappiness needs both its prefix and its suffix taken off to reach
  // happy. The false pairs mostly fit the same patterns by spelling alone, for example side/inside
  // beside visible/invisible, so a wider suffix or prefix rule shows up here at once.
  const Case cases[] = {
      {"en", "social", "socialist", true},   {"en", "socialism", "socialist", true},
      {"en", "exist", "existence", true},    {"en", "power", "powerful", true},
      {"en", "powerful", "powerless", true}, {"en", "ever", "never", true},
      {"en", "either", "neither", true},     {"en", "eight", "eighth", true},
      {"en", "high", "height", true},        {"en", "happy", "unhappy", true},
      {"en", "happy", "unhappiness", true},  {"en", "visible", "invisible", true},
      {"en", "dark", "darkness", true},      {"en", "argue", "argument", true},
      {"en", "beauty", "beautiful", true},   {"en", "silent", "silence", true},
      {"en", "teach", "teacher", true},      {"en", "enter", "entrance", true},
      {"en", "act", "actor", true},          {"en", "public", "publicity", true},
      {"en", "able", "ability", true},       {"en", "grave", "gravity", false},
      {"en", "certain", "certainty", true},  {"en", "honest", "honesty", true},
      {"en", "part", "party", false},        {"en", "invent", "invention", true},
      {"en", "create", "creation", true},    {"en", "inform", "information", true},
      {"en", "expense", "expensive", true},  {"en", "pass", "passion", false},
      {"en", "note", "notion", false},       {"en", "state", "station", false},
      {"en", "forge", "forgive", false},     {"en", "music", "musical", true},
      {"en", "arrive", "arrival", true},     {"en", "severe", "several", false},
      {"en", "virtue", "virtual", false},    {"en", "pit", "pity", false},
      {"en", "proper", "property", false},   {"en", "author", "authority", false},
      {"en", "detect", "detector", true},    {"en", "courage", "encourage", true},
      {"en", "may", "mayor", false},         {"en", "tail", "tailor", false},
      {"en", "counter", "encounter", false}, {"en", "busy", "business", false},
      {"en", "wit", "witness", false},       {"en", "sent", "sentence", false},
      {"en", "less", "unless", false},       {"en", "fine", "finance", false},
      {"en", "stance", "instance", false},   {"en", "side", "inside", false},
      {"en", "vest", "invest", false},       {"en", "two", "twist", false},
      {"en", "comment", "commence", false},  {"en", "dent", "dentist", false},
      {"ru", "лес", "лесник", true},         {"ru", "кот", "котенок", true},
      {"ru", "волк", "волчонок", true},      {"ru", "футбол", "футболист", true},
      {"ru", "турист", "туризм", true},      {"ru", "брат", "братство", true},
      {"ru", "правда", "неправда", true},    {"ru", "счастье", "несчастье", true},
      {"ru", "среда", "средство", false},    {"ru", "род", "родник", false},
      {"ru", "тело", "теленок", false},      {"ru", "земля", "земляника", false},
      {"ru", "вода", "невод", false},        {"ru", "турист", "артист", false},
      {"ru", "нос", "носорог", false},
  };
  // Each language's policy is built once and then given just its own rows, because the endings,
  // prefixes and exceptions differ by language.
  for (const char* language : {"en", "ru"}) {
    std::vector<std::string> missing;
    const LevelWordPolicy policy = ShippedPolicy(language, missing);
    ASSERT_TRUE(missing.empty()) << missing.front();
    for (const Case& c : cases) {
      // The string_view makes this a comparison of text. Two plain char pointers would be compared
      // by address, which need not match for equal literals.
      if (std::string_view(c.language) != language) continue;
      EXPECT_EQ(policy.IsInflectionPair(c.a, c.b), c.forms) << c.a << "/" << c.b;
      EXPECT_EQ(policy.IsInflectionPair(c.b, c.a), c.forms) << c.b << "/" << c.a;
    }
  }
}

TEST(LevelWordPolicyTest, RussianDiminutiveAndFeminineFormsPairWithTheirNoun) {
  struct Case {
    const char *base, *longer;
    bool pair;
  };
  // The true pairs include stems that change before the suffix: рука becomes ручка (к to ч), книга
  // becomes книжка (г to ж), and ель loses its soft sign in елка. A shared beginning is not
  // enough: котел starts with кот and носорог with нос, yet neither pair counts.
  const Case cases[] = {
      {"пара", "парочка", true},  {"минута", "минутка", true}, {"сосед", "соседка", true},  {"туча", "тучка", true},
      {"рука", "ручка", true},    {"книга", "книжка", true},   {"кот", "котик", true},      {"сын", "сынок", true},
      {"ель", "елка", true},      {"кот", "ток", false},       {"кот", "котел", false},     {"нос", "носорог", false},
      {"мама", "макушка", false}, {"лес", "лесник", true},     {"крупа", "крупинка", true},
  };
  // With no lists and an empty dictionary, a pair can only be found by the spelling rule for
  // Russian derived forms.
  const LevelWordPolicy policy("ru", LevelWordLists{}, {});
  for (const Case& c : cases) {
    // The static rule takes the base first and the longer word second. The policy is then asked
    // with the longer word first, so it must find the right order by itself.
    EXPECT_EQ(LevelWordPolicy::IsRussianDerivedForm(c.base, c.longer), c.pair) << c.base << "/" << c.longer;
    EXPECT_EQ(policy.IsInflectionPair(c.longer, c.base), c.pair) << c.longer << "/" << c.base;
  }
}

// The limit of two is enforced by the check. MostAnagrams only reports the size of the largest
// group of words with the same letters.
TEST(LevelWordPolicyTest, AtMostTwoWordsOfOneLetterSet) {
  struct Case {
    std::vector<std::string> words;
    int most;
  };
  // ate, eat and tea form a group of 3, while neat and eaten have other letters and do not join
  // it. A word with no anagram in the list is a group of 1.
  const Case cases[] = {{{"ate", "eat", "tea", "neat", "eaten"}, 3}, {{"ate", "eat", "neat"}, 2}, {{"cat"}, 1}};
  for (const Case& c : cases) EXPECT_EQ(LevelWordPolicy::MostAnagrams(c.words), c.most) << c.words.front();
  // The check reports its findings as log lines, which are read back from this engine, so the
  // engine has to exist before the check runs.
  TestEngine engine;
  CheckLevelWordGates({{"neat", "ate", "eat", "tea"}}, EnglishPolicy(), 20);
  EXPECT_TRUE(std::any_of(engine.LogLines().entries.begin(), engine.LogLines().entries.end(), [](const auto& entry) {
    return entry.line == "level 1: more than 2 words of one letter set";
  }));
}

// The block list's "# category:" lines name why a word stays out of every grid; the check
// refuses such a word with that category.
TEST(LevelWordPolicyTest, TheBlockListNamesTheCategoryTheCheckRefusesAWordWith) {
  TempDir tools;
  // A category line applies to the words below it until the next one: grave and dead fall under
  // death, church under religion. stray stands before the first category line and so gets the
  // general reason, "kept out of crosswords".
  tools.Write("levels/blocklist_en.txt",
              "# Words kept out.\nstray\n# category: death\ngrave\ndead\n# category: religion\nchurch\n");
  // Only the block list exists in this folder. The other lists end up in `missing`, which is not
  // asserted because the test does without them.
  std::vector<std::string> missing;
  LevelWordLists lists = LevelWordLists::Load(tools.Path(), "en", &missing);
  const LevelWordPolicy policy("en", std::move(lists), Words({"grave", "dead", "church", "stray", "cat", "crap"}));
  struct Case {
    const char* word;
    const char* category;
  };
  // An empty category means that the word is not blocked.
  const Case cases[] = {
      {"grave", "death"}, {"dead", "death"}, {"church", "religion"}, {"stray", "kept out of crosswords"}, {"cat", ""}};
  for (const Case& c : cases) EXPECT_EQ(policy.CrosswordBlockCategory(c.word), c.category) << c.word;
  TestEngine engine;
  // The total of 3 is one finding for each crossword word and one for the bonus words. grave is
  // blocked, and cat has no rank because the folder holds no frequency list, so it is outside the
  // common band.
  EXPECT_EQ(CheckLevelWordGates({{"grave", "cat"}}, policy, 20), 2 + 1);  // and no bonus word on offer
  EXPECT_TRUE(std::any_of(engine.LogLines().entries.begin(), engine.LogLines().entries.end(), [](const auto& entry) {
    return entry.line == "level 1: crossword word grave is kept out of crosswords (death)";
  }));
}

// The shipped block lists hold each word under a category, and the words a family game keeps
// out are refused with theirs.
TEST(LevelWordPolicyTest, TheShippedBlockListsKeepOutEachKindOfWordWithItsCategory) {
  const std::string tools = std::string(LUMBRIX_RESOURCES_DIR) + "/../tools";
  struct Case {
    const char *language, *word, *category;
  };
  const Case cases[] = {
      {"ru", "смерть", "death"},
      {"ru", "кровь", "violence or weapons"},
      {"ru", "выстрел", "violence or weapons"},
      {"ru", "пиво", "alcohol, drugs or gambling"},
      {"ru", "казино", "alcohol, drugs or gambling"},
      {"ru", "диагноз", "disease or medicine"},
      {"ru", "падре", "religion"},
      {"ru", "пан", "forms of address"},
      {"ru", "детка", "forms of address"},
      {"ru", "болван", "slang or rude"},
      {"ru", "зад", "slang or rude"},
      {"ru", "кот", ""},
      {"en", "lunatic", "disease or medicine"},
      {"en", "alcohol", "alcohol, drugs or gambling"},
      {"en", "worship", "religion"},
      {"en", "vicar", "religion"},
      {"en", "flesh", "violence or weapons"},
      {"en", "you", "pronouns and auxiliaries"},
      {"en", "shall", "pronouns and auxiliaries"},
      {"en", "cat", ""},
  };
  for (const char* language : {"ru", "en"}) {
    std::vector<std::string> missing;
    LevelWordLists lists = LevelWordLists::Load(tools, language, &missing);
    // Each kept-out word must have an entry in the category map, so a word added to a shipped
    // block list above its first category line fails here. The loop has to run before the lists
    // are moved into the policy.
    for (const std::string& word : lists.m_notForCrosswords) EXPECT_TRUE(lists.m_blockCategories.count(word)) << word;
    // The dictionary can stay empty, since the block category of a word comes from the lists
    // alone.
    const LevelWordPolicy policy(language, std::move(lists), {});
    for (const Case& c : cases)
      if (std::string(c.language) == language) {
        EXPECT_EQ(policy.CrosswordBlockCategory(c.word), c.category) << c.word;
      }
  }
}

TEST(LevelWordPolicyTest, TheCommonBandTakesFrequentBaseFormsOnly) {
  const LevelWordPolicy english = EnglishPolicy();
  struct Case {
    const char* word;
    bool common;
  };
  const Case cases[] = {
      {"cat", true},   {"stop", true}, {"news", true}, {"cats", false},  // an inflection: a bonus word only
      {"pot", false},                                                    // ranked past 20 000
      {"spot", false},                                                   // kept out of crosswords
      {"act", false},                                                    // not ranked at all
      {"crap", false},
  };
  for (const Case& c : cases) EXPECT_EQ(english.IsCommon(c.word), c.common) << c.word;
  // Commonness runs opposite to rank: cat at rank 100 scores higher than stop at 300.
  EXPECT_GT(english.Commonness("cat"), english.Commonness("stop"));
  // The score does not stop at the edge of the band. pot at rank 25000 is not common, but it still
  // stands above act, which has no rank.
  EXPECT_GT(english.Commonness("pot"), english.Commonness("act"));
  // Of the ten ranked words six remain, in rank order from thing (50) to top (700). cats and
  // stopped fall out as inflections, spot as a word kept out of crosswords, and pot by its rank.
  const std::vector<std::string> candidates = english.CrosswordCandidates(7);
  EXPECT_EQ(candidates,
            (std::vector<std::string>{"thing", "make", "cat", "stop", "news", "top"}));  // most common first

  LevelWordLists lists;
  lists.m_ranks = {{"время", 91}};
  // A word on the hand list belongs to the common band without a rank. ток is in the dictionary
  // only, so it is not common.
  lists.m_handCommon = Words({"кот"});
  lists.m_offensive = Words({"сука"});
  const LevelWordPolicy russian("ru", std::move(lists), Words({"время", "кот", "ток", "сука", "суки"}));
  EXPECT_TRUE(russian.IsCommon("время"));
  EXPECT_TRUE(russian.IsCommon("кот"));
  EXPECT_FALSE(russian.IsCommon("ток"));
  EXPECT_TRUE(russian.IsOffensive("сука"));
  EXPECT_TRUE(russian.IsOffensive("суки"));  // the plural with it
  EXPECT_FALSE(russian.IsInflection("суки"));
  // A hand-listed word without a rank is common, but it scores below a ranked word.
  EXPECT_GT(russian.Commonness("время"), russian.Commonness("кот"));
}

TEST(LevelWordPolicyTest, BonusWordsAreTheOtherWordsOfTheBoard) {
  const LevelWordPolicy policy = EnglishPolicy();
  // The words are the dictionary words that the letters o, p, s and t can spell, less the two in
  // the grid, in alphabetical order. spot may be offered here although it is kept out of
  // crosswords: that list restricts grids, not bonus words.
  EXPECT_EQ(policy.BonusWords({"stop", "pot"}), (std::vector<std::string>{"opt", "post", "spot", "top"}));
  // The count takes decoded letters and knows of no grid, so it includes every word of the board:
  // stop, spot, post, pot, top and opt make 6.
  EXPECT_EQ(policy.SpelledCount(utf8::Decode("tops")), 6u);
  struct Case {
    std::size_t bonus, letters;
    bool fits;
  };
  // Both limits depend on the number of letters. Three letters may offer no bonus word, while four
  // and nine letters need at least one. The upper limit is 40 at seven letters, 100 at eight and
  // 150 at nine, and each limit is tried at its last allowed value and one above it.
  const Case cases[] = {{0, 3, true},   {0, 4, false},   {1, 4, true},   {40, 7, true},   {41, 7, false},
                        {100, 8, true}, {101, 8, false}, {150, 9, true}, {151, 9, false}, {0, 9, false}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelWordPolicy::BonusCountFits(c.bonus, c.letters), c.fits) << c.bonus << " " << c.letters;
}

TEST(LevelWordGatesTest, NamesEachBrokenRuleWithItsLevel) {
  TestEngine engine;
  const LevelWordPolicy policy = EnglishPolicy();
  // The levels are checked as one sequence, so order matters: level 3 breaks its rules only
  // because level 1 came before it. Its words stand in reverse order to show that a word set is
  // compared without regard to order.
  const std::vector<std::vector<std::string>> levels = {
      {"stop", "top"},                     // 1: fine
      {"cat", "cats", "stop", "stopped"},  // 2: two pairs, an inflection in the grid
      {"top", "stop"},                     // 3: the words of level 1
      {"crap", "cat"},                     // 4: offensive
      {"news", "new"},                     // 5: no bonus word on four letters, a rare word
  };
  const int findings = CheckLevelWordGates(levels, policy, 20);
  const auto has = [&](const std::string& line) {
    return std::any_of(engine.LogLines().entries.begin(), engine.LogLines().entries.end(),
                       [&](const auto& entry) { return entry.line == line; });
  };
  EXPECT_TRUE(has("level 2: two forms of one word: cat/cats, stop/stopped"));
  EXPECT_TRUE(has("level 2: rare crossword word cats (an inflection: only a bonus word)"));
  EXPECT_TRUE(has("level 3: the same words as level 1"));
  // A board is named by its letters in sorted order, so stop and top give opst. Reusing a board
  // too soon, sharing too many of its words and repeating a single word are separate findings, and
  // level 3 draws all of them.
  EXPECT_TRUE(has("level 3: board opst again within 150 levels of level 1"));
  EXPECT_TRUE(has("level 3: board opst shares 2 of 2 words with level 1"));
  EXPECT_TRUE(has("level 3: word top was used in level 1"));
  EXPECT_TRUE(has("level 4: offensive word crap in the crossword"));
  // news and new leave the letters e, n, s and w, from which the dictionary spells nothing else.
  EXPECT_TRUE(has("level 5: offers 0 bonus words; a level offers 1 to 40"));
  EXPECT_TRUE(has("level 5: rare crossword word new (outside the common band)"));
  // rfind with position 0 matches only at the start of a line. Lines about level 3 also mention
  // level 1, but further on, and must not count against it.
  EXPECT_FALSE(std::any_of(engine.LogLines().entries.begin(), engine.LogLines().entries.end(),
                           [](const auto& entry) { return entry.line.rfind("level 1:", 0) == 0; }));
  // Nine findings are asserted by their text above and the other two only through this total. A
  // new rule that fires on any of these levels changes the number.
  EXPECT_EQ(findings, 11);  // also: cat in level 4 repeats level 2, stopped is rare
}

// A board comes back at most once, more than 150 levels after, with at most half its words.
TEST(LevelWordGatesTest, ABoardComesBackAtMostOnceLongAfterWithOtherWords) {
  const LevelWordPolicy policy = EnglishPolicy();
  struct Case {
    std::vector<std::pair<int, std::vector<std::string>>> placed;  // level, words
    std::vector<std::string> findings;                             // board lines of the last level
  };
  const std::vector<std::string> first = {"tone", "note", "ten"};
  // The distance has to exceed 150: from level 1, level 151 is exactly 150 away and still refused,
  // while 152 is allowed. At 152, tone alone is shared, 1 word of 3, which passes, but tone and
  // note make 2 of 3, more than half. net and ten count as different words. Level 303 is 151 after
  // level 152, so only the limit on the number of uses is broken.
  const Case cases[] = {
      {{{1, first}, {100, {"tone", "toe", "net"}}}, {"level 100: board enot again within 150 levels of level 1"}},
      {{{1, first}, {151, {"tone", "toe", "net"}}}, {"level 151: board enot again within 150 levels of level 1"}},
      {{{1, first}, {152, {"tone", "toe", "net"}}}, {}},
      {{{1, first}, {152, {"tone", "note", "net"}}}, {"level 152: board enot shares 2 of 3 words with level 1"}},
      {{{1, first}, {152, {"tone", "toe", "net"}}, {303, {"tone", "one", "eon"}}},
       {"level 303: board enot used more than 2 times (first in level 1)"}},
  };
  for (const Case& c : cases) {
    // Every other level deals a board of its own: one letter per digit of its number.
    std::vector<std::vector<std::string>> levels;
    // Level 152 gets the word "bpC": b from the hundreds, p from the tens and C from the units.
    // The three letter ranges do not overlap within these levels, so no two fillers have the same
    // letters, and the capital keeps them apart from the board e, n, o, t. The last placed level
    // must have the highest number, because it sets the length of the sequence.
    for (int level = 1; level <= c.placed.back().first; ++level)
      levels.push_back({{char('a' + level / 100), char('k' + level / 10 % 10), char('A' + level % 10)}});
    // Level numbers start at 1 and vector positions at 0. The placed words replace the filler at
    // their level.
    for (const auto& [level, words] : c.placed) levels[static_cast<std::size_t>(level - 1)] = words;
    TestEngine engine;
    CheckLevelWordGates(levels, policy, 20);
    std::vector<std::string> lines;
    // The fillers and the tone words are not in this policy's common band, so the check logs much
    // else besides. Only lines about boards are kept, and since they come from all levels, the
    // earlier placed levels must be free of board findings too.
    for (const auto& entry : engine.LogLines().entries)
      if (entry.line.find("board") != std::string::npos) lines.push_back(entry.line);
    EXPECT_EQ(lines, c.findings) << c.placed.back().first;
  }
}

// Letters e n o t: one and ten are very common, net and toe are not.
LevelWordPolicy ToneBoardPolicy() {
  LevelWordLists lists;
  // The ranks spread the three-letter words widely, from one at 30 to net at 9000, and keep note
  // and tone closer together at 300 and 900. eon, not and ton have no rank, so they can be bonus
  // words but are not common.
  lists.m_ranks = {{"one", 30}, {"ten", 200}, {"note", 300}, {"tone", 900}, {"toe", 4000}, {"net", 9000}};
  return LevelWordPolicy("en", std::move(lists),
                         Words({"tone", "note", "ten", "net", "toe", "one", "eon", "not", "ton"}));
}

TEST(LevelWordGatesTest, AVeryCommonWordLeftOutForARarerOneOfItsLengthIsNamed) {
  const LevelWordPolicy policy = ToneBoardPolicy();
  // The first word is the one left out and the second the one in the grid. ten at rank 200 should
  // have been preferred to net at 9000; swapping the arguments gives false, since a rarer word is
  // never missed.
  EXPECT_TRUE(policy.IsLeftOutForRarer("ten", "net"));
  EXPECT_FALSE(policy.IsLeftOutForRarer("note", "tone"));  // not even half as common again
  EXPECT_FALSE(policy.IsLeftOutForRarer("ten", "tone"));   // another length
  EXPECT_FALSE(policy.IsLeftOutForRarer("net", "ten"));
  struct Case {
    std::vector<std::vector<std::string>> levels;
    std::vector<std::string> findings;  // of the last level
  };
  // In the first level both one (30) and ten (200) are absent, and each is set against net (9000)
  // rather than toe (4000). Once ten is in the grid, only one is still missing, and toe is then
  // the rarest word of that length.
  const Case cases[] = {
      // Each left-out word is named with the rarest word it would replace.
      {{{"tone", "net", "toe"}},
       {"level 1: common word one is left out while rarer net is in the grid",
        "level 1: common word ten is left out while rarer net is in the grid"}},
      {{{"tone", "ten", "toe"}}, {"level 1: common word one is left out while rarer toe is in the grid"}},
      {{{"tone", "ten", "one"}}, {}},
      {{{"note", "ten", "one"}}, {}},  // tone is left out, but note is nearly as common
      // ten may not come back so soon after level 1.
      {{{"ten"}, {"tone", "net", "one"}}, {}},
  };
  for (const Case& c : cases) {
    TestEngine engine;
    CheckLevelWordGates(c.levels, policy, 20);
    std::vector<std::string> lines;
    // Only the findings of this rule are compared, so other rules may report on the same levels
    // without disturbing the test.
    for (const auto& entry : engine.LogLines().entries)
      if (entry.line.find("left out") != std::string::npos) lines.push_back(entry.line);
    EXPECT_EQ(lines, c.findings) << c.levels.back().front();
  }
}

TEST(LevelFiguresTest, CountTheLeftOutCommonWordsAndTheShortBoards) {
  const LevelWordPolicy policy = ToneBoardPolicy();
  // Level 2 may leave out tone, net and toe: level 1 used them.
  const std::string figures = DescribeLevelFigures({{"tone", "net", "toe"}, {"note", "ten", "one"}}, policy, 20);
  // Level 1 leaves out one and ten, giving 1 level and 2 words. Of the six grid words, the three
  // of level 2 are the most common of their length, hence 50.0 %; level 1 has tone instead of
  // note, and net and toe instead of one and ten. In the last row the letters e, n, t give ten and
  // net, while e, n, o give only one, because eon has no rank.
  for (const char* row : {"| levels leaving a very common word out for a rarer one | 1 (2 words) |\n",
                          "| crossword words the most common of their length on the board | 3 (50.0 %) |\n",
                          // ten/net; tone, note and the others
                          "| boards of three letters with two common words, of four with three | 1, 1 |\n"})
    EXPECT_NE(figures.find(row), std::string::npos) << row << figures;
}

// The generator puts the board's very common words in even when the draw leaves them out.
TEST(LevelGeneratorPolicyTest, AVeryCommonWordOfTheBoardGoesIntoTheGrid) {
  TestEngine engine;
  const LevelWordPolicy policy = ToneBoardPolicy();
  const int level = 9;  // four letters
  // The test rests on level 9 dealing four letters, so a change to the level shapes stops it here
  // with a clear cause.
  ASSERT_EQ(LevelShapeForLevel(level, "en").m_letters, 4);
  // Generation starts from a random seed, so several seeds are tried: one lucky draw could put
  // both words in without the policy's help.
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // All candidates are spelled with e, n, o and t, so a four-letter board can only be that one,
    // and both one and ten always fit it.
    LevelGenerator generator({"tone", "ten", "net", "toe", "one"}, seed);
    generator.m_language = "en";
    // The generator is given a pointer to the policy, which is declared outside the loop and so
    // outlives every generator.
    generator.UsePolicy(&policy);
    // ten was used so often long ago that the draw all but never picks it.
    for (int k = 0; k < 40; ++k) generator.RememberLevel({"ten"});
    // Twenty levels with another word push the last use of ten into the past. It then counts as
    // heavily used but not as a recent repeat, which would be a valid reason to leave it out.
    for (int k = 0; k < 20; ++k) generator.RememberLevel({"other"});
    const std::optional<GeneratedLevel> generated = generator.Generate(level);
    ASSERT_TRUE(generated.has_value());
    const std::vector<std::string>& words = generated->m_words;
    SCOPED_TRACE(generated->m_text);
    EXPECT_TRUE(policy.CommonWordsLeftOut(words, {}).empty());
    EXPECT_NE(std::find(words.begin(), words.end(), "ten"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "one"), words.end());
  }
}

// `lumbrix-levels check` on a small repository of its own: resources and word lists.
class LevelsWordRulesCommandTest : public ::testing::Test {
 protected:
  // The tool runs inside the test process and may change global state. Resetting before and after
  // each test keeps that state from passing between these tests and others.
  void SetUp() override { Globals::ResetForTests(); }
  void TearDown() override { Globals::ResetForTests(); }

  // Writes the resources and word lists, runs the tool's check on them and returns its exit code,
  // leaving the output in m_out. `offensive` is appended to a list file as it is, so each word in
  // it needs its own line break. The level files are numbered with one digit after three zeros,
  // which gives the right names for up to nine levels.
  int Check(const std::vector<std::string>& levels, const std::string& offensive, bool strict) {
    const std::string dictionary = "rat\ntar\nart\nstop\npot\ntop\nspot\nopt\nbum\n";
    m_dir.Write("resources/Data/dictionary_en.txt", dictionary);
    m_dir.Write("resources/Data/dictionary_small_en.txt", dictionary);
    for (std::size_t i = 0; i < levels.size(); ++i)
      m_dir.Write("resources/Data/crosswords_en/level_000" + std::to_string(i + 1) + ".txt", levels[i]);
    // The tool is told only the resources folder, so the word lists are written to a tools folder
    // beside it. Each line is a rank and a word. pot is left out and is therefore outside the
    // common band, while opt is inside it at 9000 but far rarer than top.
    m_dir.Write("tools/levels/frequency_en.txt",
                "10 rat\n20 tar\n30 art\n40 stop\n50 top\n60 spot\n70 bum\n9000 opt\n");
    // Lists with nothing to say still exist, holding just a comment line, so that none of them is
    // missing when the tool loads its word lists.
    m_dir.Write("tools/levels/blocklist_en.txt", "# none\n");
    m_dir.Write("tools/levels/not_inflections_en.txt", "# none\n");
    m_dir.Write("tools/levels/irregular_forms_en.txt", "# none\n");
    // Offensive words come from the dictionaries' block list, a different file from the levels'
    // block list above, which only keeps words out of grids.
    m_dir.Write("tools/dictionaries/blocklist_en.txt", "# offensive\n" + offensive);
    const std::string resources = (m_dir.Path() / "resources").string();
    // The array holds bare pointers, so `resources` must stay alive and unchanged until the tool
    // returns. Passing resources.c_str() on a temporary would leave one of them dangling.
    std::vector<const char*> argv = {"lumbrix-levels", "check", "--lang", "en", "--resources", resources.c_str()};
    if (strict) argv.push_back("--strict");
    // One test calls this several times, and without clearing, the output of an earlier case could
    // satisfy or break the next one.
    m_out.str("");
    std::ostringstream err;
    return RunLevelsTool(static_cast<int>(argv.size()), argv.data(), m_out, err);
  }
  TempDir m_dir;
  std::ostringstream m_out;
};

TEST_F(LevelsWordRulesCommandTest, FailsOnAnOffensiveWordARepeatedWordSetOrARareWord) {
  const std::string three = "0 1 rat;1 0 tar;";  // letters a r t: art is the bonus word
  const std::string four = "0 1 stop;2 0 top;";  // letters o p s t: pot, spot, opt on offer
  struct Case {
    std::vector<std::string> levels;
    std::string offensive;
    bool strict;
    int exitCode;
    // An empty finding means that the output must hold no error and no warning at all.
    std::string finding;
  };
  // Warnings and errors differ in what they do to the exit code. The same rare word pot gives 1
  // with strict and 0 without it, though it is reported both times. A repeated word set and an
  // offensive word are errors and give 1 even without strict, and an offensive word counts whether
  // it is in the grid or only on offer as a bonus word.
  const Case cases[] = {
      {{three, four}, "", true, 0, ""},
      {{three, "0 1 stop;2 0 pot;"},
       "",
       true,
       1,
       "warning: level 2: rare crossword word pot (outside the common band)"},
      {{three, "0 1 stop;2 0 pot;"},
       "",
       false,
       0,
       "warning: level 2: rare crossword word pot (outside the common band)"},
      {{three, "0 1 stop;2 0 opt;"},
       "",
       true,
       1,
       "warning: level 2: common word top is left out while rarer opt is in the grid"},
      {{three, four, three}, "", false, 1, "error: level 3: the same words as level 1"},
      {{three, four}, "top\n", false, 1, "error: level 2: offensive word top in the crossword"},
      {{three, four}, "spot\n", false, 1, "error: level 2: offensive word spot on offer as a bonus word"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finding);
    const int code = Check(c.levels, c.offensive, c.strict);
    SCOPED_TRACE(m_out.str());
    EXPECT_EQ(code, c.exitCode);
    if (!c.finding.empty()) {
      // The added line break pins the end of the message, so a finding with more text after it
      // does not match.
      EXPECT_NE(m_out.str().find(c.finding + "\n"), std::string::npos);
    } else {
      EXPECT_EQ(m_out.str().find("error:"), std::string::npos);
      EXPECT_EQ(m_out.str().find("warning:"), std::string::npos);
    }
  }
}

// Every shipped level, in both languages: no crossword word of the block lists, and no bonus
// word on offer that the dictionaries' block lists hold.
TEST(ShippedLevelWordsTest, NoGridOrBonusWordIsBlocked) {
  TestEngine engine;
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    std::vector<std::string> missing;
    const LevelWordPolicy policy = ShippedPolicy(language, missing);
    ASSERT_TRUE(missing.empty()) << missing.front();
    int levels = 0;
    // The loop has no upper bound and ends at the first level file that cannot be opened, so the
    // shipped levels must be numbered from 1 without a gap.
    for (int level = 1;; ++level) {
      char name[32];
      // The number is padded to four digits to match the file names, as in level_0007.txt.
      std::snprintf(name, sizeof name, "/level_%04d.txt", level);
      std::ifstream file(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/crosswords_" + language + name);
      if (!file) break;
      ++levels;
      std::stringstream text;
      text << file.rdbuf();
      std::vector<std::string> words;
      const auto crossword = LevelFile::Parse(text.str());
      for (const auto& word : *crossword) words.push_back(word->m_word);
      for (const std::string& word : words)
        EXPECT_EQ(policy.CrosswordBlockCategory(word), "") << "level " << level << ": " << word;
      // Bonus words are held only to the offensive list. A word that is merely kept out of
      // crosswords may still be offered here.
      for (const std::string& bonus : policy.BonusWords(words))
        EXPECT_FALSE(policy.IsOffensive(bonus)) << "level " << level << ": " << bonus;
    }
    // Without this, a wrong path or a gap near the start would end the loop early and the test
    // would pass with little or nothing checked.
    EXPECT_GE(levels, 1000);
  }
}

// Under the shipped word lists, levels 667 to 670 deal nine letters: the board's longest word
// has all nine and lies across a grid nine squares wide and at most eight high.
TEST(LevelGeneratorPolicyTest, NineLetterBoardsLayTheirLongestWordAcross) {
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    TestEngine engine;
    std::vector<std::string> missing;
    const LevelWordPolicy policy = ShippedPolicy(language, missing);
    ASSERT_TRUE(missing.empty()) << missing.front();
    // The candidates are the policy's common words, and 3 is the seed, fixed so that each run
    // generates the same levels.
    LevelGenerator generator(policy.CrosswordCandidates(kMostBoardLetters), 3);
    generator.m_language = language;
    generator.UsePolicy(&policy);
    // The generator starts directly at level 667 and has no earlier levels to remember, so these
    // boards are tested without the limits a long history brings.
    for (int level = 667; level <= 670; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const std::optional<GeneratedLevel> generated = generator.Generate(level);
      ASSERT_TRUE(generated.has_value());
      // The length is counted in letters, not bytes. A Cyrillic letter takes two bytes in UTF-8,
      // so size() would give 18 for nine Russian letters.
      EXPECT_EQ(utf8::Length(CommonFunctions::BuildAllSymbolsStr(generated->m_words, level)), 9u);
      EXPECT_EQ(generated->m_width, 9);
      EXPECT_LE(generated->m_height, 8);
      // The generated text is read back with the level parser, because the direction of each word
      // is taken from the parsed crossword and not from the plain word list.
      const auto crossword = LevelFile::Parse(generated->m_text);
      for (const auto& word : *crossword) {
        if (word->Length() == 9) {
          EXPECT_EQ(word->m_direction, Globals::HORIZONTAL) << word->m_word;
        }
      }
      // Nine letters allow 1 to 150 bonus words.
      EXPECT_TRUE(LevelWordPolicy::BonusCountFits(policy.BonusWords(generated->m_words).size(), 9));
    }
  }
}

// Generation under the shipped word lists keeps every rule the check enforces.
TEST(LevelGeneratorPolicyTest, GeneratedLevelsKeepTheWordRules) {
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    TestEngine engine;
    std::vector<std::string> missing;
    const LevelWordPolicy policy = ShippedPolicy(language, missing);
    ASSERT_TRUE(missing.empty()) << missing.front();

    LevelGenerator generator(policy.CrosswordCandidates(kMostBoardLetters), 3);
    generator.m_language = language;
    generator.UsePolicy(&policy);
    // The same levels on four threads.
    LevelGenerator threaded(policy.CrosswordCandidates(kMostBoardLetters), 3);
    // The second generator needs the same candidates, seed, language and policy as the first, so
    // that the number of threads is the only difference between them.
    threaded.m_language = language;
    threaded.UsePolicy(&policy);
    threaded.UseThreads(4);
    std::vector<std::vector<std::string>> levels;
    // Holds each level's words in sorted order, so the same words generated in another order are
    // still found as a repeat.
    std::set<std::vector<std::string>> sets;
    for (int level = 1; level <= 40; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const std::optional<GeneratedLevel> generated = generator.Generate(level);
      ASSERT_TRUE(generated.has_value());
      // Both generators go through the levels in step, since what a generator has already dealt
      // can influence the next level. If the threaded one yields nothing, value_or supplies an
      // empty level, and the comparison fails instead of reading an empty optional.
      EXPECT_EQ(threaded.Generate(level).value_or(GeneratedLevel{}).m_text, generated->m_text);
      levels.push_back(generated->m_words);
      std::vector<std::string> sorted = generated->m_words;
      std::sort(sorted.begin(), sorted.end());
      // insert reports false in `second` when the set already holds this word list, which is how a
      // repeated level shows up.
      EXPECT_TRUE(sets.insert(sorted).second);
      for (const std::string& word : generated->m_words) EXPECT_TRUE(policy.IsCommon(word)) << word;
      EXPECT_EQ(policy.InflectionPairs(generated->m_words), 0);
      // The allowed number of bonus words depends on the board's size, which is taken from the
      // level's shape for this language.
      EXPECT_TRUE(
          LevelWordPolicy::BonusCountFits(policy.BonusWords(generated->m_words).size(),
                                          static_cast<std::size_t>(LevelShapeForLevel(level, language).m_letters)));
    }
    // The whole sequence goes through the check once more. Rules that span levels, such as boards
    // or words coming back too soon, cannot be seen in the per-level checks above, and 0 means
    // that not even a warning is left.
    EXPECT_EQ(CheckLevelWordGates(levels, policy, 20), 0);
  }
}

}  // namespace
