// Checks of the word lists that ship with the game, read from the real resources folder.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

// Binary mode keeps carriage returns, which the line ending check relies on. A file that can't be
// opened gives an empty string, so callers that need the content must check for that themselves.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A final newline adds no extra entry, but an empty line in the middle does: "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One word list and what is expected of it. The language and the editor flag together choose the
// list the game loads, while file names the same list for reading it directly.
struct Shipped {
  const char* lang;
  bool editor;
  const char* file;
  std::size_t minimumWords;
  // Both ends belong to the range, which is compared by code point. Since ё lies after я there, a
  // Russian line containing ё is rejected.
  char32_t firstLetter;
  char32_t lastLetter;
  std::vector<std::string> samples;
};

const Shipped kShipped[] = {
    {"ru",
     false,
     "dictionary_ru",
     20000,
     U'а',
     U'я',
     {"кот", "дом", "слон", "кошка", "лесок", "рот", "кофе", "метро", "время"}},
    {"en", false, "dictionary_en", 20000, U'a', U'z', {"cat", "house", "planet", "bridge"}},
    {"en", true, "dictionary_small_en", 5000, U'a', U'z', {"cat", "house", "water"}},
};

class ShippedDictionaryTest : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedDictionaryTest, OneSortedUniqueLowerCaseWordPerLine) {
  const Shipped& s = GetParam();
  const std::string text = ReadFile(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/" + s.file + ".txt");
  // Has to stop the test, because back() below needs a non-empty text.
  ASSERT_FALSE(text.empty()) << s.file;
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  // Stops as well, since the letter checks below mean nothing on text that does not decode.
  ASSERT_TRUE(utf8::IsValid(text));

  const std::vector<std::string> lines = Lines(text);
  EXPECT_GE(lines.size(), s.minimumWords);
  std::size_t bad = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u32string letters = utf8::Decode(lines[i]);
    // The strict comparison covers order and uniqueness at once, as a repeated line is not less
    // than itself. It compares bytes, which for UTF-8 gives the same order as code points. An
    // empty line fails on its length.
    bool ok = letters.size() >= 3 && (i == 0 || lines[i - 1] < lines[i]);
    for (char32_t c : letters) ok = ok && c >= s.firstLetter && c <= s.lastLetter;
    // Only the first five bad lines are printed, but bad goes on counting, so the final check
    // reports the full number.
    if (!ok && ++bad <= 5) ADD_FAILURE() << s.file << " line " << i + 1 << ": \"" << lines[i] << '"';
  }
  EXPECT_EQ(bad, 0u);
}

TEST_P(ShippedDictionaryTest, LoadsThroughTheGameResources) {
  const Shipped& s = GetParam();
  // The order matters: the engine has to exist before resources are read, and the language has to
  // be set before the parse, which is told only the editor flag.
  TestEngine engine;
  Globals::gLangPostfix = s.lang;
  CommonFunctions::ParseDictionary(s.editor);
  const std::vector<std::string> lines =
      Lines(ReadFile(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/" + s.file + ".txt"));
  // Equal sizes can be expected because the lines are unique; a line lost while loading would show
  // up here.
  EXPECT_EQ(Globals::gDictionary.size(), lines.size());
  for (const std::string& word : s.samples) EXPECT_TRUE(CommonFunctions::IsWord(word)) << word;
  if (s.editor) {
    EXPECT_FALSE(Globals::gDictionary.m_5LettersWords.empty());
    EXPECT_FALSE(Globals::gDictionary.m_6LettersWords.empty());
  }
}

// Offensive words and slurs (with their plurals) and archaic words are never words of the game.
TEST_P(ShippedDictionaryTest, AcceptsNoBlockedWord) {
  const Shipped& s = GetParam();
  TestEngine engine;
  Globals::gLangPostfix = s.lang;
  CommonFunctions::ParseDictionary(s.editor);
  const std::string tools = std::string(LUMBRIX_RESOURCES_DIR) + "/../tools/dictionaries/";
  const auto words = [&](const std::string& list) {
    std::vector<std::string> listed;
    for (const std::string& line : Lines(ReadFile(tools + list)))
      if (!line.empty() && line[0] != '#') listed.push_back(line);
    // An unreadable list would come back empty and the loops below would pass without checking a
    // single word.
    EXPECT_GT(listed.size(), 20u) << list;
    return listed;
  };
  for (const std::string& word : words(std::string("blocklist_") + s.lang + ".txt")) {
    EXPECT_FALSE(CommonFunctions::IsWord(word)) << s.file << " accepts " << word;
    // The added letter is a Latin s, so this line matters for the English lists; no Russian word
    // can end in it.
    EXPECT_FALSE(CommonFunctions::IsWord(word + "s")) << s.file << " accepts " << word << "s";
  }
  // Wrapped in a string to compare the text rather than the pointers. Both English lists go
  // through this check.
  if (std::string(s.lang) == "en") {
    for (const std::string& word : words("archaic_en.txt"))
      EXPECT_FALSE(CommonFunctions::IsWord(word)) << s.file << " accepts " << word;
  }
}

// The tree against a plain set of the file's lines: every word and every beginning of one is
// found, nothing else is, and listing the tree gives the lines back.
TEST_P(ShippedDictionaryTest, TreeAnswersAsASetOfTheLinesWould) {
  const Shipped& s = GetParam();
  TestEngine engine;
  Globals::gLangPostfix = s.lang;
  CommonFunctions::ParseDictionary(s.editor);
  const std::vector<std::string> lines =
      Lines(ReadFile(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/" + s.file + ".txt"));
  const std::set<std::string> words(lines.begin(), lines.end());
  std::set<std::string> prefixes;
  for (const std::string& word : words) {
    std::string prefix;
    // Grows by whole letters, not bytes, so no prefix ends inside a Cyrillic letter. For "кот" it
    // inserts "к", "ко" and "кот"; a full word thus counts as a beginning too.
    for (const std::string& letter : utf8::Letters(word)) prefixes.insert(prefix += letter);
  }
  // The set iterates in byte order, so this checks the order of the listing as well as its
  // content.
  EXPECT_EQ(Globals::gDictionary.Words(), std::vector<std::string>(words.begin(), words.end()));
  std::size_t wrong = 0;
  // Every seventh line keeps the number of lookups down while still reaching across the whole
  // file.
  for (std::size_t i = 0; i < lines.size(); i += 7) {
    // Each sampled line, its beginnings, and its neighbours with a letter added or changed.
    const std::u32string letters = utf8::Decode(lines[i]);
    std::vector<std::string> probes;
    for (std::size_t n = 1; n <= letters.size(); ++n) probes.push_back(utf8::Encode(letters.substr(0, n)));
    // For "cat" and the extra letter z this adds "catz" and "czt". A probe may happen to be a real
    // word, as "cat" with its middle letter changed to a is; that does no harm, because the
    // expected answers come from the sets.
    for (char32_t extra : {s.firstLetter, s.lastLetter, char32_t{'-'}}) {
      probes.push_back(utf8::Encode(letters + extra));
      std::u32string changed = letters;
      changed[changed.size() / 2] = extra;
      probes.push_back(utf8::Encode(changed));
    }
    for (const std::string& probe : probes) {
      const bool isWord = CommonFunctions::IsWord(probe);
      const bool canStart = CommonFunctions::IsCanBeStartOfWord(probe);
      if (isWord != (words.count(probe) > 0) || canStart != (prefixes.count(probe) > 0)) {
        if (++wrong <= 5) ADD_FAILURE() << s.file << ": " << probe << " word " << isWord << " start " << canStart;
      }
    }
  }
  EXPECT_EQ(wrong, 0u);
  // Shared beginnings must share nodes: "car" and "cat" have the prefixes c, ca, car and cat, so
  // five nodes with the root.
  EXPECT_EQ(Globals::gDictionary.NodeCount(), prefixes.size() + 1);  // one node per prefix, and the root
}

// Names the cases by file, because two rows share the language en and test names have to be
// unique.
INSTANTIATE_TEST_SUITE_P(Files, ShippedDictionaryTest, ::testing::ValuesIn(kShipped),
                         [](const auto& test) { return std::string(test.param.file); });

TEST(ShippedDictionaries, EditorWordsAreAllGameWords) {
  const std::string dir = std::string(LUMBRIX_RESOURCES_DIR) + "/Data/";
  const std::vector<std::string> game = Lines(ReadFile(dir + "dictionary_en.txt"));
  const std::set<std::string> gameWords(game.begin(), game.end());
  std::size_t missing = 0;
  // Adds one for a word the game list lacks, so the test fails once with a total instead of once
  // per word.
  for (const std::string& word : Lines(ReadFile(dir + "dictionary_small_en.txt")))
    missing += gameWords.count(word) == 0;
  EXPECT_EQ(missing, 0u);
}

// What players try: the words the game accepts as bonus words now, the rude ones it never
// accepts, and the harmless homographs it keeps.
TEST(ShippedDictionaries, AcceptWhatPlayersTryAndNoRudeWord) {
  struct Case {
    const char* file;
    const char* word;
    bool accepted;
  };
  const Case cases[] = {
      {"dictionary_ru", "часы", true},   {"dictionary_ru", "очки", true},     {"dictionary_ru", "ножницы", true},
      {"dictionary_ru", "тату", true},   {"dictionary_ru", "лайк", true},     {"dictionary_ru", "смайлик", true},
      {"dictionary_ru", "сук", true},    {"dictionary_ru", "лох", false},     {"dictionary_ru", "урка", false},
      {"dictionary_ru", "пук", false},   {"dictionary_en", "app", true},      {"dictionary_en", "cafe", true},
      {"dictionary_en", "axe", true},    {"dictionary_en", "grey", true},     {"dictionary_en", "theatre", true},
      {"dictionary_en", "tyre", true},   {"dictionary_en", "cosy", true},     {"dictionary_en", "wifi", true},
      {"dictionary_en", "hump", true},   {"dictionary_en", "retard", false},  {"dictionary_en", "sucks", false},
      {"dictionary_en", "grope", false}, {"dictionary_en", "scat", false},    {"dictionary_en", "humping", false},
      {"dictionary_en", "fecal", false}, {"dictionary_en", "topless", false}, {"dictionary_en", "arse", false},
  };
  const std::string dir = std::string(LUMBRIX_RESOURCES_DIR) + "/Data/";
  // Filled on first use, so a file named by many rows is read and split only once.
  std::map<std::string, std::set<std::string>> lists;
  for (const Case& c : cases) {
    if (!lists.count(c.file)) {
      const std::vector<std::string> lines = Lines(ReadFile(dir + c.file + ".txt"));
      lists[c.file] = std::set<std::string>(lines.begin(), lines.end());
    }
    // A set holds a word at most once, so the count is 0 or 1 and can be compared directly with
    // the expected answer.
    EXPECT_EQ(lists[c.file].count(c.word) == 1, c.accepted) << c.file << " " << c.word;
  }
}

}  // namespace
