#include <string>
#include <vector>

#include "platform/text/Utf8.h"
#include "words/WordEnumerator.h"
#include "words/WordsTest.h"

namespace {

using Words = std::vector<std::string>;

class WordEnumeratorTest : public WordsTest {
 protected:
  Words Enumerate(const std::string& letters) {
    return WordEnumerator::BuildAllPossibleWords(WordEnumerator::LinkAllLetters(letters));
  }
};

TEST_F(WordEnumeratorTest, ABoardOfMoreLettersThanTheBoundIsNotSearched) {
  // Repeated letters make the paths grow exponentially: 24 such letters took most of a second.
  LoadDictionary("кот\nкто\nток\nкотока\nтак");
  const std::string sixteen = "котакотакотакота";
  EXPECT_EQ(utf8::Length(sixteen), WordEnumerator::kMaxCells);
  EXPECT_EQ(Enumerate(sixteen).size(), 5u);
  EXPECT_FALSE(Logged("is not searched"));
  EXPECT_EQ(Enumerate(sixteen + "к"), Words{});
  EXPECT_TRUE(Logged("a board of 17 letters is not searched for words (at most 16)"));
}

TEST_F(WordEnumeratorTest, FindsEveryWordOfTheLettersInRingOrder) {
  struct Case {
    const char* dictionary;
    const char* letters;
    Words found;
  };
  const Case cases[] = {
      // к-о-т: from к through о to т, then к-т-о; о starts nothing; from т: т-о-к.
      {"кот\nток\nкто", "кот", {"кот", "кто", "ток"}},
      // A longer word can never be spelled: each cell is used once at most.
      {"коты", "кот", {}},
      {"ab\naba\nbab", "ab", {"ab"}},
      // Repeated letters spell a word over several paths; it is listed once.
      {"аб\nба\nаба", "аба", {"аб", "аба", "ба"}},
      // One-cell paths count; a word needs no other letters than the board's.
      {"о\nон\nнос\nсон\nсно", "сон", {"сон", "сно", "о", "он", "нос"}},
      {"cat", "", {}},
  };
  for (const Case& c : cases) {
    Globals::ResetForTests();
    LoadDictionary(c.dictionary);
    EXPECT_EQ(Enumerate(c.letters), c.found) << c.letters;
  }
}

TEST_F(WordEnumeratorTest, DiscoveryFollowsTheStoredNeighbourOrder) {
  LoadDictionary("ab\nac\nabc\nacb");
  std::vector<LetterNode> cells = {{"a", {2, 1}}, {"b", {0, 2}}, {"c", {0, 1}}};
  EXPECT_EQ(WordEnumerator::BuildAllPossibleWords(cells), (Words{"ac", "acb", "ab", "abc"}));
  // Links are one-way: without c -> b the walk cannot spell acb.
  cells[2].m_neighbours = {0};
  EXPECT_EQ(WordEnumerator::BuildAllPossibleWords(cells), (Words{"ac", "ab", "abc"}));
}

TEST_F(WordEnumeratorTest, RepeatedRunsGiveTheSameListAndDoNotAddUp) {
  LoadDictionary("кот\nток\nкто");
  const Words first = Enumerate("токи");
  EXPECT_EQ(Enumerate("токи"), first);
  EXPECT_EQ(first.size(), 3u);
}

TEST_F(WordEnumeratorTest, ALinkToAMissingCellIsLoggedAndSkipped) {
  LoadDictionary("ab");
  const std::vector<LetterNode> cells = {{"a", {5, 1}}, {"b", {-1}}};
  EXPECT_EQ(WordEnumerator::BuildAllPossibleWords(cells), Words{"ab"});
  EXPECT_GT(LogCount(), 0u);
}

TEST(LinkAllLettersTest, EveryCellLinksEveryOtherInRingOrder) {
  const std::vector<LetterNode> nodes = WordEnumerator::LinkAllLetters("слон");
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].m_char, "с");
  EXPECT_EQ(nodes[3].m_char, "н");
  EXPECT_EQ(nodes[2].m_neighbours, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(nodes[0].m_neighbours, (std::vector<int>{1, 2, 3}));

  const std::vector<LetterNode> single = WordEnumerator::LinkAllLetters("я");
  ASSERT_EQ(single.size(), 1u);
  EXPECT_TRUE(single[0].m_neighbours.empty());
}

TEST(SortWordsByLengthTest, LongestFirstKeepingTheOrderOfEqualLengths) {
  struct Case {
    Words words;
    Words sorted;
  };
  const Case cases[] = {
      {{"ab", "abc", "de", "xyz"}, {"abc", "xyz", "ab", "de"}},
      // Length is counted in letters: кот (six bytes) is shorter than abcd.
      {{"кот", "abcd", "ой", "ab", "слон"}, {"abcd", "слон", "кот", "ой", "ab"}},
      {{}, {}},
  };
  for (Case c : cases) {
    WordEnumerator::SortWordsByLength(c.words);
    EXPECT_EQ(c.words, c.sorted);
  }
}

}  // namespace
