// The daily puzzle's level: made from the date alone, the same with any thread count, a new one
// each day, never a copy of a shipped level, and a level the game can load.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "crossword/LevelFile.h"
#include "daily/DailyLevelMaker.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

class DailyLevelTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { Globals::ResetForTests(); }
  void TearDown() override { Globals::ResetForTests(); }
};

CalendarDate Date(int key) { return *CalendarDate::FromKey(key); }

TEST_P(DailyLevelTest, OneDateGivesOneLevelWhateverTheThreadsAndDaysDiffer) {
  TestEngine engine({.language = GetParam()});
  Globals::gLangPostfix = GetParam();
  const std::unique_ptr<DailyLevelMaker> maker = DailyLevelMaker::FromResources();
  const auto monday = maker->Make(Date(20270104), 1);
  const auto again = DailyLevelMaker::FromResources()->Make(Date(20270104), 4);
  const auto tuesday = maker->Make(Date(20270105), 1);
  const auto nextMonday = maker->Make(Date(20270111), 1);
  ASSERT_TRUE(monday && again && tuesday && nextMonday);
  EXPECT_EQ(monday->m_text, again->m_text);
  EXPECT_NE(monday->m_text, tuesday->m_text);
  EXPECT_NE(monday->m_text, nextMonday->m_text);
  for (const auto* level : {&*monday, &*tuesday, &*nextMonday}) {
    EXPECT_FALSE(maker->CopiesShippedLevel(level->m_words)) << level->m_text;
    // The level screen reads it as it reads a level file: every word comes back.
    EXPECT_EQ(LevelFile::Parse(level->m_text)->size(), level->m_words.size()) << level->m_text;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DailyLevelTest, ::testing::Values("en", "ru"));

}  // namespace
