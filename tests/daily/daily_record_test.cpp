// The daily puzzles' record: streaks, the 7th-day bonus, missed days, yesterday's puzzle
// finished late, a clock set back, and what survives in the profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/CalendarDate.h"
#include "daily/CalendarDialog.h"
#include "daily/DailyRecord.h"
#include "profile/User.h"
#include "shared/Globals.h"
#include "support/TestEngine.h"

namespace {

constexpr int kReward = 25;
constexpr int kBonus = 75;

CalendarDate Date(int key) { return *CalendarDate::FromKey(key); }

TEST(CalendarDateTest, DaysWeekdaysAndTheLocalDate) {
  struct Case {
    int key;
    std::int64_t dayNumber;
    int weekday;
  };
  for (const Case& c : std::vector<Case>{
           {19700101, 0, 3}, {20270104, 20822, 0}, {20240229, 19782, 3}, {19691231, -1, 2}, {21000301, 47541, 0}}) {
    EXPECT_EQ(Date(c.key).DayNumber(), c.dayNumber) << c.key;
    EXPECT_EQ(CalendarDate::FromDayNumber(c.dayNumber).Key(), c.key);
    EXPECT_EQ(Date(c.key).Weekday(), c.weekday) << c.key;
  }
  for (long long bad : {20270230LL, 20231301LL, 7LL, -20270104LL, 20230229LL}) EXPECT_FALSE(CalendarDate::FromKey(bad));
  // 23:30 UTC on 3 January is already 4 January an hour east, still 3 January at UTC.
  engine::FixedClock clock(Date(20270103).DayNumber() * 86'400'000 + (23 * 60 + 30) * 60'000);
  EXPECT_EQ(CalendarDate::Today(clock).Key(), 20270103);
  clock.SetLocalOffsetMinutes(60);
  EXPECT_EQ(CalendarDate::Today(clock).Key(), 20270104);
  clock.SetLocalOffsetMinutes(-24 * 60);
  EXPECT_EQ(CalendarDate::Today(clock).Key(), 20270102);
}

// One win after another: the puzzle's day, the day it is finished on, and what it gives.
struct WinCase {
  int puzzle;
  int today;
  int coins;
  bool counted;
  int streak;
};

void PlayWins(DailyRecord& record, const std::vector<WinCase>& wins) {
  for (const WinCase& w : wins) {
    const DailyRecord::Win win = record.RecordWin(Date(w.puzzle), Date(w.today), kReward, kBonus);
    EXPECT_EQ(win.m_coins, w.coins) << w.puzzle << " on " << w.today;
    EXPECT_EQ(win.m_counted, w.counted) << w.puzzle << " on " << w.today;
    EXPECT_EQ(win.m_streak, w.streak) << w.puzzle << " on " << w.today;
  }
}

TEST(DailyRecordTest, EverySeventhDayOfAStreakPaysTheBonus) {
  DailyRecord record;
  std::vector<WinCase> wins;
  for (int day = 1; day <= 15; ++day) {
    const int key = 20270100 + day;
    wins.push_back({key, key, day % 7 == 0 ? kReward + kBonus : kReward, true, day});
  }
  PlayWins(record, wins);
  EXPECT_EQ(record.Best(), 15);
  EXPECT_EQ(record.m_owedCoins, 15 * kReward + 2 * kBonus);
}

TEST(DailyRecordTest, AMissedDayBreaksTheStreakAndTheBestStays) {
  DailyRecord record;
  PlayWins(record, {{20270101, 20270101, kReward, true, 1},
                    {20270102, 20270102, kReward, true, 2},
                    {20270103, 20270103, kReward, true, 3}});
  // Today's puzzle still open keeps yesterday's run; a whole day missed ends it.
  EXPECT_EQ(record.CurrentStreak(Date(20270104)), 3);
  EXPECT_EQ(record.CurrentStreak(Date(20270105)), 0);
  PlayWins(record, {{20270105, 20270105, kReward, true, 1}});
  EXPECT_EQ(record.Best(), 3);
  // The seventh day of play, but only the third of the new streak: no bonus.
  PlayWins(record, {{20270106, 20270106, kReward, true, 2}, {20270107, 20270107, kReward, true, 3}});
}

TEST(DailyRecordTest, YesterdaysPuzzleFinishedTodayPaysButDoesNotCount) {
  DailyRecord record;
  PlayWins(record, {{20270101, 20270101, kReward, true, 1}, {20270102, 20270102, kReward, true, 2}});
  EXPECT_FALSE(record.MayPlay(Date(20270103), Date(20270104)));  // never started
  record.MarkStarted(Date(20270103), Date(20270103));
  // Starting today's puzzle keeps yesterday's open.
  record.MarkStarted(Date(20270104), Date(20270104));
  EXPECT_TRUE(record.MayPlay(Date(20270103), Date(20270104)));
  EXPECT_FALSE(record.MayPlay(Date(20270102), Date(20270104)));  // solved
  EXPECT_FALSE(record.MayPlay(Date(20270101), Date(20270103)));  // older than yesterday
  PlayWins(record, {{20270103, 20270104, kReward, false, 0}, {20270104, 20270104, kReward, true, 1}});
  EXPECT_TRUE(record.IsSolved(Date(20270103)));
  EXPECT_FALSE(record.IsSolvedOnItsDay(Date(20270103)));
  EXPECT_FALSE(record.MayPlay(Date(20270103), Date(20270104)));
}

TEST(DailyRecordTest, AClockSetBackNeverPaysTwiceNorCounts) {
  DailyRecord record;
  PlayWins(record, {{20270110, 20270110, kReward, true, 1},
                    // The same day again, on the same date or after the clock went back.
                    {20270110, 20270110, 0, false, 1},
                    // The day before, reached by setting the clock back a day: paid as a late
                    // finish, never as a streak day.
                    {20270109, 20270109, kReward, false, 0},
                    // Further back: marked, but it pays nothing.
                    {20270101, 20270101, 0, false, 0},
                    {20270102, 20270110, 0, false, 1}});
  EXPECT_EQ(record.m_latestSeen, 20270110);
  EXPECT_EQ(record.m_owedCoins, 2 * kReward);
}

TEST(DailyRecordTest, TheCalendarPlaysTodaysPuzzleThenYesterdaysUnfinishedOne) {
  using Choice = CalendarDialog::PlayChoice;
  struct Case {
    const char* what;
    std::vector<int> solved;
    std::vector<int> started;
    Choice choice;
  };
  const CalendarDate today = Date(20270105);
  for (const Case& c : std::vector<Case>{
           {"nothing done", {}, {}, Choice::Today},
           {"yesterday started, today open", {}, {20270104}, Choice::Today},
           {"today solved, yesterday started", {20270105}, {20270104}, Choice::Yesterday},
           {"today solved, yesterday never started", {20270105}, {}, Choice::Nothing},
           {"both solved", {20270104, 20270105}, {20270104}, Choice::Nothing},
       }) {
    DailyRecord record;
    for (int key : c.solved) record.m_solved[key] = true;
    for (int key : c.started) record.MarkStarted(Date(key), today);
    EXPECT_EQ(CalendarDialog::ChoosePlay(record, today), c.choice) << c.what;
  }
}

class DailyRecordProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { Globals::ResetForTests(); }
  void TearDown() override { Globals::ResetForTests(); }
};

TEST_F(DailyRecordProfileTest, TheRecordSurvivesARestartAndBadEntriesAreSkipped) {
  auto prefs = std::make_shared<engine::MemoryPreferences>();
  {
    TestEngine engine({.preferences = prefs});
    User user;
    DailyRecord record;
    record.RecordWin(Date(20270103), Date(20270104), kReward, kBonus);
    record.RecordWin(Date(20270104), Date(20270104), kReward, kBonus);
    record.MarkStarted(Date(20270101), Date(20270101));
    record.MarkStarted(Date(20270104), Date(20270104));
    // Written at once: nothing waits for the next frame's save.
    record.Write(user);
  }
  TestEngine engine({.preferences = prefs});
  User user;
  user.Load();
  EXPECT_EQ(user.GetFlag(DailyRecord::kDaysFlag), "20270103+;20270104");
  DailyRecord back = DailyRecord::Read(user);
  EXPECT_EQ(back.m_solved, (std::map<int, bool>{{20270103, false}, {20270104, true}}));
  EXPECT_EQ(back.Best(), 1);
  EXPECT_EQ(back.m_latestSeen, 20270104);
  EXPECT_EQ(back.m_started, (std::set<int>{20270104}));
  EXPECT_EQ(back.m_owedCoins, 2 * kReward);

  user.SetFlag(DailyRecord::kDaysFlag, "20270104;garbage;20270230;;20270103+;20270103");
  user.SetFlag(DailyRecord::kBestFlag, "-4");
  user.SetFlag(DailyRecord::kSeenFlag, "tomorrow");
  user.SetFlag(DailyRecord::kOwedFlag, "x");
  engine.LogLines().entries.clear();
  back = DailyRecord::Read(user);
  // A day written both late and on its day by two copies of the game counts on its day.
  EXPECT_EQ(back.m_solved, (std::map<int, bool>{{20270103, true}, {20270104, true}}));
  EXPECT_EQ(back.Best(), 0);
  EXPECT_EQ(back.m_latestSeen, 0);
  EXPECT_EQ(back.m_owedCoins, 0);
  EXPECT_EQ(engine.LogLines().CountContaining("daily puzzles:"), 5);
}

TEST_F(DailyRecordProfileTest, DaysLongGoneAreDroppedOnWrite) {
  TestEngine engine;
  User user;
  DailyRecord record;
  record.m_solved = {{20250101, true}, {20261201, true}};
  record.m_latestSeen = 20270104;
  record.Write(user);
  EXPECT_EQ(user.GetFlag(DailyRecord::kDaysFlag), "20261201");
}

}  // namespace
