#pragma once
// What the profile keeps of the daily puzzles, and the rules of streaks and rewards. A day's
// puzzle is solved on its own day (which counts for the streak) or later (yesterday's puzzle
// finished today: solved, but no streak). The streak is the run of days solved on their own
// day up to today, or up to yesterday while today's is still open; a missed day breaks it.
// Each puzzle pays once; a clock set back never reaches a puzzle older than yesterday of the
// latest date the game has seen, and never counts for the streak. Coins of a win are owed
// until the reward lands in the balance, so a kill in between pays them at the next start.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "daily/CalendarDate.h"

class User;

class DailyRecord {
 public:
  // Profile flags: the solved days ("20270103+;20270104", "+" marking a late finish), the best
  // streak, the latest date seen, the days of the puzzles started lately, the coins owed.
  static constexpr const char* kDaysFlag = "daily_days";
  static constexpr const char* kBestFlag = "daily_best";
  static constexpr const char* kSeenFlag = "daily_seen";
  static constexpr const char* kStartedFlag = "daily_started";
  static constexpr const char* kOwedFlag = "daily_owed";
  // Days older than this before the latest date seen are dropped from the record: they can no
  // longer pay, and the calendar shows the months before only as far as this.
  static constexpr int kDaysKept = 400;
  // Each streak day that is a multiple of this pays the bonus too.
  static constexpr int kBonusStreakPeriod = 7;

  // Day key (YYYYMMDD) -> solved on its own day.
  std::map<int, bool> m_solved;
  int m_best = 0;
  int m_latestSeen = 0;
  // Day keys of the puzzles started (only yesterday's and today's matter; older ones are dropped).
  std::set<int> m_started;
  int m_owedCoins = 0;

  // Reads the flags; bad entries are logged and left out.
  static DailyRecord Read(const User& user);
  // Writes the flags (unchanged ones stay as they are) and saves at once.
  void Write(User& user) const;

  // The game has seen this date: the latest date seen moves on, never back.
  void SeeToday(const CalendarDate& today);
  bool IsSolved(const CalendarDate& day) const { return m_solved.count(day.Key()) > 0; }
  bool IsSolvedOnItsDay(const CalendarDate& day) const;
  int CurrentStreak(const CalendarDate& today) const;
  int Best() const { return m_best; }

  // Which puzzle may be played today: today's while unsolved, and yesterday's while unsolved
  // once it was started.
  bool MayPlay(const CalendarDate& puzzle, const CalendarDate& today) const;
  // The puzzle of that day is started today; the started days before yesterday are forgotten.
  void MarkStarted(const CalendarDate& puzzle, const CalendarDate& today);

  struct Win {
    int m_coins = 0;         // paid for this win (0 for a puzzle already solved)
    bool m_counted = false;  // it counts for the streak
    int m_streak = 0;        // the streak after the win
    bool m_bonus = false;    // the streak bonus is part of m_coins
  };
  // Records the win of the puzzle of `puzzle`, played today, and owes its coins.
  Win RecordWin(const CalendarDate& puzzle, const CalendarDate& today, int reward, int streakBonus);

 private:
  // The days of the record sorted back from `from`, while each was solved on its own day.
  int RunEndingAt(const CalendarDate& from) const;
};
