// Checks of the word lists that ship with the game, read from the real resources folder.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Shipped {
  const char* lang;
  bool editor;
  const char* file;
  std::size_t minimumWords;
  char32_t firstLetter;
  char32_t lastLetter;
  std::vector<std::string> samples;
};

const Shipped kShipped[] = {
    {"ru", false, "dictionary_ru", 20000, U'а', U'я', {"кот", "дом", "слон", "кошка", "лесок"}},
    {"en", false, "dictionary_en", 20000, U'a', U'z', {"cat", "house", "planet", "bridge"}},
    {"en", true, "dictionary_small_en", 5000, U'a', U'z', {"cat", "house", "water"}},
};

class ShippedDictionaryTest : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedDictionaryTest, OneSortedUniqueLowerCaseWordPerLine) {
  const Shipped& s = GetParam();
  const std::string text = ReadFile(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/" + s.file + ".txt");
  ASSERT_FALSE(text.empty()) << s.file;
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  ASSERT_TRUE(utf8::IsValid(text));

  const std::vector<std::string> lines = Lines(text);
  EXPECT_GE(lines.size(), s.minimumWords);
  std::size_t bad = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u32string letters = utf8::Decode(lines[i]);
    bool ok = letters.size() >= 2 && (i == 0 || lines[i - 1] < lines[i]);
    for (char32_t c : letters) ok = ok && c >= s.firstLetter && c <= s.lastLetter;
    if (!ok && ++bad <= 5) ADD_FAILURE() << s.file << " line " << i + 1 << ": \"" << lines[i] << '"';
  }
  EXPECT_EQ(bad, 0u);
}

TEST_P(ShippedDictionaryTest, LoadsThroughTheGameResources) {
  const Shipped& s = GetParam();
  TestEngine engine;
  Globals::gLangPostfix = s.lang;
  CommonFunctions::ParseDictionary(s.editor);
  const std::vector<std::string> lines =
      Lines(ReadFile(std::string(LUMBRIX_RESOURCES_DIR) + "/Data/" + s.file + ".txt"));
  EXPECT_EQ(Globals::gDictionary.size(), lines.size());
  for (const std::string& word : s.samples) EXPECT_TRUE(CommonFunctions::IsWord(word)) << word;
  if (s.editor) {
    EXPECT_FALSE(Globals::g5LettersWords.empty());
    EXPECT_FALSE(Globals::g6LettersWords.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedDictionaryTest, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return std::string(info.param.file); });

TEST(ShippedDictionaries, EditorWordsAreAllGameWords) {
  const std::string dir = std::string(LUMBRIX_RESOURCES_DIR) + "/Data/";
  const std::vector<std::string> game = Lines(ReadFile(dir + "dictionary_en.txt"));
  const std::set<std::string> gameWords(game.begin(), game.end());
  std::size_t missing = 0;
  for (const std::string& word : Lines(ReadFile(dir + "dictionary_small_en.txt")))
    missing += gameWords.count(word) == 0;
  EXPECT_EQ(missing, 0u);
}

}  // namespace
