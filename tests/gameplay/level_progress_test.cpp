// The resume record of an unfinished level: what it holds, and what a damaged one still gives.
#include <gtest/gtest.h>

#include "crossword/LevelFile.h"
#include "gameplay/LevelProgress.h"
#include "platform/core/Log.h"

namespace {

struct LogCapture {
  engine::MemoryLogSink sink;
  engine::ILogSink* previous = engine::SetLogSink(&sink);
  ~LogCapture() { engine::SetLogSink(previous); }
};

TEST(LevelProgress, BuildListsCollectedWordsAndLettersOfWordsStillClosed) {
  auto crossword = LevelFile::Parse("0 0 кот;1 0 ток;0 2 тик;2 0 кит;");
  (*crossword)[0]->m_opened = true;  // fully open words are left out of field 4
  (*crossword)[0]->m_openedSymbols = {0, 1, 2};
  (*crossword)[2]->m_openedSymbols = {0, 2};
  (*crossword)[3]->m_openedSymbols = {1};
  EXPECT_EQ(LevelProgress::Build(12, 95.9f, {"кот", "ток", "тик"}, *crossword), "12;95;кот ток тик;2_0 2_2 3_1");
  EXPECT_EQ(LevelProgress::Build(3, 0.4f, {}, *LevelFile::Parse("0 0 кот;")), "3;0;;");
}

TEST(LevelProgress, AnOpenWordNeverCollectedIsListedLetterByLetter) {
  // ток was opened by hints and the crossing of кот, never traced: field 3 cannot bring it
  // back, so its letters go into field 4, which any reader of the record restores.
  auto crossword = LevelFile::Parse("0 1 кот;1 0 ток;0 3 тик;");
  (*crossword)[0]->m_opened = true;
  (*crossword)[0]->m_openedSymbols = {0, 1, 2};
  (*crossword)[1]->m_opened = true;
  (*crossword)[1]->m_openedSymbols = {0, 2, 1};
  EXPECT_EQ(LevelProgress::Build(1, 3, {"кот"}, *crossword), "1;3;кот;1_0 1_2 1_1");
}

TEST(LevelProgress, RoundTrip) {
  auto crossword = LevelFile::Parse("0 0 кот;1 0 ток;");
  (*crossword)[1]->m_openedSymbols = {2, 0};
  const std::string text = LevelProgress::Build(7, 61.2f, {"кот", "кто"}, *crossword);
  LevelProgress read;
  ASSERT_TRUE(LevelProgress::Parse(text, 7, read));
  EXPECT_EQ(read.m_playTime, 61);
  EXPECT_EQ(read.m_collectedWords, (std::vector<std::string>{"кот", "кто"}));
  EXPECT_EQ(read.m_openedLetters, (std::vector<std::pair<int, int>>{{1, 2}, {1, 0}}));
}

TEST(LevelProgress, DamagedRecordsKeepWhatIsUsable) {
  struct Case {
    const char* text;
    bool accepted;
    int playTime;
    std::vector<std::string> words;
    std::vector<std::pair<int, int>> letters;
    bool logged;
  };
  const Case cases[] = {
      {"12;95;кот;", true, 95, {"кот"}, {}, true},  // an empty field 4 is one piece without "_"
      {"12;95;кот", false, 0, {}, {}, true},
      {"12;95;кот;1_0;", false, 0, {}, {}, true},
      {"12;x;  кот  ток ;1_0", true, 0, {"кот", "ток"}, {{1, 0}}, true},
      {"12;5;;1_0 2 3_a 4_1_2 0_2", true, 5, {}, {{1, 0}, {3, 0}, {0, 2}}, true},
      {"12;5;кот;0_1 1_2", true, 5, {"кот"}, {{0, 1}, {1, 2}}, false},
      {"13;5;кот;", false, 0, {}, {}, false},      // another level: dropped silently
      {"+12;5;кот;0_1", false, 0, {}, {}, false},  // field 1 must be the number exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    LevelProgress read;
    EXPECT_EQ(LevelProgress::Parse(c.text, 12, read), c.accepted);
    EXPECT_EQ(read.m_playTime, c.playTime);
    EXPECT_EQ(read.m_collectedWords, c.words);
    EXPECT_EQ(read.m_openedLetters, c.letters);
    EXPECT_EQ(!log.sink.entries.empty(), c.logged);
  }
}

}  // namespace
