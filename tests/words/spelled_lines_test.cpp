// The lines of a word list that a set of letters can spell, and the dictionary cut down to
// them: the words of any set of letters come out the same, in the same order, as from the
// whole dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"
#include "words/SpelledLines.h"
#include "words/WordEnumerator.h"
#include "words/WordsTest.h"

namespace {

TEST(SpelledLinesTest, KeepsTheLinesWhoseLettersTheSetHolds) {
  struct Case {
    const char* text;
    const char* letters;
    const char* kept;
  };
  const Case cases[] = {
      // Every CR and LF ends a line; empty lines are dropped; LF follows each kept line.
      {"cat\r\ndog\n\n\r\nbird", "tacgod", "cat\ndog\n"},
      {"cat\rdog\rbird\r", "birdcat", "cat\nbird\n"},
      {"", "cat", ""},
      {"cat\ndog", "", ""},
      // A letter counts as often as the set holds it.
      {"tot\nto\not\ntoot\noo\n", "tot", "tot\nto\not\n"},
      {"tot\nto\not\ntoot\noo\n", "toot", "tot\nto\not\ntoot\noo\n"},
      // Letters are compared exactly: case, ё against е, a trailing blank.
      {"Cat\ncat\ncat \n", "cat", "cat\n"},
      {"cat \n", "c a t", "cat \n"},
      {"ёж\nеж\n", "еж", "еж\n"},
      {"ёж\nеж\n", "жё", "ёж\n"},
      {"кот\nток\nкто\nкоты\nот\nтот\n", "кот", "кот\nток\nкто\nот\n"},
      // Latin and Cyrillic letters that share bytes are still different letters.
      {"ар\nрп\nпр\n", "арп", "ар\nрп\nпр\n"},
      {"ар\nрп\n", "ап", ""},
      // Letters beyond Latin and Cyrillic, and an invalid byte read as U+FFFD on both sides.
      {"日本\n本\n日日\n", "本日", "日本\n本\n"},
      {"a\xFF"
       "b\nab\n",
       "ba\xEF\xBF\xBD",
       "a\xFF"
       "b\nab\n"},
      {"a\xFF"
       "b\nab\n",
       "ab", "ab\n"},
      {"\xD0\n\xD0\xB0\n", "\xD0", "\xD0\n"},
      // Lines after a refused one with the same beginning are refused too, the others not.
      {"bat\nbath\nbe\ncab\ncat\ncats\n", "tac", "cat\n"},
      {"xa\nxb\nab\nba\n", "ab", "ab\nba\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(LinesSpelledFrom(c.text, c.letters), c.kept) << c.text << " / " << c.letters;
}

class DictionaryForLettersTest : public WordsTest {};

TEST_F(DictionaryForLettersTest, HoldsTheSpelledWordsOfTheGamesDictionaryOnly) {
  Resource("Data/dictionary_ru", "кот\nкто\nток\nкоты\nот\nмост\n");
  CommonFunctions::ParseDictionaryForLetters("окт");
  EXPECT_EQ(Globals::gDictionary.Words(), (std::vector<std::string>{"кот", "кто", "от", "ток"}));
  EXPECT_TRUE(Globals::gDictionary.m_5LettersWords.empty());
}

TEST_F(DictionaryForLettersTest, BadOrMissingResourcesAreLoggedAndSurvived) {
  CommonFunctions::ParseDictionaryForLetters("кот");
  EXPECT_TRUE(Logged("dictionary resource is missing: Data/dictionary_ru"));
  EXPECT_TRUE(Globals::gDictionary.empty());

  Resource("Data/dictionary_ru", "");
  CommonFunctions::ParseDictionaryForLetters("кот");
  EXPECT_TRUE(Globals::gDictionary.empty());

  Resource("Data/dictionary_ru", "к\xFFт\nкот\n");
  CommonFunctions::ParseDictionaryForLetters("кот");
  EXPECT_TRUE(Logged("is not valid UTF-8"));
  EXPECT_EQ(Globals::gDictionary.Words(), std::vector<std::string>{"кот"});
}

// Sets of letters drawn from the dictionary's own words, shuffled, with a letter repeated, a
// letter the language lacks put in, or letters dropped; plus fixed sets.
std::vector<std::string> LetterSets(const std::vector<std::string>& words, const std::u32string& foreign,
                                    std::vector<std::string> sets) {
  std::mt19937 random(20261223);
  const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
  while (sets.size() < 160) {
    std::u32string letters = utf8::Decode(words[pick(words.size())]);
    if (letters.size() < 3 || letters.size() > 9) continue;
    switch (sets.size() % 5) {
      case 1:
        letters.push_back(letters[pick(letters.size())]);
        break;
      case 2:
        letters[pick(letters.size())] = foreign[pick(foreign.size())];
        break;
      case 3:
        letters.erase(pick(letters.size()), 1);
        break;
      case 4:
        letters += utf8::Decode(words[pick(words.size())]).substr(0, 2);
        break;
      default:
        break;
    }
    std::shuffle(letters.begin(), letters.end(), random);
    sets.push_back(utf8::Encode(letters));
  }
  return sets;
}

struct Language {
  const char* lang;
  std::u32string foreign;  // letters no word of the language has
  std::vector<std::string> fixedSets;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.lang; }

class ShippedDictionaryForLettersTest : public ::testing::TestWithParam<Language> {};

TEST_P(ShippedDictionaryForLettersTest, ListsTheSameWordsInTheSameOrderAsTheWholeDictionary) {
  const Language& language = GetParam();
  TestEngine engine;
  Globals::gLangPostfix = language.lang;
  CommonFunctions::ParseDictionary(false);
  const std::vector<std::string> sets = LetterSets(Globals::gDictionary.Words(), language.foreign, language.fixedSets);

  std::vector<std::vector<std::string>> whole;
  std::size_t found = 0;
  for (const std::string& letters : sets) {
    whole.push_back(WordEnumerator::BuildAllPossibleWords(WordEnumerator::LinkAllLetters(letters)));
    found += whole.back().size();
  }
  EXPECT_GT(found, sets.size() * 5) << "the sets should spell words";
  for (std::size_t i = 0; i < sets.size(); ++i) {
    Globals::gDictionary.clear();
    CommonFunctions::ParseDictionaryForLetters(sets[i]);
    EXPECT_EQ(WordEnumerator::BuildAllPossibleWords(WordEnumerator::LinkAllLetters(sets[i])), whole[i]) << sets[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedDictionaryForLettersTest,
                         ::testing::Values(Language{"en",
                                                    U"ёж1-日",
                                                    {"painter", "strange", "balloon", "capsule", "wardrobe", "triangle",
                                                     "notebook", "chocolate", "elephant", "mountain", "aaaaeeee",
                                                     "qxzj", ""}},
                                           Language{"ru",
                                                    U"ёqz1-日",
                                                    {"картина", "самовар", "молоко", "кот", "ёлка", "барабан",
                                                     "колокол", "парашют", "щщщ", ""}}),
                         [](const auto& test) { return std::string(test.param.lang); });

}  // namespace
