// The editor's level check over level folders made by the tests, the consistency check of a
// single crossword, the check command of lumbrix-levels on broken copies, and both checks
// over the levels the game ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "crossword/LevelFile.h"
#include "editor/builder/LevelChecker.h"
#include "editor/builder/LevelGenerator.h"
#include "editor/builder/LevelGeneratorCommands.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

using engine::LogLevel;

// The number is padded to four digits, so level 1 of "ru" becomes
// Data/crosswords_ru/level_0001.txt, relative to the resources folder. A name that outgrew the 64
// bytes would be cut short by snprintf, not written past the end.
std::string LevelPath(const std::string& lang, int level) {
  char name[64];
  std::snprintf(name, sizeof name, "Data/crosswords_%s/level_%04d.txt", lang.c_str(), level);
  return name;
}

// A resources folder with a small Russian dictionary and the given level texts (level 1 first).
void WriteResources(const TempDir& dir, const std::vector<std::string>& levels,
                    const std::string& dictionary = "кот\nток\nкто\nкошка\nкит\nкино\nнож\n") {
  dir.Write("Data/dictionary_ru.txt", dictionary);
  // Index 0 becomes level 1, so the files are numbered without a gap. Level files already in the
  // folder beyond this list are left in place, which the gap test below relies on.
  for (std::size_t i = 0; i < levels.size(); ++i) dir.Write(LevelPath("ru", static_cast<int>(i) + 1), levels[i]);
}

// Keeps the order in which the lines were logged, so a test can compare the whole vector and catch
// a missing, extra or reordered message at once.
std::vector<std::string> LinesAt(const engine::MemoryLogSink& log, LogLevel level) {
  std::vector<std::string> lines;
  for (const auto& entry : log.entries)
    if (entry.level == level) lines.push_back(entry.line);
  return lines;
}

// Check writes the folder, builds the engine over it and runs the checker. Warnings and Errors
// then read the log of that same engine, so they need a Check first: until then m_engine is null.
// Each further Check replaces the engine and with it the log, but keeps the folder.
class LevelCheckerTest : public ::testing::Test {
 protected:
  // Runs the check over the levels in a fresh engine and returns the checker.
  LevelChecker Check(const std::vector<std::string>& levels) {
    WriteResources(m_dir, levels);
    TestEngineOptions options;
    options.resourcesDir = m_dir.Path().string();
    m_engine.reset();  // the old engine restores its log sink and globals first
    m_engine = std::make_unique<TestEngine>(options);
    // The dictionary comes after the engine, whose resources folder was set just above, and before
    // the check, which reports words the dictionary lacks.
    CommonFunctions::ParseDictionary(true);
    LevelChecker checker;
    checker.CheckAllCrosswords();
    return checker;
  }
  std::vector<std::string> Warnings() const { return LinesAt(m_engine->LogLines(), LogLevel::Warning); }
  std::vector<std::string> Errors() const { return LinesAt(m_engine->LogLines(), LogLevel::Error); }

  // Members are destroyed in reverse order, so the engine goes first, while its resources folder
  // is still there. Keep m_dir above m_engine.
  TempDir m_dir;
  std::unique_ptr<TestEngine> m_engine;
};

// Pins the edge of the window: a distance of 20 (levels 5 and 25) is reported, 22 (levels 3 and
// 25) is not. Comparing whole vectors also proves that a pair is named once, not once from each of
// its two levels.
TEST_F(LevelCheckerTest, ALongWordRepeatedWithinTwentyLevelsIsWarnedOnce) {
  struct Case {
    int first, second;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {3, 25, {}},  // 22 levels apart
      {10, 25, {"Слово кошка используется в кроссвордах 10 и 25"}},
      {5, 25, {"Слово кошка используется в кроссвордах 5 и 25"}},  // exactly 20 apart still counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " and " + std::to_string(c.second));
    // Three-letter words repeat in every level and are never reported.
    std::vector<std::string> levels(30, "0 1 кот;1 0 ток;");
    levels[static_cast<std::size_t>(c.first - 1)] = "0 0 кошка;";
    levels[static_cast<std::size_t>(c.second - 1)] = "0 0 кошка;";
    const LevelChecker checker = Check(levels);
    // All 30 levels must have been read; otherwise an empty warning list could merely mean that
    // the check stopped before level 25.
    EXPECT_EQ(checker.m_maxAvailableCrossword, 30);
    EXPECT_EQ(Warnings(), c.warnings);
    EXPECT_TRUE(Errors().empty());
  }
}

// With 100 levels the last twenty are 81 to 100. кошка in level 80 is just outside, while кино in
// levels 81 and 100 sits on both edges. ток is in the other 18 levels of the window, so 20 - 2 =
// 18. A checker that has checked nothing finds no levels at all.
TEST_F(LevelCheckerTest, MarksCandidatesOfTheLastTwentyLevelsOnly) {
  std::vector<std::string> levels(100, "0 1 кот;1 0 ток;");
  levels[79] = "0 0 кошка;";  // level 80
  levels[80] = "0 0 кино;";   // level 81
  levels[99] = "0 0 кино;";   // level 100
  const LevelChecker checker = Check(levels);
  EXPECT_TRUE(checker.LevelsRecentlyUsing("кошка").empty());
  EXPECT_EQ(checker.LevelsRecentlyUsing("кино"), (std::vector<int>{81, 100}));
  EXPECT_EQ(checker.LevelsRecentlyUsing("ток").size(), 18u);  // any length; 81 and 100 hold кино
  EXPECT_TRUE(LevelChecker().LevelsRecentlyUsing("кот").empty());
}

TEST_F(LevelCheckerTest, KeepsTheWordsOfEveryLevelAndSkipsMalformedRecords) {
  // Level 2 mixes a record of two fields, a good one and an empty one. Only the good word кто is
  // kept, and the level still counts, so level 3 is read after it. The record of level 3 has a
  // fourth field, the direction.
  const LevelChecker checker = Check({"0 1 кот;1 0 ток;", "0 0;1 0 кто;;", "5 5 кино h;"});
  EXPECT_EQ(checker.m_maxAvailableCrossword, 3);
  EXPECT_EQ(checker.m_alreadyUsedWords, (std::vector<std::string>{"кот", "ток", "кто", "кино"}));
  ASSERT_EQ(checker.m_alreadyUsedWordsByCrosswords.size(), 3u);
  // The outer list is indexed from 0, so index 1 holds the words of level 2.
  EXPECT_EQ(checker.m_alreadyUsedWordsByCrosswords[1], (std::vector<std::string>{"кто"}));
  const std::vector<std::string> warnings = Warnings();
  ASSERT_EQ(warnings.size(), 2u) << "the report and the failed check";
  EXPECT_EQ(warnings[0], "Что-то не так с кроссвордом 2");
  // Only parts of the second warning are compared, so the test does not depend on what follows the
  // colon after the source file name.
  EXPECT_NE(warnings[1].find("LevelChecker.cpp:"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[1].find("level 2 does not have 3 or 4 fields"), std::string::npos) << warnings[1];
  EXPECT_TRUE(Errors().empty());
}

// собака is not in the small dictionary. In level 3 both words are known, but кот has no и and кит
// has no о, so neither can supply the letters of the other, whichever is taken as the longest. The
// errors come in level order.
TEST_F(LevelCheckerTest, ReportsMissingWordsAndLettersTheLongestWordLacks) {
  Check({"0 1 кот;1 0 ток;", "0 0 собака;", "0 1 кот;1 0 кит;"});
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Слова собака из кроссворда 2 нет в словаре",
                                                "В кроссворде 3из длиннного слова нельзя составить все слова"}));
}

TEST_F(LevelCheckerTest, AGapEndsTheLevelsAndNoLevelsLeaveNothingFound) {
  LevelChecker none = Check({});
  EXPECT_EQ(none.m_maxAvailableCrossword, 0);
  EXPECT_TRUE(none.m_alreadyUsedWordsByCrosswords.empty());
  EXPECT_TRUE(m_engine->LogLines().entries.empty());

  m_dir.Write(LevelPath("ru", 3), "0 0 собака;");  // level 2 is missing: level 3 is never read
  // This Check rewrites only level 1, so the level 3 written above is still in the folder. Had it
  // been read, собака would have raised a dictionary error.
  LevelChecker gap = Check({"0 0 кот;"});
  EXPECT_EQ(gap.m_maxAvailableCrossword, 1);
  EXPECT_TRUE(Errors().empty());
}

// In the first text кот runs across from 8 8 and ток runs down from 9 7, and both put о in cell 9
// 8. With тук that cell would need both о and у. A second кот on the same squares breaks two
// rules, yet the overlap is named once, at 8 8, though three cells are shared. In the от case the
// letters agree with кот, so only the shared direction is wrong.
TEST(LevelConsistencyTest, NamesEachBrokenRuleOfALevel) {
  struct Case {
    const char* text;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"8 8 кот;9 7 ток;", {}},
      {"8 8 кот;9 7 тук;", {"В кроссворде 7 буквы слов кот и тук не совпадают в клетке 9 8"}},
      {"8 8 кот;9 7 ток;8 8 кот h;",
       {"В кроссворде 7 слово кот встречается дважды",
        "В кроссворде 7 слова кот и кот лежат в одном направлении в клетке 8 8"}},
      {"0 0 кот;2 0 тик v;1 0 от h;", {"В кроссворде 7 слова кот и от лежат в одном направлении в клетке 1 0"}},
      // The level file skips records off the grid, so the grid test is below on lists.
      {"-1 0 кот;", {"В кроссворде 7 нет ни одного слова"}},
      {";;", {"В кроссворде 7 нет ни одного слова"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::MemoryLogSink log;
    // The sink is a local object, so the previous one must be put back before the end of this
    // iteration. The lines between therefore hold no ASSERT, which would return early and leave a
    // dangling pointer.
    engine::ILogSink* previous = engine::SetLogSink(&log);
    const int problems = LevelChecker::CheckCrosswordConsistency(*LevelFile::Parse(c.text), 7);
    engine::SetLogSink(previous);
    EXPECT_EQ(LinesAt(log, LogLevel::Error), c.errors);
    // The returned count must equal the number of error lines, so a caller can rely on it without
    // reading the log.
    EXPECT_EQ(problems, static_cast<int>(c.errors.size()));
  }
}

TEST(LevelConsistencyTest, WordsOffTheGridAreNamedWithoutWrappingRound) {
  struct Case {
    int x, y;
    Globals::WORD_DIRECTION direction;
    bool offGrid;
  };
  // кот needs three cells: from 997 it ends at 999, the last one on the grid, and from 998 it
  // would end at 1000. Only the axis the word runs along is stretched by its length, so a vertical
  // word at x 998 fits. From kMax the last letter would be at kMax + 2, which no int holds, so a
  // plain addition would overflow.
  constexpr int kMax = std::numeric_limits<int>::max();
  const Case cases[] = {
      {997, 0, Globals::HORIZONTAL, false}, {998, 0, Globals::HORIZONTAL, true},
      {-1, 0, Globals::HORIZONTAL, true},   {0, 998, Globals::VERTICAL, true},
      {998, 0, Globals::VERTICAL, false},   {kMax, 0, Globals::HORIZONTAL, true},
      {0, kMax, Globals::VERTICAL, true},   {kMax - 1, kMax, Globals::VERTICAL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    // The list is built by hand to bring words off the grid to the check itself, since parsing
    // would drop them first.
    auto crossword = std::make_shared<CrosswordList>();
    crossword->push_back(std::make_shared<CrosswordWord>("кот", c.direction, c.x, c.y, crossword, false));
    engine::MemoryLogSink log;
    engine::ILogSink* previous = engine::SetLogSink(&log);
    const int problems = LevelChecker::CheckCrosswordConsistency(*crossword, 7);
    engine::SetLogSink(previous);
    EXPECT_EQ(LinesAt(log, LogLevel::Error),
              c.offGrid ? std::vector<std::string>{"В кроссворде 7 слово кот выходит за пределы поля"}
                        : std::vector<std::string>{});
    EXPECT_EQ(problems, c.offGrid ? 1 : 0);
  }
}

// The check command on copies of a resources folder.
TEST(LevelsCheckCommandTest, ExitsNonZeroNamingTheLevelAndTheProblem) {
  struct Case {
    std::vector<std::string> levels;
    bool strict;
    int exitCode;
    std::string finding;  // a line expected in the output ("" for none)
  };
  // кино stands in levels 1 and 3, two apart and so inside the window of twenty. The same folder
  // is run twice below: the warning is printed both times, but only --strict turns it into exit
  // code 1.
  std::vector<std::string> repeated(3, "0 1 кот;1 0 ток;");
  repeated[0] = repeated[2] = "0 0 кино;";
  const Case cases[] = {
      {{"0 1 кот;1 0 ток;", "1 0 кино;"}, true, 0, ""},
      {{"0 1 кот;1 0 ток;", "0 1 кошка;1 0 коза;"}, false, 1, "error: Слова коза из кроссворда 2 нет в словаре"},
      {{"0 1 кот;1 0 ток;", "8 8 кот;9 7 кто;"},
       false,
       1,
       "error: В кроссворде 2 буквы слов кот и кто не совпадают в клетке 9 8"},
      // A record the game skips because it lies off the grid fails the check.
      {{"0 1 кот;1 0 ток;", "0 1 кот;1 2147483647 ток;"},
       false,
       1,
       "error: В кроссворде 2: level record \"1 2147483647 ток\" skipped: its square lies outside the grid (0 to 999)"},
      {repeated, false, 0, "warning: Слово кино используется в кроссвордах 1 и 3"},
      {repeated, true, 1, "warning: Слово кино используется в кроссвордах 1 и 3"},
      {{}, false, 1, "error: Нет ни одного кроссворда: Data/crosswords_ru/level_0001 не найден"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteResources(dir, c.levels);
    const std::string resources = dir.Path().string();
    // argv holds bare pointers, so resources has to outlive the call; a temporary string here
    // would leave the last one dangling.
    std::vector<const char*> argv = {"lumbrix-levels", "check", "--lang", "ru", "--resources", resources.c_str()};
    if (c.strict) argv.push_back("--strict");
    std::ostringstream out, err;
    // The tool works through the globals, so each case starts from reset ones, and the reset after
    // the loop keeps the last case from reaching later tests.
    Globals::ResetForTests();
    const int code = RunLevelsTool(static_cast<int>(argv.size()), argv.data(), out, err);
    SCOPED_TRACE(out.str());
    EXPECT_EQ(code, c.exitCode);
    if (!c.finding.empty()) {
      // The added line break demands that the finding ends its line, so a message with extra text
      // after it fails. Other findings may stand beside it: коза also needs a з that кошка lacks.
      EXPECT_NE(out.str().find(c.finding + "\n"), std::string::npos);
    }
    // The summary is expected after failures too, and reads "checked 0 levels" for the empty
    // folder.
    EXPECT_NE(out.str().find("checked " + std::to_string(c.levels.size()) + " levels"), std::string::npos);
  }
  Globals::ResetForTests();
}

// The levels that ship with the game.
class ShippedLevelsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevelsTest, PassTheEditorsCheckWithoutAWarning) {
  TestEngineOptions options;
  options.language = GetParam();
  TestEngine engine(options);
  Globals::gLangPostfix = GetParam();
  CommonFunctions::ParseDictionary(true);
  LevelChecker checker;
  checker.CheckAllCrosswords();
  // Without a lower bound, a folder whose levels were not found would pass the checks below with
  // nothing examined.
  EXPECT_GE(checker.m_maxAvailableCrossword, 300);
  EXPECT_EQ(LevelChecker::CheckAllCrosswordsConsistency(), 0);
  for (const auto& entry : engine.LogLines().entries) EXPECT_EQ(entry.level, LogLevel::Info) << entry.line;
}

TEST_P(ShippedLevelsTest, FollowTheCurveWithGameWordsAndCoinWords) {
  TestEngineOptions options;
  options.language = GetParam();
  TestEngine engine(options);
  Globals::gLangPostfix = GetParam();
  CommonFunctions::ParseDictionary(false);  // the game's own dictionary: every word can be traced

  // Stops at the first missing level, so the number of levels is not tested here but in the test
  // above.
  for (int level = 1; CommonFunctions::IsHaveLevel(level); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string text = *engine.Get().Resources().LoadText(LevelFile::ResourcePath(level));
    EXPECT_EQ(text.back(), ';');
    const auto crossword = LevelFile::Parse(text);
    std::vector<std::string> words;
    bool coinWord = false;
    for (const auto& word : *crossword) {
      words.push_back(word->m_word);
      EXPECT_TRUE(CommonFunctions::IsWord(word->m_word)) << word->m_word;
      coinWord = coinWord || word->m_additionalWord;
    }
    // The curve's shape, or one of its fallbacks when the boards of its length ran out.
    const int letters = static_cast<int>(utf8::Length(CommonFunctions::BuildAllSymbolsStr(words, level)));
    // Starts from the curve's shape and takes a fallback only if its letter count equals the
    // board's. A level planned for nine letters but built on eight is thus held to the word limits
    // of its eight-letter fallback. If nothing matches, the curve's shape stays and the letter
    // comparison fails.
    LevelShape shape = LevelShapeForLevel(level, GetParam());
    for (const LevelShape& fallback : LevelFallbackShapes(level, GetParam()))
      if (fallback.m_letters == letters) shape = fallback;
    EXPECT_EQ(letters, shape.m_letters);
    EXPECT_GE(static_cast<int>(words.size()), shape.m_minWords);
    EXPECT_LE(static_cast<int>(words.size()), shape.m_maxWords);
    EXPECT_EQ(coinWord, LevelHasCoinWord(level));
    // The size is measured from cell 0 0 to the last letter of each word, the farthest one because
    // words run right or down. For "0 1 кот;1 0 ток;" the last letters lie at x 2 and y 2, giving
    // 3 by 3. An empty margin at the left or top would count towards the size.
    int sizeX = 0, sizeY = 0;
    for (const auto& word : *crossword) {
      sizeX = std::max(sizeX, word->LetterX(word->Length() - 1) + 1);
      sizeY = std::max(sizeY, word->LetterY(word->Length() - 1) + 1);
    }
    // The limit follows the letters the board really has, so a fallback board is held to the grid
    // for its own size.
    const LevelGridLimit grid = LevelGridLimitForBoard(letters);
    EXPECT_LE(sizeX, grid.m_width);
    EXPECT_LE(sizeY, grid.m_height);
    if (level == 1) {
      // The tutorial traces the first word, which must have three letters.
      EXPECT_LE(words.size(), 3u);
      // Length is counted in characters, not bytes: a Russian letter takes two bytes in UTF-8, so
      // size() would give 6 for кот.
      for (const std::string& word : words) EXPECT_EQ(utf8::Length(word), 3u) << word;
    }
  }
}

// Each string serves as the engine's language, the postfix in the globals and the language of the
// curve, so a new entry needs shipped levels, a dictionary and a curve of its own.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedLevelsTest, ::testing::Values("ru", "en"));

}  // namespace
