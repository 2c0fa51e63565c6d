/*
 * Feeds level text to the parser and crosswords to two serializers, and compares the outcome with
 * flat records of position, word, direction and coin flag. One helper flattens a crossword into
 * records and another builds one from them, so a round trip can be checked against a single table.
 * The fixture supplies resources and a log; comparing the log count before and after a step tells
 * quietly accepted input from reported input. The current language is global state, so a test that
 * changes it does so before the call that depends on it.
 */
#include <string>
#include <vector>

#include "crossword/LevelFile.h"
#include "words/WordsTest.h"

namespace {

constexpr auto H = Globals::HORIZONTAL;
constexpr auto V = Globals::VERTICAL;

// Plain copy of one crossword word, so that whole vectors compare by value instead of by pointer.
// The rows below fill it by position, so reordering the fields would break them.
struct Record {
  int x;
  int y;
  std::string word;
  Globals::WORD_DIRECTION direction;
  bool coin;
  bool operator==(const Record&) const = default;
};

// Keeps the order of the list, so a comparison of the result also checks the order in which words
// were read.
std::vector<Record> Records(const CrosswordList& crossword) {
  std::vector<Record> records;
  for (const auto& w : crossword) records.push_back({w->m_x, w->m_y, w->m_word, w->m_direction, w->m_additionalWord});
  return records;
}

// The list is created before its words because every word is given its parent at construction.
// When the result is dereferenced inside a call, the temporary pointer keeps the list alive until
// that statement ends.
std::shared_ptr<CrosswordList> Crossword(const std::vector<Record>& records) {
  auto crossword = std::make_shared<CrosswordList>();
  for (const Record& r : records)
    crossword->push_back(std::make_shared<CrosswordWord>(r.word, r.direction, r.x, r.y, crossword, r.coin));
  return crossword;
}

// Lets a failed comparison print readable records. It has to stay in the namespace of Record,
// where the test library finds it by argument lookup.
std::ostream& operator<<(std::ostream& out, const Record& r) {
  return out << r.x << " " << r.y << " " << r.word << (r.direction == H ? " H" : " V") << (r.coin ? " coin" : "");
}

class LevelFileTest : public WordsTest {};

TEST_F(LevelFileTest, ParsesRecordsWithTheAlternationOfDirections) {
  struct Case {
    const char* text;
    std::vector<Record> words;
    bool logs;
  };
  // The running direction starts at H and flips after an accepted record: in "0 0 кот;0 5 кто h;9
  // 9 ток;" кот gets H, the explicit h overrides the V due for кто, and ток takes the opposite, V.
  // Squares run up to 999, so a three-letter word fits at 997 (997 to 999) but not at 998. The
  // ring allows ten letters: котокотоко passes, котокотокот with eleven does not.
  const Case cases[] = {
      {"8 8 кот;9 7 ток;", {{8, 8, "кот", H, false}, {9, 7, "ток", V, false}}, false},
      {"8 8 кот;;9 7 ток", {{8, 8, "кот", H, false}, {9, 7, "ток", V, false}}, false},
      {";;", {}, false},
      {"", {}, false},
      // An explicit direction marks a coin word; the next record takes the opposite direction.
      {"3 0 кот v;2 1 ток;", {{3, 0, "кот", V, true}, {2, 1, "ток", H, false}}, false},
      {"0 0 кот;0 5 кто h;9 9 ток;", {{0, 0, "кот", H, false}, {0, 5, "кто", H, true}, {9, 9, "ток", V, false}}, false},
      {"0 0 кот v;0 0 кто;", {{0, 0, "кот", V, true}, {0, 0, "кто", H, false}}, false},
      // Malformed records are skipped and do not advance the alternation.
      {"0 0;1 1 кот;2 2 ток", {{1, 1, "кот", H, false}, {2, 2, "ток", V, false}}, true},
      {"1 1 кот;0  0 кто;2 2 ток", {{1, 1, "кот", H, false}, {2, 2, "ток", V, false}}, true},
      {" 1 1 кот;1 1 кот ;1 2 3 4 5;4 4 кто", {{4, 4, "кто", H, false}}, true},
      // A coordinate that is not a whole number becomes 0; the record still counts.
      {"a 3 кот;5 x ток;7 7 кто", {{0, 3, "кот", H, false}, {5, 0, "ток", V, false}, {7, 7, "кто", H, false}}, true},
      {"1 2.5 ток;3 x кот", {{1, 0, "ток", H, false}, {3, 0, "кот", V, false}}, true},
      // A square off the grid, a word longer than the ring or one running off the grid: the
      // record is skipped and does not advance the alternation.
      {"99999999999 1 кот;-1 0 кот;0 -2147483648 кот;2147483647 0 кот;1000 0 кот;7 7 ток",
       {{7, 7, "ток", H, false}},
       true},
      {"997 0 кот;998 0 кот h;0 997 кто v;", {{997, 0, "кот", H, false}, {0, 997, "кто", V, true}}, true},
      {"0 0 кооооооооооооооооооооооот;0 0 кот;0 0 котокотоко h;0 0 котокотокот;",
       {{0, 0, "кот", H, false}, {0, 0, "котокотоко", H, true}},
       true},
      // An unknown direction letter keeps the running direction, and still marks a coin word.
      {"1 2 кот x;4 5 ток", {{1, 2, "кот", H, true}, {4, 5, "ток", V, false}}, true},
      {"1 2 кот V;4 5 ток", {{1, 2, "кот", H, true}, {4, 5, "ток", V, false}}, true},
      // Signs and white space around a number are accepted; line breaks are no separators.
      {"+5 +3 кот;\r\n9\t 7\n ток", {{5, 3, "кот", H, false}, {9, 7, "ток", V, false}}, false},
  };
  for (const Case& c : cases) {
    // The log keeps growing through the loop, so only the difference within one case tells whether
    // that case logged.
    const std::size_t before = LogCount();
    const auto crossword = LevelFile::Parse(c.text);
    EXPECT_EQ(Records(*crossword), c.words) << c.text;
    EXPECT_EQ(LogCount() > before, c.logs) << c.text;
  }
}

TEST_F(LevelFileTest, ParsedWordsBelongToTheReturnedCrossword) {
  const auto crossword = LevelFile::Parse("8 8 кот;9 7 ток;");
  ASSERT_EQ(crossword->size(), 2u);
  for (const auto& word : *crossword) EXPECT_EQ(word->m_parentCrossword.lock(), crossword);
  // ток starts at (9, 7) and runs down, so its second letter lies on (9, 8), the square where it
  // crosses кот.
  EXPECT_EQ((*crossword)[1]->GetLetterByPos(9, 8), "о");
}

TEST_F(LevelFileTest, ResourceNamesPadTheNumberToFourDigits) {
  struct Case {
    const char* lang;
    int level;
    const char* path;
  };
  // The path depends on the global language as well as the number, so the language is set before
  // each call. Four digits are a minimum width: 12345 is kept whole.
  for (const Case& c :
       {Case{"ru", 1, "Data/crosswords_ru/level_0001"}, Case{"en", 7, "Data/crosswords_en/level_0007"},
        Case{"ru", 123, "Data/crosswords_ru/level_0123"}, Case{"en", 12345, "Data/crosswords_en/level_12345"}}) {
    Globals::gLangPostfix = c.lang;
    EXPECT_EQ(LevelFile::ResourcePath(c.level), c.path);
  }
}

TEST_F(LevelFileTest, IsHaveLevelLooksInTheCurrentLanguage) {
  Resource("Data/crosswords_ru/level_0001", "8 8 кот;9 7 ток;");
  Resource("Data/crosswords_ru/level_0002", "0 0 сон;");
  EXPECT_TRUE(CommonFunctions::IsHaveLevel(1));
  EXPECT_TRUE(CommonFunctions::IsHaveLevel(2));
  EXPECT_FALSE(CommonFunctions::IsHaveLevel(3));
  EXPECT_FALSE(CommonFunctions::IsHaveLevel(0));
  // The levels above were stored under ru only, so the same number must stop being found once the
  // language changes.
  Globals::gLangPostfix = "en";
  EXPECT_FALSE(CommonFunctions::IsHaveLevel(1));
}

TEST_F(LevelFileTest, LoadReadsTheLevelOrLogsItsAbsence) {
  Resource("Data/crosswords_ru/level_0001", "8 8 кот;9 7 ток;");
  EXPECT_EQ(Records(*LevelFile::Load(1, engine::Engine::Get().Resources())),
            (std::vector<Record>{{8, 8, "кот", H, false}, {9, 7, "ток", V, false}}));
  // The result is dereferenced unchecked: a missing level has to come back as an empty crossword,
  // not as a null pointer.
  EXPECT_TRUE(LevelFile::Load(2, engine::Engine::Get().Resources())->empty());
  EXPECT_TRUE(Logged("Data/crosswords_ru/level_0002"));
}

TEST_F(LevelFileTest, EditorTextHasNoDirectionsAndReadsBackTheSame) {
  // H, V, H is just what the parser assigns by itself, which is why text without direction letters
  // can restore these records.
  const std::vector<Record> alternating = {{8, 8, "кот", H, false}, {9, 7, "ток", V, false}, {7, 9, "кто", H, false}};
  const std::string text = LevelFile::GetCrosswordSerializationStr(*Crossword(alternating));
  EXPECT_EQ(text, "8 8 кот;9 7 ток;7 9 кто;");
  EXPECT_EQ(Records(*LevelFile::Parse(text)), alternating);
  EXPECT_EQ(LevelFile::GetCrosswordSerializationStr(CrosswordList{}), "");
}

TEST_F(LevelFileTest, CoinWordsKeepTheirDirectionLetterThroughTheRoundTrip) {
  // The first three words follow from the leading v: V, then H, then V. The fourth would be due H,
  // so only its own letter brings it back as V.
  const std::vector<Record> level = {
      {3, 0, "кот", V, true}, {2, 1, "ток", H, false}, {3, 1, "окно", V, false}, {0, 4, "кино", V, true}};
  const std::string text = LevelFile::SerializeWithCoinWords(*Crossword(level));
  EXPECT_EQ(text, "3 0 кот v;2 1 ток;3 1 окно;0 4 кино v;");
  EXPECT_EQ(Records(*LevelFile::Parse(text)), level);
  EXPECT_EQ(LogCount(), 0u);

  // A plain word out of the alternation cannot be written faithfully: it is logged.
  LevelFile::SerializeWithCoinWords(*Crossword({{0, 0, "кот", V, false}}));
  EXPECT_EQ(LogCount(), 1u);
}

// A letter is needed as often as the word that uses it most: ток gives т, о, к, and окно then adds
// н and a second о, making токно. The message is due when the set outgrows the longest word, here
// five letters against four.
TEST_F(LevelFileTest, LetterSetIsTheSmallestThatSpellsEachWord) {
  struct Case {
    std::vector<std::string> words;
    const char* letters;
    bool tooMany;
  };
  const Case cases[] = {
      {{"кот", "ток"}, "кот", false},
      {{"кот", "кит"}, "коти", true},
      {{"мама", "ам", "ама"}, "мама", false},
      {{"кот", "коты", "ток"}, "коты", false},
      // Letters appear in the order they are first needed.
      {{"ток", "кот", "окно"}, "токно", true},
      {{}, "", false},
  };
  for (const Case& c : cases) {
    const std::size_t before = LogCount();
    EXPECT_EQ(CommonFunctions::BuildAllSymbolsStr(c.words, 5), c.letters);
    EXPECT_EQ(Logged("В кроссворде 5из длиннного слова нельзя составить все слова"), c.tooMany);
    EXPECT_EQ(LogCount() > before, c.tooMany);
    // Logged searches the collected entries with no starting point, so a message left by one case
    // would answer for the next.
    engine.LogLines().entries.clear();
  }
}

}  // namespace
