// The crossword model, the level files and the dictionary as a program without the engine runs
// them: the resources and the random stream are this file's own, and the program links the
// model's libraries alone (tests/CMakeLists.txt checks that none of them links an engine library).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/CommonGlobals.h"
#include "common/Shuffle.h"
#include "crossword/CrosswordWord.h"
#include "crossword/LevelFile.h"
#include "platform/base/Log.h"
#include "words/GameDictionary.h"
#include "words/WordsGlobals.h"

namespace {

// Resources from a table of paths and texts.
class TableResources final : public engine::IResources {
 public:
  std::map<std::string, std::string> texts;
  std::vector<std::string> asked;
  std::optional<std::string> LoadText(const std::string& path) override {
    asked.push_back(path);
    const auto found = texts.find(path);
    if (found == texts.end()) return std::nullopt;
    return found->second;
  }
  std::optional<std::string> ResolveFile(const std::string&, std::initializer_list<const char*>) override {
    return std::nullopt;
  }
};

// Integer draws from a list, in order; the draws made are counted. A draw past the end of the
// list fails the test and walks the range, so a loop that draws until it finds something ends.
class ListRandom final : public engine::IRandom {
 public:
  explicit ListRandom(std::vector<int> values) : m_values(std::move(values)) {}
  int Range(int minInclusive, int maxExclusive) override {
    ++draws;
    EXPECT_LT(m_next, m_values.size()) << "more draws than the test planned";
    const int value = m_next < m_values.size() ? m_values[m_next++]
                                               : minInclusive + (m_extra++ % std::max(1, maxExclusive - minInclusive));
    EXPECT_TRUE(value >= minInclusive && value < maxExclusive) << value << " outside the range asked for";
    return value;
  }
  float Range(float minInclusive, float) override { return minInclusive; }
  int draws = 0;

 private:
  std::vector<int> m_values;
  std::size_t m_next = 0;
  int m_extra = 0;
};

class Model : public ::testing::Test {
 protected:
  void SetUp() override {
    CommonGlobals::ResetForTests();
    WordsGlobals::ResetForTests();
    previous = engine::SetLogSink(&log);
  }
  void TearDown() override {
    engine::SetLogSink(previous);
    CommonGlobals::ResetForTests();
    WordsGlobals::ResetForTests();
  }
  engine::MemoryLogSink log;
  engine::ILogSink* previous = nullptr;
  TableResources files;
};

TEST_F(Model, LevelsAreReadFromTheGivenResourcesInTheCurrentLanguage) {
  files.texts["Data/crosswords_ru/level_0001"] = "0 0 кот;0 0 кит";
  files.texts["Data/crosswords_ru/level_0002"] = "0 0 нос";
  files.texts["Data/crosswords_en/level_0001"] = "1 2 cat;3 0 cow v";
  struct Case {
    const char* lang;
    int level;
    std::vector<std::string> words;
    int count;
  };
  const Case cases[] = {
      {"ru", 1, {"кот", "кит"}, 2},
      {"ru", 2, {"нос"}, 2},
      {"ru", 3, {}, 2},
      {"en", 1, {"cat", "cow"}, 1},
  };
  for (const Case& c : cases) {
    CommonGlobals::gLangPostfix = c.lang;
    const std::shared_ptr<CrosswordList> crossword = LevelFile::Load(c.level, files);
    std::vector<std::string> words;
    for (const auto& word : *crossword) words.push_back(word->m_word);
    EXPECT_EQ(words, c.words) << c.lang << " " << c.level;
    EXPECT_EQ(LevelFile::Exists(c.level, files), !c.words.empty()) << c.lang << " " << c.level;
    EXPECT_EQ(LevelFile::Count(files), c.count) << c.lang;
  }
  EXPECT_TRUE(log.Contains("level resource is missing: Data/crosswords_ru/level_0003"));
  CommonGlobals::gLangPostfix = "en";
  const std::shared_ptr<CrosswordList> english = LevelFile::Load(1, files);
  ASSERT_EQ(english->size(), 2u);
  EXPECT_EQ((*english)[1]->m_direction, CommonGlobals::VERTICAL);
  EXPECT_TRUE((*english)[1]->m_additionalWord) << "a record with a direction is a coin word";
}

// кот across the top row, ток down from its last letter: the square they share opens in both.
TEST_F(Model, AHintLetterComesFromTheGivenStreamAndOpensInTheCrossingWord) {
  auto crossword = std::make_shared<CrosswordList>();
  crossword->push_back(std::make_shared<CrosswordWord>("кот", CommonGlobals::HORIZONTAL, 0, 0, crossword, false));
  crossword->push_back(std::make_shared<CrosswordWord>("ток", CommonGlobals::VERTICAL, 2, 0, crossword, false));
  CrosswordWord& across = *(*crossword)[0];
  CrosswordWord& down = *(*crossword)[1];

  ListRandom stream({2, 2, 0, 1, 1});
  across.ShowRandomLetter(0, CrosswordWord::kRandomLetter, stream);
  EXPECT_EQ(across.m_openedSymbols, std::vector<int>{2});
  EXPECT_EQ(down.m_openedSymbols, std::vector<int>{0}) << "т of кот is т of ток";
  // An open letter drawn again is drawn past.
  across.ShowRandomLetter(0, CrosswordWord::kRandomLetter, stream);
  EXPECT_EQ(across.m_openedSymbols, (std::vector<int>{2, 0}));
  EXPECT_EQ(stream.draws, 3);
  // A given letter opens that one, and the stream moves on by one draw as for a drawn letter.
  down.ShowRandomLetter(0, 2, stream);
  EXPECT_EQ(down.m_openedSymbols, (std::vector<int>{0, 2}));
  EXPECT_EQ(stream.draws, 4);
  across.ShowRandomLetter(0, CrosswordWord::kRandomLetter, stream);
  EXPECT_TRUE(across.m_opened);
  EXPECT_EQ(across.ShowRandomLetter(0, CrosswordWord::kRandomLetter, stream), nullptr) << "an open word opens nothing";
  EXPECT_TRUE(log.Contains("ShowRandomLetter: the word is already open"));
}

TEST_F(Model, TheDictionaryIsReadFromTheGivenResourcesAndDrawsFromTheGivenStream) {
  files.texts["Data/dictionary_ru"] = "кот\nкошка\nпалатка\nкарета\nрамка\n";
  GameDictionary::Parse(files, true);
  EXPECT_EQ(files.asked, std::vector<std::string>{"Data/dictionary_ru"});
  struct Case {
    const char* text;
    bool word;
    bool start;
  };
  const Case cases[] = {
      {"кот", true, true}, {"кош", false, true}, {"кошка", true, true}, {"кто", false, false}, {"Кот", false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameDictionary::IsWord(c.text), c.word) << c.text;
    EXPECT_EQ(GameDictionary::IsCanBeStartOfWord(c.text), c.start) << c.text;
  }
  EXPECT_FALSE(GameDictionary::IsCanBeStartOfWord(""));
  EXPECT_TRUE(log.Contains("IsCanBeStartOfWord: an empty word"));

  ListRandom stream({1, 0});
  EXPECT_EQ(GameDictionary::GetRandom5LettersWord(stream), "рамка");
  EXPECT_EQ(GameDictionary::GetRandom6LettersWord(stream), "карета");
  EXPECT_EQ(stream.draws, 2);

  // The English editor reads the small dictionary; a missing one is an error and adds nothing.
  WordsGlobals::ResetForTests();
  CommonGlobals::gLangPostfix = "en";
  GameDictionary::Parse(files, true);
  EXPECT_EQ(files.asked.back(), "Data/dictionary_small_en");
  EXPECT_EQ(WordsGlobals::gDictionary.size(), 0u);
  EXPECT_TRUE(log.Contains("dictionary resource is missing: Data/dictionary_small_en"));
}

// Each element is drawn in turn from those left, from the given stream.
TEST_F(Model, ShufflesDrawFromTheGivenStream) {
  ListRandom stream({2, 0, 0, 1, 1, 0});
  EXPECT_EQ(ShuffledList(std::vector<std::string>{"a", "b", "c"}, stream), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(ShuffledLetters("кот", stream), "отк");
  EXPECT_EQ(stream.draws, 6);
}

}  // namespace
