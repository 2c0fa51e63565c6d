// The editor's data and search without the screen: what a typed word is read as, the random
// word, the dictionary reload, the build's cap, the level number and path of a saved level,
// and the check a new level must pass.
#include <gtest/gtest.h>

#include "editor/EditorScreenFixture.h"
#include "editor/builder/EditorSession.h"
#include "editor/builder/LevelSaver.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

// Each test gets its own resources folder and engine, but the dictionary it loads lives in
// Globals, shared by the whole process, so the constructor loads it again for every test.
class EditorSessionTest : public ::testing::Test {
 protected:
  // The steps depend on each other: the resource files are written before the engine is pointed at
  // their folder, and the dictionary and level checks come last.
  EditorSessionTest() {
    WriteEditorResources(resources);
    test = std::make_unique<TestEngine>(TestEngineOptions{.resourcesDir = resources.Path().string()});
    EditorSession::LoadDictionary();
    session.CheckAllCrosswords();
  }
  // Declared first, so it is destroyed last, after the session and the engine that was given its
  // path.
  TempDir resources;
  std::unique_ptr<TestEngine> test;
  EditorSession session;
};

TEST_F(EditorSessionTest, ATypedWordIsReadAsTheDictionaryStoresIt) {
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {{"  Палатка\t", "палатка"}, {"ЁЛКА", "елка"}, {"ёлка", "елка"}, {"", ""}, {"   ", ""}};
  for (const auto& row : cases) EXPECT_EQ(EditorSession::NormalizeTypedWord(row.typed), row.read) << row.typed;
  // ListWords normalizes its argument itself: the raw "Ёлка" goes in and "елка" heads the list.
  EXPECT_TRUE(session.ListWords("Ёлка"));
  EXPECT_EQ(session.m_allPossibleWords.front(), "елка");
  EXPECT_FALSE(session.ListWords("   ")) << "an empty field lists nothing";
  // A refused word also clears the list left by the call before it.
  EXPECT_TRUE(session.m_allPossibleWords.empty());
}

TEST_F(EditorSessionTest, TheDictionaryIsLoadedAfreshAndAnEmptyRandomListSaysSo) {
  // The word is planted in the dictionary and in the five-letter list, so that a reload which only
  // adds to either would be noticed.
  Globals::gDictionary.AddWord("чужое");
  Globals::gDictionary.m_5LettersWords.push_back("чужое");
  EditorSession::LoadDictionary();
  EXPECT_FALSE(CommonFunctions::IsWord("чужое"));
  EXPECT_FALSE(CommonFunctions::IsCanBeStartOfWord("чуж")) << "the prefix graph is rebuilt too";
  // Exact sizes, because a leftover чужое would make this ten.
  EXPECT_EQ(Globals::gDictionary.m_5LettersWords.size(), 9u);
  EXPECT_EQ(Globals::gDictionary.m_6LettersWords.size(), 2u);

  Globals::gDictionary.m_5LettersWords.clear();
  // The pick is random, so one draw could hit the six-letter list by luck; twenty make that
  // unlikely. The length counts letters, not UTF-8 bytes, of which Cyrillic takes two each.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(utf8::Length(EditorSession::GetRandomWord()), 6u) << "the other list serves";
  Globals::gDictionary.m_6LettersWords.clear();
  EXPECT_EQ(EditorSession::GetRandomWord(), "");
  EXPECT_TRUE(test->LogLines().Contains("В словаре нет слов из пяти или шести букв"));
}

TEST_F(EditorSessionTest, ABuildPastTheCapOfLayoutsStopsAndSaysSo) {
  ASSERT_TRUE(session.ListWords("палатка"));
  // ToggleWord takes a position in m_allPossibleWords, so each word is looked up first.
  for (const std::string word : {"плата", "лапта", "лапка", "латка", "тапка"})
    session.ToggleWord(
        static_cast<std::size_t>(std::find(session.m_allPossibleWords.begin(), session.m_allPossibleWords.end(), word) -
                                 session.m_allPossibleWords.begin()));
  session.m_driver.m_builder.m_sizeLimitEnabled = false;
  Globals::gCanBeFirstLastLetter = true;
  session.StartBuild(0);
  int steps = 0;
  // The limit of 200 makes a build that never finishes fail the checks below instead of hanging
  // the test.
  while (session.IsBuilding() && steps < 200) {
    session.Step(0);
    ++steps;
  }
  EXPECT_TRUE(session.m_stoppedAtCap);
  EXPECT_GT(session.Layouts().size(), CrosswordBuilder::kStopCollectingAfter);
  // Five words can be ordered in 5! = 120 ways, so trying them one per step to the end would take
  // 120 steps.
  EXPECT_LT(steps, 120) << "the orders after the cap are not searched";
  EXPECT_NE(session.m_progressText.find("предел в 100"), std::string::npos) << session.m_progressText;
}

TEST(EditorSessionEnglishTest, TheEnglishEditorListsWordsFromTheSmallList) {
  TestEngine test(TestEngineOptions{.language = "en"});
  // LoadDictionary takes no language argument, so the language has to be set before it is called.
  Globals::gLangPostfix = "en";
  EditorSession::LoadDictionary();
  EditorSession session;
  ASSERT_TRUE(session.ListWords("Garden"));
  const auto& words = session.m_allPossibleWords;
  EXPECT_EQ(words.front(), "garden");
  for (const std::string word : {"danger", "ranged", "grade", "dear", "red"})
    EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << word;
  for (const std::string& word : words) EXPECT_TRUE(CommonFunctions::IsWord(word)) << word;
  EXPECT_FALSE(Globals::gDictionary.m_5LettersWords.empty());
}

TEST(LevelSaverTest, ALevelNumberIsReadStrictlyAndThePathIsBuiltFromItAlone) {
  // Accepted numbers run from 1 to 9999. Surrounding spaces and leading zeros are allowed, so
  // "0301" gives 301, but signs, exponents and the full-width digit １ are not.
  const struct {
    const char* text;
    std::optional<int> number;
  } cases[] = {{"301", 301},
               {" 7 ", 7},
               {"0301", 301},
               {"9999", 9999},
               {"", std::nullopt},
               {"0", std::nullopt},
               {"-3", std::nullopt},
               {"+3", std::nullopt},
               {"1e3", std::nullopt},
               {"10000", std::nullopt},
               {"3/../1", std::nullopt},
               {"１", std::nullopt}};
  for (const auto& row : cases) EXPECT_EQ(LevelSaver::ParseLevelNumber(row.text), row.number) << row.text;
  EXPECT_EQ(LevelSaver::LevelFilePath("/res", "ru", 301),
            std::filesystem::path("/res/Data/crosswords_ru/level_0301.txt"));
  // An empty path is the refusal, both for a language that would climb out of the folder and for a
  // number below 1.
  EXPECT_TRUE(LevelSaver::LevelFilePath("/res", "../x", 3).empty());
  EXPECT_TRUE(LevelSaver::LevelFilePath("/res", "en", 0).empty());
}

TEST_F(EditorSessionTest, ANewLevelIsCheckedAgainstTheLevelsOnBothSides) {
  // Levels: 1 лапа, 2 лак, 3 кот and ток.
  EXPECT_TRUE(session.m_checker.CheckNewLevel("0 0 палатка;0 0 палата;", 4).empty());
  // A null problem means the level must pass. A level is not compared with the old content of its
  // own number, so лапа may replace level 1, yet it clashes at 2 and even at 4, three numbers
  // away.
  const struct {
    const char* text;
    int level;
    const char* problem;
  } cases[] = {
      {"0 0 палатка;0 0 лапа;", 4, "Слово лапа используется в кроссвордах 1 и 4"},
      {"0 0 лапа;", 1, nullptr},  // replacing level 1 with itself
      {"0 0 кошка;0 0 лапа;", 2, "Слово лапа используется в кроссвордах 1 и 2"},
      {"0 0 палатка;0 0 паллата;", 4, "Слова паллата из кроссворда 4 нет в словаре"},
      {"0 0 кошка;0 2 палка;", 4, "из длинного слова нельзя составить все слова"},
      {"0 0;", 4, "Что-то не так с кроссвордом 4"},
      {"0 0 палатка;1 0 палата;", 4, "не сходятся"},
  };
  for (const auto& row : cases) {
    const std::vector<std::string> problems = session.m_checker.CheckNewLevel(row.text, row.level);
    if (!row.problem) {
      EXPECT_TRUE(problems.empty()) << row.text;
      continue;
    }
    // Has to stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(problems.empty()) << row.text;
    EXPECT_NE(problems.front().find(row.problem), std::string::npos) << row.text << ": " << problems.front();
  }
}

}  // namespace
