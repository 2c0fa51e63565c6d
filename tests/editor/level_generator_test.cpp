// The level generator on small runs (curve, counts, coin words, validity, repeats, a fixed
// seed), and the words and generate commands of lumbrix-levels.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "crossword/LevelFile.h"
#include "editor/builder/LevelChecker.h"
#include "editor/builder/LevelGenerator.h"
#include "editor/builder/LevelGeneratorCommands.h"
#include "editor/builder/LevelWordPolicy.h"
#include "platform/text/Utf8.h"
#include "shared/CommonFunctions.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

// Blank lines are dropped. A file that cannot be opened gives an empty list rather than an error.
std::vector<std::string> ReadWords(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) words.push_back(line);
  return words;
}

// Binary mode keeps line endings as they are, so comparing two files compares their bytes. A
// missing file gives an empty string, which is why callers test for that before trusting a match.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The list is read on the first call and then shared, so the many generators made below do not
// read the file again.
const std::vector<std::string>& CommonEnglishWords() {
  static const std::vector<std::string> words =
      ReadWords(std::string(LUMBRIX_RESOURCES_DIR) + "/../tools/levels/common_en.txt");
  return words;
}

// The globals are reset on both sides of a test, so it neither inherits settings from an earlier
// one nor leaves its own behind.
class LevelGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override { Globals::ResetForTests(); }
  void TearDown() override { Globals::ResetForTests(); }
};

TEST_F(LevelGeneratorTest, TheCurveRisesFromThreeToEightLettersWithNamedBreathers) {
  // English keeps the short bands its players knew; Russian ends them sooner.
  struct Band {
    const char* language;
    int level, letters;
  };
  const Band bands[] = {{"en", 8, 3}, {"en", 9, 4},  {"en", 50, 4}, {"en", 51, 5},  {"ru", 6, 3},
                        {"ru", 7, 4}, {"ru", 37, 4}, {"ru", 38, 5}, {"ru", 121, 6}, {"en", 121, 6}};
  for (const Band& band : bands)
    EXPECT_EQ(LevelShapeForLevel(band.level, band.language).m_letters, band.letters)
        << band.language << " " << band.level;
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(LevelShapeForLevel(1, language).m_letters, 3);
    EXPECT_EQ(LevelShapeForLevel(300, language).m_letters, 7);
    int previousLetters = 3, previousWords = 2;
    for (int level = 1; level <= 1000; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const LevelShape shape = LevelShapeForLevel(level, language);
      const int words = LevelPreferredWords(level, language);
      EXPECT_LE(shape.m_minWords, words);
      EXPECT_LE(words, shape.m_maxWords);
      EXPECT_LE(shape.m_maxWords, kMostLevelWords);
      EXPECT_LE(shape.m_letters, kMostBoardLetters);
      if (shape.m_letters > 3) {
        EXPECT_GE(shape.m_minWords, 3);
      }
      // Only a planned breather, and the level after it, may fall by more than one.
      if (level <= 300) {
        EXPECT_FALSE(IsBreatherLevel(level));
      }
      if (!IsBreatherLevel(level)) {
        EXPECT_GE(shape.m_letters, previousLetters - (IsBreatherLevel(level - 1) ? 0 : 1));
        EXPECT_GE(words, previousWords - 1);
        EXPECT_GE(LevelLeastWords(level, previousWords, language), previousWords - 1);
        EXPECT_GE(shape.m_letters, IsBreatherLevel(level - 1) ? 7 : previousLetters);
      } else {
        EXPECT_EQ(LevelLeastWords(level, previousWords, language), shape.m_minWords);
      }
      previousLetters = shape.m_letters;
      previousWords = words;
    }
  }
  EXPECT_TRUE(IsBreatherLevel(325));
  EXPECT_FALSE(IsBreatherLevel(326));
  const std::map<int, bool> coinLevels = {{3, false}, {4, false}, {5, false}, {6, true},
                                          {7, false}, {9, true},  {300, true}};
  for (const auto& [level, coin] : coinLevels) EXPECT_EQ(LevelHasCoinWord(level), coin) << level;
}

// The last third deals nine-letter boards (breathers aside) with more words than the levels
// before, and fewer three-letter words.
TEST_F(LevelGeneratorTest, TheLastThirdHasNineLetterBoardsAndMoreWords) {
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(LevelShapeForLevel(666, language).m_letters, 8);
    for (int level = 667; level <= 1000; ++level)
      EXPECT_EQ(LevelShapeForLevel(level, language).m_letters, IsBreatherLevel(level) ? 6 : 9) << level;
    const auto meanWords = [&](int first, int last) {
      double sum = 0;
      int count = 0;
      for (int level = first; level <= last; ++level, ++count) sum += LevelPreferredWords(level, language);
      return sum / count;
    };
    EXPECT_LT(meanWords(401, 666), meanWords(667, 833));
    EXPECT_LT(meanWords(667, 833), meanWords(834, 1000));
    // A nine-letter level without a free board takes eight letters, never fewer first.
    const std::vector<LevelShape> fallbacks = LevelFallbackShapes(701, language);
    ASSERT_FALSE(fallbacks.empty());
    EXPECT_EQ(fallbacks.front().m_letters, 8);
  }
  const std::map<int, int> mostShort = {{400, kMostLevelWords}, {401, 3}, {667, 2}, {833, 2}, {834, 1}};
  for (const auto& [level, most] : mostShort) EXPECT_EQ(LevelMostShortWords(level), most) << level;
}

// The only board of the words deals a level, then not again within 150 levels, then once
// more with other words, then never.
TEST_F(LevelGeneratorTest, ABoardDealsAtMostTwoLevelsLongApart) {
  LevelGenerator generator({"abc", "bac", "cab", "cba", "acb", "bca"}, 3);
  generator.m_language = "en";
  const auto filler = [&](int levels) {
    for (int i = 0; i < levels; ++i) generator.RememberLevel({"zz" + std::to_string(i)});
  };
  const std::optional<GeneratedLevel> first = generator.Generate(1);
  ASSERT_TRUE(first.has_value());
  EXPECT_FALSE(generator.Generate(1).has_value());
  filler(149);  // the next level would be 150 levels after the first
  EXPECT_FALSE(generator.Generate(1).has_value());
  filler(1);
  const std::optional<GeneratedLevel> second = generator.Generate(1);
  ASSERT_TRUE(second.has_value());
  EXPECT_LE(2 * LevelWordPolicy::SharedWords(second->m_words, first->m_words), second->m_words.size());
  filler(200);
  EXPECT_FALSE(generator.Generate(1).has_value());
}

// Levels 1 to 24 (three and four letters), 45 to 56 (four, then five letters) and 205 to 216
// (six, then seven letters), on the English curve.
TEST_F(LevelGeneratorTest, SmallRunsFollowTheCurveAndMakeValidLevels) {
  for (int from : {1, 45, 205}) {
    SCOPED_TRACE("from level " + std::to_string(from));
    LevelGenerator generator(CommonEnglishWords(), 3);
    // The language must match the "en" used for the expected shape below, because the two curves
    // differ.
    generator.m_language = "en";
    std::vector<std::vector<std::string>> history;
    for (int level = from; level < from + 24 - (from > 1 ? 12 : 0); ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const std::optional<GeneratedLevel> generated = generator.Generate(level);
      ASSERT_TRUE(generated.has_value());
      EXPECT_EQ(generated->m_text.back(), ';');
      const auto crossword = LevelFile::Parse(generated->m_text);
      // The text is parsed back and counted against the generator's own words, so a record that
      // the parser skips shows up here.
      ASSERT_EQ(crossword->size(), generated->m_words.size());

      const LevelShape shape = LevelShapeForLevel(level, "en");
      EXPECT_EQ(utf8::Length(CommonFunctions::BuildAllSymbolsStr(generated->m_words, level)),
                static_cast<std::size_t>(shape.m_letters));
      EXPECT_GE(static_cast<int>(crossword->size()), shape.m_minWords);
      EXPECT_LE(static_cast<int>(crossword->size()), shape.m_maxWords);
      EXPECT_EQ(LevelChecker::CheckCrosswordConsistency(*crossword, level), 0);
      EXPECT_LE(generated->m_width, 8);
      EXPECT_LE(generated->m_height, 7);
      // Joining n words into one piece takes at least n - 1 crossings, so five words need four.
      EXPECT_GE(generated->m_crossings, static_cast<int>(crossword->size()) - 1);

      int coinWords = 0;
      for (const auto& word : *crossword) coinWords += word->m_additionalWord ? 1 : 0;
      // The coin words are counted, so two of them in one level fail as surely as none.
      EXPECT_EQ(coinWords, LevelHasCoinWord(level) ? 1 : 0);

      // No word comes back within 20 levels, whatever its length.
      for (const std::string& word : generated->m_words) {
        // A back of 0 is the level just before, and 19 is the one twenty levels earlier. At level
        // 24 the history holds 23 levels, and levels 23 down to 4 are searched. The test against
        // history.size() keeps the unsigned index from wrapping round.
        for (std::size_t back = 0; back < history.size() && back < 20; ++back) {
          const auto& earlier = history[history.size() - 1 - back];
          EXPECT_EQ(std::count(earlier.begin(), earlier.end(), word), 0) << word;
        }
      }
      history.push_back(generated->m_words);
    }
  }
}

TEST_F(LevelGeneratorTest, TheSeedFixesEveryLevel) {
  // Each run makes a new generator, because levels already generated affect the later ones. A
  // level that cannot be made becomes an empty text and keeps its place in the list.
  const auto run = [](std::uint32_t seed) {
    LevelGenerator generator(CommonEnglishWords(), seed);
    std::vector<std::string> texts;
    for (int level = 1; level <= 10; ++level)
      texts.push_back(generator.Generate(level).value_or(GeneratedLevel{}).m_text);
    return texts;
  };
  const std::vector<std::string> first = run(11);
  EXPECT_EQ(run(11), first);
  // One different level among the ten is enough for the seeds to count as different.
  EXPECT_NE(run(12), first);
}

// Word sets and orders are searched on several threads, but the levels must be those of one,
// also when every set is shared out among the threads.
TEST_F(LevelGeneratorTest, TheNumberOfThreadsDoesNotChangeTheLevels) {
  const auto run = [](int threads, int setsJudgedAlone = 4) {
    LevelGenerator generator(CommonEnglishWords(), 11);
    generator.UseThreads(threads);
    generator.m_setsJudgedAlone = setsJudgedAlone;
    std::vector<std::string> texts;
    for (int level : {1, 2, 60, 130, 400, 401, 402, 403, 404, 405, 406, 407})
      texts.push_back(generator.Generate(level).value_or(GeneratedLevel{}).m_text);
    return texts;
  };
  const std::vector<std::string> alone = run(1);
  for (const std::string& text : alone) EXPECT_FALSE(text.empty());
  for (int threads : {2, 3, 8}) EXPECT_EQ(run(threads), alone) << threads << " threads";
  for (int threads : {2, 8}) EXPECT_EQ(run(threads, 0), alone) << threads << " threads, none alone";
}

TEST_F(LevelGeneratorTest, RememberedLevelsKeepTheirWordsOutOfTheNextLevels) {
  // Only one four-letter board is possible; once remembered, it cannot come back at once.
  const std::vector<std::string> words = {"stop", "spot", "pots", "tops", "post", "top", "pot", "opt"};
  // Level 9 asks for four letters on both curves. The fresh generator has the same words and seed,
  // so the refusal below can come only from the remembered level.
  LevelGenerator fresh(words, 1);
  EXPECT_TRUE(fresh.Generate(9).has_value());
  LevelGenerator remembering(words, 1);
  remembering.RememberLevel(words);
  EXPECT_FALSE(remembering.Generate(9).has_value());
}

// lumbrix-levels on a resources folder of the test's own.
class LevelsCommandTest : public LevelGeneratorTest {
 protected:
  int Run(std::vector<std::string> arguments, bool errIsTerminal = false) {
    arguments.insert(arguments.begin(), "lumbrix-levels");
    arguments.push_back("--resources");
    arguments.push_back(m_dir.Path().string());
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    m_out.str("");
    m_err.str("");
    return RunLevelsTool(static_cast<int>(argv.size()), argv.data(), m_out, m_err, errIsTerminal);
  }
  TempDir m_dir;
  std::ostringstream m_out, m_err;
};

// коты and токарь need letters that кот does not have, so they are left out. Words of equal length
// come in alphabetical order, and capital letters give the same list.
TEST_F(LevelsCommandTest, WordsListsTheDictionaryWordsOfTheLettersLongestFirst) {
  m_dir.Write("Data/dictionary_ru.txt", "от\nкто\nкот\nкоты\nток\nтокарь\n");
  for (const char* letters : {"кот", "КОТ"}) {
    EXPECT_EQ(Run({"words", letters, "--lang", "ru"}), 0);
    EXPECT_EQ(m_out.str(), "кот\nкто\nток\nот\n") << letters;
  }
  EXPECT_EQ(Run({"words", "--lang", "ru"}), 2);
}

TEST_F(LevelsCommandTest, WordsRefusesTextItCannotSearch) {
  m_dir.Write("Data/dictionary_ru.txt", "кот\nток\n");
  struct Case {
    std::string letters;
    const char* says;
  };
  const Case cases[] = {
      {"12345", "holds no letters"},
      {"кот1", "holds \"1\", which is not a letter"},
      {"кот ток", "holds \" \", which is not a letter"},
      {"", "give the letters"},
      // The limit of the search is checked before the letters are linked to each other.
      {"абвгдеёжзийклмноп", "17 characters given, at most 16 letters are searched"},
      {std::string(5000, 'a'), "5000 characters given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters.substr(0, 20));
    EXPECT_EQ(Run({"words", c.letters, "--lang", "ru"}), 2);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_NE(m_err.str().find(c.says), std::string::npos) << m_err.str();
  }
  // Sixteen letters are searched.
  EXPECT_EQ(Run({"words", "коттокабвгдежзий", "--lang", "ru"}), 0) << m_err.str();
  EXPECT_EQ(m_out.str(), "кот\nток\n");
}

TEST_F(LevelsCommandTest, BadCommandLinesExitWithTwo) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{},
                                             {"play"},
                                             {"check", "--lang", "de"},
                                             {"check", "--frob"},
                                             {"generate", "--lang", "en"},
                                             {"generate", "--count", "x"}}) {
    EXPECT_EQ(Run(arguments), 2) << (arguments.empty() ? "" : arguments[0]);
    EXPECT_FALSE(m_err.str().empty());
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(m_out.str().find("--count N"), std::string::npos);
  EXPECT_NE(m_out.str().find("  figures "), std::string::npos);  // each command is explained
  // Only the tool's own flags: none of the game's window flags.
  for (const char* gameFlag : {"--window", "--screenshot", "--script", "--frame-stats", "--country", "--headless"}) {
    EXPECT_EQ(m_out.str().find(gameFlag), std::string::npos) << gameFlag;
    EXPECT_EQ(Run({"check", gameFlag}), 2) << gameFlag;
  }
}

// check says what it checked, and checks any folder of level files.
TEST_F(LevelsCommandTest, CheckNamesTheLanguageAndFolderAndChecksAnyFolder) {
  m_dir.Write("Data/dictionary_ru.txt", "кот\nток\nкто\n");
  m_dir.Write("Data/crosswords_ru/level_0001.txt", "0 1 кот;1 0 ток;");
  m_dir.Write("other/level_0001.txt", "0 1 кот;1 0 ток;");
  m_dir.Write("other/level_0002.txt", "0 0 кошка;");
  const std::string shipped = (m_dir.Path() / "Data" / "crosswords_ru").string();
  const std::string other = (m_dir.Path() / "other").string();
  EXPECT_EQ(Run({"check", "--lang", "ru"}), 0) << m_out.str();
  EXPECT_NE(m_out.str().find("checked 1 levels (ru, " + shipped + "): 0 errors"), std::string::npos) << m_out.str();
  EXPECT_EQ(Run({"check", "--lang", "ru", "--levels", other}), 1) << m_out.str();
  EXPECT_NE(m_out.str().find("Слова кошка из кроссворда 2 нет в словаре"), std::string::npos) << m_out.str();
  EXPECT_NE(m_out.str().find("checked 2 levels (ru, " + other + "): "), std::string::npos) << m_out.str();
}

// build lists the words of the typed word, marking those of the last twenty levels before the
// first gap (read from those files alone), and prints each crossword as a grid with its number.
TEST_F(LevelsCommandTest, BuildMarksRecentWordsAndPrintsNumberedGrids) {
  m_dir.Write("Data/dictionary_ru.txt", "кот\nток\nкто\nот\n");
  for (int level = 1; level <= 25; ++level) {
    char name[40];
    std::snprintf(name, sizeof name, "Data/crosswords_ru/level_%04d.txt", level);
    // кто only in level 5 (21 levels before the last), ток in level 6 (the twentieth).
    m_dir.Write(name, level == 5 ? "0 0 кто;" : level == 6 ? "0 0 ток;" : "0 0 от;");
  }
  m_dir.Write("Data/crosswords_ru/level_0027.txt", "0 0 кто;");  // after the gap: not a level
  m_dir.Write("Data/crosswords_ru/level_26.txt", "0 0 кто;");    // not a level file name
  ASSERT_EQ(Run({"build", "кот", "кот", "ток", "--lang", "ru"}), 0) << m_err.str();
  EXPECT_EQ(m_out.str(),
            "words: кот кто +ток+ +от+\n"
            "осталось - 0 прошло времени - 0c. готово: 2 кроссв.\n"
            "1: 3 x 3  0 1 ток;1 0 кот;\n"
            "    . к .\n"
            "    т о к\n"
            "    . т .\n"
            "2: 3 x 3  0 1 кот;1 0 ток;\n"
            "    . т .\n"
            "    к о т\n"
            "    . к .\n");
}

// Levels past 9999 have no file name the game reads; the shipped levels are replaced only when
// asked. Each refusal is one line, exit 2, and writes nothing.
TEST_F(LevelsCommandTest, GenerateRefusesLevelsPast9999AndTheShippedFolderWithoutYes) {
  const std::string words = "tea\neat\nate\n";
  m_dir.Write("Data/dictionary_en.txt", words);
  m_dir.Write("Data/dictionary_small_en.txt", words);
  const std::string list = m_dir.Write("common.txt", words).string();
  const std::string shipped = (m_dir.Path() / "Data" / "crosswords_en").string();
  const std::string other = (m_dir.Path() / "other").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string says;
  };
  const Case cases[] = {
      {{"--count", "2"}, "replace the shipped levels"},
      {{"--count", "2", "--out", shipped}, "replace the shipped levels"},
      {{"--count", "2", "--from", "9999", "--out", other}, "level_9999"},
      {{"--count", "10000", "--out", other}, "level_9999"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"generate", "--lang", "en", "--words", list};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(Run(arguments), 2) << c.says;
    EXPECT_NE(m_err.str().find(c.says), std::string::npos) << m_err.str();
    const std::string said = m_err.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(std::filesystem::exists(shipped));
    EXPECT_FALSE(std::filesystem::exists(other));
  }
  EXPECT_EQ(Run({"generate", "--lang", "en", "--words", list, "--count", "1", "--out", shipped + "/../crosswords_en"}),
            2);
  // The last level with a file name is generated (these few words cannot fill its curve).
  EXPECT_EQ(Run({"generate", "--lang", "en", "--words", list, "--count", "1", "--from", "9999", "--out", other}), 1);
  EXPECT_NE(m_err.str().find("level 9999: no crossword"), std::string::npos) << m_err.str();
  // The shipped folder with --yes.
  EXPECT_EQ(Run({"generate", "--lang", "en", "--words", list, "--count", "1", "--yes"}), 0) << m_err.str();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(shipped) / "level_0001.txt"));
}

// A FIFO in place of the word list would wait for a writer for ever; a folder or a missing
// file would generate nothing. Each is refused with one line and exit 2.
TEST_F(LevelsCommandTest, GenerateRefusesAWordListThatIsNoRegularFile) {
  const std::string fifo = (m_dir.Path() / "words_fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directories(m_dir.Path() / "a_folder");
  const struct {
    std::string path;
    const char* says;
  } cases[] = {
      {fifo, "is a FIFO, not a regular file"},
      {(m_dir.Path() / "a_folder").string(), "is a folder, not a regular file"},
      {(m_dir.Path() / "missing.txt").string(), "does not exist"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run({"generate", "--lang", "en", "--count", "1", "--words", c.path}), 2) << c.path;
    EXPECT_NE(m_err.str().find("--words: '" + c.path + "' " + c.says), std::string::npos) << m_err.str();
  }
}

TEST_F(LevelsCommandTest, GenerateWritesCheckedLevelFilesTheSameForTheSameSeed) {
  const std::string words = "tea\neat\nate\nart\nrat\ntar\nnow\nown\nwon\npot\ntop\nopt\n";
  m_dir.Write("Data/dictionary_en.txt", words);
  m_dir.Write("Data/dictionary_small_en.txt", words);
  const std::string list = m_dir.Write("common.txt", words + "xyz\n").string();
  const std::string out = (m_dir.Path() / "Data" / "crosswords_en").string();

  ASSERT_EQ(Run({"generate", "--lang", "en", "--count", "4", "--seed", "5", "--words", list, "--yes"}, true), 0)
      << m_err.str();
  EXPECT_NE(m_err.str().find("\r[" + std::string(30, '#') + "] 4/4"), std::string::npos);
  EXPECT_NE(m_err.str().find("1 words of"), std::string::npos);  // xyz is in no dictionary
  std::vector<std::string> texts;
  for (int level = 1; level <= 4; ++level)
    texts.push_back(ReadFile(m_dir.Path() / "Data" / "crosswords_en" / ("level_000" + std::to_string(level) + ".txt")));
  for (const std::string& text : texts) {
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), ';');
  }
  EXPECT_EQ(Run({"check", "--lang", "en", "--strict"}), 0) << m_out.str();

  // Any number of threads writes the same files. Into a file rather than a terminal, no
  // progress bar: no carriage returns.
  for (const char* jobs : {"1", "3"}) {
    ASSERT_EQ(
        Run({"generate", "--lang", "en", "--count", "4", "--seed", "5", "--words", list, "--jobs", jobs, "--yes"}), 0);
    EXPECT_EQ(m_err.str().find('\r'), std::string::npos) << m_err.str();
    EXPECT_NE(m_err.str().find("4 levels written to"), std::string::npos) << m_err.str();
    for (int level = 1; level <= 4; ++level)
      EXPECT_EQ(ReadFile(m_dir.Path() / "Data" / "crosswords_en" / ("level_000" + std::to_string(level) + ".txt")),
                texts[static_cast<std::size_t>(level - 1)])
          << jobs;
  }
  EXPECT_EQ(Run({"generate", "--lang", "en", "--count", "4", "--jobs", "0", "--yes"}), 2);

  // Level 4 again, after the first three: the same seed gives the same file.
  ASSERT_EQ(Run({"generate", "--lang", "en", "--count", "1", "--from", "4", "--seed", "5", "--words", list, "--out",
                 out, "--yes"}),
            0);
  EXPECT_EQ(ReadFile(m_dir.Path() / "Data" / "crosswords_en" / "level_0004.txt"), texts[3]);
}

}  // namespace
