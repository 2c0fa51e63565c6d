// The text table: line parsing, comments, ids, line ends, lookups, and the shipped tables.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/GameTextManager.h"
#include "shared/Globals.h"
#include "shared/TextIds.h"
#include "support/TestEngine.h"

namespace {

using Table = std::map<std::int32_t, std::string>;

// Copies of the table and the log, so a test can look at them after ParseFile has destroyed its
// manager, engine and directory.
struct Parsed {
  Table texts;
  std::vector<engine::MemoryLogSink::Entry> log;
};

// Parses `file` as Data/game_texts_ru; no file at all when it is nullopt.
Parsed ParseFile(const std::optional<std::string>& file) {
  // The order matters: the file must be on disk and the engine must know its directory before
  // GameTextManager is built, because the constructor does the reading. The language postfix has
  // to be "ru" at that point for this file to be the one opened.
  TempDir dir;
  if (file) dir.Write("Data/game_texts_ru.txt", *file);
  TestEngineOptions options;
  options.resourcesDir = dir.Path().string();
  TestEngine engine(options);
  GameTextManager manager;
  return {manager.m_gameTexts, engine.LogLines().entries};
}

// A line logged as it stands, or as a failed check that says where it failed ("file:line: line").
bool Logged(const Parsed& parsed, const std::string& line) {
  // The size check comes first because the subtraction is unsigned and would wrap for a short
  // entry. For the line "bad" the entry "x.cpp:9: bad" has 12 characters, so the comparison starts
  // at 12 - 3 - 2 = 7 and finds ": bad".
  for (const auto& entry : parsed.log)
    if (entry.line == line ||
        (entry.line.size() > line.size() + 2 &&
         entry.line.compare(entry.line.size() - line.size() - 2, std::string::npos, ": " + line) == 0))
      return true;
  return false;
}

struct LineCase {
  const char* what;
  const char* file;
  Table expected;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case by its words;
// without it the struct would be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.what; }

class GameTextLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(GameTextLines, GiveTheTable) {
  const Parsed parsed = ParseFile(std::string(GetParam().file));
  EXPECT_EQ(parsed.texts, GetParam().expected);
  // The load error belongs to files that give no texts at all; skipped lines beside a good one
  // must not raise it.
  EXPECT_FALSE(Logged(parsed, "File not found or can't read!"));
}

// The first blank parts the id from the text, so a line that begins with a blank has no id and is
// skipped, while a tab before or after the number is accepted. A "//" drops the whole line, even
// inside a web address, so a text cannot hold a link. Tests are named by index because the
// descriptions contain blanks and commas, which GoogleTest does not allow in names.
INSTANTIATE_TEST_SUITE_P(
    , GameTextLines,
    ::testing::Values(
        LineCase{"plain", "1 Continue\n2 Double it\n", {{1, "Continue"}, {2, "Double it"}}},
        LineCase{"inner blanks kept, one trailing blank dropped", "12 Hello  world \n", {{12, "Hello  world"}}},
        LineCase{"only one trailing blank is dropped", "12 a  \n", {{12, "a "}}},
        LineCase{"id and one blank is the empty text", "12 \n", {{12, ""}}},
        LineCase{"id and two blanks is the empty text too", "12  \n", {{12, ""}}},
        LineCase{"comments anywhere in a line", "// header\n1 a\n2 see https://example.com\n3 x // y\n", {{1, "a"}}},
        LineCase{"no blank, or a leading blank", "12\n 13 text\nword\n14 ok", {{14, "ok"}}},
        LineCase{"blank lines between", "\n\n1 a\n\n\n2 b\n\n", {{1, "a"}, {2, "b"}}},
        LineCase{"the later duplicate wins", "1 first\n2 b\n1 second\n", {{1, "second"}, {2, "b"}}},
        LineCase{"signs and white space around the id",
                 "+7 plus\n-3 minus\n\t5 tab\n6\t x\n",
                 {{7, "plus"}, {-3, "minus"}, {5, "tab"}, {6, "x"}}},
        LineCase{"UTF-8 text as it is", "5 Бонусные слова: ё\n", {{5, "Бонусные слова: ё"}}},
        LineCase{"no line end after the last line", "1 a\n2 b", {{1, "a"}, {2, "b"}}}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST(GameTextManager, WindowsMacAndUnixLineEndsGiveTheSameTable) {
  const Table unix = ParseFile(std::string("// c\n1 a b\n\n2 c \n")).texts;
  EXPECT_EQ(unix, (Table{{1, "a b"}, {2, "c"}}));
  EXPECT_EQ(ParseFile(std::string("// c\r\n1 a b\r\n\r\n2 c \r\n")).texts, unix);
  // With "\r" alone the file must still be split into lines. Read as one line it would begin with
  // "//" and be skipped whole as a comment.
  EXPECT_EQ(ParseFile(std::string("// c\r1 a b\r\r2 c \r")).texts, unix);
}

TEST(GameTextManager, AnIdThatIsNotANumberIsLoggedAndFiledUnderZero) {
  // One id without digits, one too large for 32 bits, and two that begin with a valid number. The
  // whole id has to be numeric: "1.5" and "1,000" must not be read as 1.
  for (const char* id : {"abc", "99999999999", "1.5", "1,000"}) {
    const Parsed parsed = ParseFile(std::string(id) + " text\n");
    EXPECT_EQ(parsed.texts, (Table{{0, "text"}})) << id;
    EXPECT_TRUE(Logged(parsed, "game texts: \"" + std::string(id) + "\" is not a text id, the line is read as id 0"))
        << id;
  }
}

TEST(GameTextManager, AMissingOrEmptyFileLeavesTheTableEmpty) {
  // No file, an empty file and a file of nothing but line ends are all treated alike: an empty
  // table and the same error.
  for (const std::optional<std::string>& file :
       {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"\r\n\n\r"}}) {
    const Parsed parsed = ParseFile(file);
    EXPECT_TRUE(parsed.texts.empty());
    EXPECT_TRUE(Logged(parsed, "File not found or can't read!"));
    // Every label of the game goes blank: an error, not a passing remark.
    for (const auto& entry : parsed.log) {
      if (entry.line == "File not found or can't read!") {
        EXPECT_EQ(entry.level, engine::LogLevel::Error);
      }
    }
  }
}

TEST(GameTextManager, LookupsAnswerAndLogAMissingId) {
  TempDir dir;
  dir.Write("Data/game_texts_en.txt", "1 Continue\n206 Swipe\n");
  TestEngineOptions options;
  options.resourcesDir = dir.Path().string();
  TestEngine engine(options);
  // Has to be set before the manager is built, since the constructor chooses the file by it.
  Globals::gLangPostfix = "en";
  const GameTextManager manager;

  EXPECT_TRUE(manager.IsHaveGameText(1));
  EXPECT_TRUE(manager.IsHaveGameText(206));
  EXPECT_FALSE(manager.IsHaveGameText(2));
  EXPECT_EQ(manager.GetGameText(206), "Swipe");
  // Neither the hits nor the question about the absent id 2 may log, so the single entry counted
  // below comes from GetGameText(999) alone.
  EXPECT_TRUE(engine.LogLines().entries.empty());

  EXPECT_EQ(manager.GetGameText(999), "");
  ASSERT_EQ(engine.LogLines().entries.size(), 1u);
  EXPECT_EQ(engine.LogLines().entries[0].line, "Text not found! TextId 999");
  EXPECT_EQ(engine.LogLines().entries[0].level, engine::LogLevel::Warning)
      << "a missing id is bad data met with a fallback";
}

// Every id the game asks for is in both shipped tables, and each mascot phrase group has at
// least two phrases (the mascot never repeats its last phrase).
TEST(GameTextManager, ShippedTablesHoldEveryIdTheGameUses) {
  for (const char* language : {"ru", "en"}) {
    TestEngine engine;
    Globals::gLangPostfix = language;
    const GameTextManager manager;
    // Calling front() on an empty log is no problem here: GoogleTest evaluates the streamed
    // message only when the check fails, and then there is at least one entry.
    EXPECT_TRUE(engine.LogLines().entries.empty()) << language << ": " << engine.LogLines().entries.front().line;
    using namespace TextIds;
    for (int id : {kContinue,
                   kDoubleReward,
                   kReward,
                   kAlreadyFound,
                   kBonusWords,
                   kLevel,
                   kPlay,
                   kSettings,
                   kMoreGames,
                   kStore,
                   kFreeCoins,
                   kHandfulOfCoins,
                   kPouchOfCoins,
                   kChestOfCoins,
                   kMountainOfTreasure,
                   kWatch,
                   kCollect,
                   kCoinsForWatching,
                   kGotIt,
                   kRateHeader,
                   kRateRequest,
                   kNoStoreConnection,
                   kNoConnectionHeader,
                   kMascotTutorialPhrase,
                   kSwipeTutorial})
      EXPECT_TRUE(manager.IsHaveGameText(id)) << language << " id " << id;
    // A phrase group is a run of consecutive ids beginning at its constant, and the count stops at
    // the first id without a text: with first and first + 1 present and first + 2 absent it is 2.
    // Groups therefore need a gap between them, or the phrases of the next one would be counted
    // too.
    for (int first : {kPhrasesLevelPassedFast, kPhrasesLevelPassed, kPhrasesLevelPassedManyWords, kPhrasesStartGame,
                      kPhrasesGameComplete, kPhrasesLevelInProgress}) {
      int count = 0;
      while (manager.IsHaveGameText(first + count)) ++count;
      EXPECT_GE(count, 2) << language << " phrase group " << first;
    }
  }
}

}  // namespace
